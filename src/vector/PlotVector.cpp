/*
 * Prepares the comparison plot once and writes it as SVG or as an HTML page around that SVG. The
 * constructor cleans the texts, lays the plot out and stores a drawing function, and each later
 * output uses that same layout, so text positions and page data agree.
 */
#include "vector/PlotVector.h"

#include <QBuffer>
#include <cmath>

#include "vector/PlotPage.h"
#include "vector/SvgOutput.h"

namespace vantrel {

std::optional<PlotFormat> PlotFormatForPath(const QString& path) {
  QString lower = path.toLower();
  if (lower.endsWith(QLatin1String(".png"))) return PlotFormat::Png;
  if (lower.endsWith(QLatin1String(".svg"))) return PlotFormat::Svg;
  if (lower.endsWith(QLatin1String(".pdf"))) return PlotFormat::Pdf;
  if (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm")))
    return PlotFormat::Html;
  return std::nullopt;
}

Status WriteSvgPicture(const CanvasPicture& picture, TextMeasurer& other, QByteArray& out) {
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  SvgPage page;
  page.widthPx = picture.px.width();
  page.heightPx = picture.px.height();
  page.dpi = kScreenDpi;
  // The scale comes from the width alone; the height in `px` is rounded up and would distort it.
  page.pixelsPerTwip = picture.widthPx / picture.pageWidth;
  page.title = picture.title;
  page.twipsPerPenUnit = kPlotTwipsPerPenUnit;
  return WriteSvg(buffer, page, other, picture.draw);
}

namespace {
std::string Printable(const std::string& text) {
  return PrintableText(QString::fromStdString(text)).toStdString();
}
}  // namespace

PlotPicture::PlotPicture(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx)
    : traces_(traces), options_(options), widthPx_(widthPx) {
  // Done before the layout, so that the texts laid out are the ones drawn.
  for (PlotTrace& t : traces_) {
    t.fileName = Printable(t.fileName);
    t.station = Printable(t.station);
  }
  options_.title = Printable(options_.title);
  layout_ = LayOutComparisonPlot(traces_, options_);
  picture_.widthPx = widthPx;
  picture_.pageWidth = layout_.width;
  // Rounds up so the bottom is not cut: 600.2 gives 601. The small subtraction keeps
  // 600.0000000001, a rounding error, at 600.
  picture_.px = {widthPx, static_cast<int>(std::ceil(layout_.height * widthPx / layout_.width - 1e-9))};
  picture_.title = PlotTitle(options_);
  picture_.tooLarge = QStringLiteral("the image is too large to draw (lower --size)");
  // Captures `this`, which is why the class cannot be copied: a copy's function would still draw
  // from the first object.
  picture_.draw = [this](Canvas& canvas) { DrawComparisonPlot(canvas, traces_, options_, layout_); };
}

Status PlotPicture::WriteVector(PlotFormat format, TextMeasurer& other, QByteArray& out) const {
  if (format != PlotFormat::Html) return WriteSvgPicture(picture_, other, out);
  QByteArray svg;
  // The SVG goes to a buffer of its own, so `out` is not touched if it fails.
  if (Status done = WriteSvgPicture(picture_, other, svg); !done) return done;
  out = PlotPageHtml(traces_, options_, layout_, widthPx_, svg);
  return {};
}

}  // namespace vantrel
