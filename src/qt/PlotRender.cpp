#include "qt/PlotRender.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "qt/PlotPage.h"
#include "qt/PngImage.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

constexpr double kScreenDpi = 96;

// Pen widths are pixels of the plot at its nominal 800 pixel width.
constexpr double kTwipsPerPenUnit = kPlotPageWidth / 800;

QSize PixelSize(const PlotLayout& layout, int widthPx) {
  return {widthPx, static_cast<int>(std::ceil(layout.height * widthPx / layout.width - 1e-9))};
}

// A drawing on the canvas written as one picture at the screen's 96 pixels per inch:
// `widthPx` pixels across a page `pageWidth` twips wide, `px` in all.
struct CanvasPicture {
  int widthPx = 0;
  Twips pageWidth = 1;
  QSize px;
  std::string title;
  QString tooLarge;  // why a PNG cannot be had at this size
  std::function<void(Canvas&)> draw;
};

void Paint(QPainter& painter, double deviceUnitsPerTwip, const CanvasPicture& picture) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceUnitsPerTwip;
  units.twipsPerPenUnit = kTwipsPerPenUnit;
  units.antialias = true;
  {
    QPainterCanvas canvas(painter, units);
    picture.draw(canvas);
  }
  painter.restore();
}

Status WritePicture(const CanvasPicture& picture, PlotFormat format, QByteArray& out) {
  switch (format) {
    case PlotFormat::Png: {
      QImage image(picture.px, QImage::Format_RGB32);
      if (image.isNull()) return Status::Failed(picture.tooLarge);
      const int dotsPerMeter = static_cast<int>(std::lround(kScreenDpi / 0.0254));
      image.setDotsPerMeterX(dotsPerMeter);
      image.setDotsPerMeterY(dotsPerMeter);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        Paint(painter, picture.widthPx / picture.pageWidth, picture);
      }
      out.clear();
      return EncodePng(image, out);
    }
    case PlotFormat::Svg: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      SvgPage page;
      page.widthPx = picture.px.width();
      page.heightPx = picture.px.height();
      page.dpi = kScreenDpi;
      page.pixelsPerTwip = picture.widthPx / picture.pageWidth;
      page.title = picture.title;
      page.twipsPerPenUnit = kTwipsPerPenUnit;
      return WriteSvg(buffer, page, picture.draw);
    }
    case PlotFormat::Pdf: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      // The page is the picture: its pixels at 96 per inch, in points.
      QSizeF points(picture.px.width() * 72.0 / kScreenDpi, picture.px.height() * 72.0 / kScreenDpi);
      return WritePdfPage(
          buffer, QString::fromStdString(picture.title),
          QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), [&](QPainter& painter) {
            Paint(painter, picture.widthPx / kScreenDpi * kPdfDpi / picture.pageWidth, picture);
          });
    }
    case PlotFormat::Html: break;
  }
  return Status::Failed(QString());
}

}  // namespace

std::optional<PlotFormat> PlotFormatForPath(const QString& path) {
  QString lower = path.toLower();
  if (lower.endsWith(QLatin1String(".png"))) return PlotFormat::Png;
  if (lower.endsWith(QLatin1String(".svg"))) return PlotFormat::Svg;
  if (lower.endsWith(QLatin1String(".pdf"))) return PlotFormat::Pdf;
  if (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm")))
    return PlotFormat::Html;
  return std::nullopt;
}

namespace {
std::string Printable(const std::string& text) {
  return PrintableText(QString::fromStdString(text)).toStdString();
}
}  // namespace

Status RenderPlot(const std::vector<PlotTrace>& givenTraces, const PlotOptions& givenOptions, int widthPx,
                  PlotFormat format, QByteArray& out) {
  // Names and the title reach the drawing, the legend, the page and its data: each
  // is cleaned once here.
  std::vector<PlotTrace> traces = givenTraces;
  for (PlotTrace& t : traces) {
    t.fileName = Printable(t.fileName);
    t.station = Printable(t.station);
  }
  PlotOptions options = givenOptions;
  options.title = Printable(options.title);
  PlotLayout layout = LayOutComparisonPlot(traces, options);
  CanvasPicture picture;
  picture.widthPx = widthPx;
  picture.pageWidth = layout.width;
  picture.px = PixelSize(layout, widthPx);
  picture.title = PlotTitle(options);
  picture.tooLarge = QStringLiteral("the image is too large to draw (lower --size)");
  picture.draw = [&](Canvas& canvas) { DrawComparisonPlot(canvas, traces, options, layout); };
  if (format != PlotFormat::Html) return WritePicture(picture, format, out);
  QByteArray svg;
  if (Status done = WritePicture(picture, PlotFormat::Svg, svg); !done) return done;
  out = PlotPageHtml(traces, options, layout, widthPx, svg);
  return {};
}

Status RenderExposurePlot(const ExposureResult& result, double toM, const std::string& givenTitle,
                          int widthPx, PlotFormat format, QByteArray& out) {
  if (format == PlotFormat::Html)
    return Status::Failed(QStringLiteral("the exposure plot is written as .png, .svg or .pdf"));
  const std::string title = Printable(givenTitle);
  CanvasPicture picture;
  picture.widthPx = widthPx;
  picture.pageWidth = kExposurePageWidth;
  picture.px = QSize(
      widthPx, static_cast<int>(std::ceil(kExposurePageHeight * (widthPx / kExposurePageWidth) - 1e-9)));
  picture.title = "Power density 2 m above the ground: " + title;
  picture.tooLarge = QStringLiteral("the image is too large to draw");
  picture.draw = [&](Canvas& canvas) { DrawExposurePlot(canvas, result, toM, title); };
  return WritePicture(picture, format, out);
}

}  // namespace vantrel
