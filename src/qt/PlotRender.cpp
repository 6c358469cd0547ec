#include "qt/PlotRender.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "qt/PlotPage.h"
#include "qt/PngImage.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

constexpr double kScreenDpi = 96;

// Pen widths are pixels of the plot at its nominal 800 pixel width.
constexpr double kTwipsPerPenUnit = kPlotPageWidth / 800;

void Paint(QPainter& painter, double deviceUnitsPerTwip, const std::vector<PlotTrace>& traces,
           const PlotOptions& options, const PlotLayout& layout) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceUnitsPerTwip;
  units.twipsPerPenUnit = kTwipsPerPenUnit;
  units.antialias = true;
  {
    QPainterCanvas canvas(painter, units);
    DrawComparisonPlot(canvas, traces, options, layout);
  }
  painter.restore();
}

QSize PixelSize(const PlotLayout& layout, int widthPx) {
  return {widthPx, static_cast<int>(std::ceil(layout.height * widthPx / layout.width - 1e-9))};
}

Status WritePng(const std::vector<PlotTrace>& traces, const PlotOptions& options, const PlotLayout& layout,
                int widthPx, QByteArray& out) {
  QImage image(PixelSize(layout, widthPx), QImage::Format_RGB32);
  if (image.isNull()) return Status::Failed(QStringLiteral("the image is too large to draw (lower --size)"));
  const int dotsPerMeter = static_cast<int>(std::lround(kScreenDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Paint(painter, widthPx / layout.width, traces, options, layout);
  }
  out.clear();
  return EncodePng(image, out);
}

Status RenderPlotSvg(const std::vector<PlotTrace>& traces, const PlotOptions& options,
                     const PlotLayout& layout, int widthPx, QByteArray& out) {
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  const QSize size = PixelSize(layout, widthPx);
  SvgPage page;
  page.widthPx = size.width();
  page.heightPx = size.height();
  page.dpi = kScreenDpi;
  page.pixelsPerTwip = widthPx / layout.width;
  page.title = PlotTitle(options);
  page.twipsPerPenUnit = kTwipsPerPenUnit;
  return WriteSvg(buffer, page, [&](Canvas& canvas) { DrawComparisonPlot(canvas, traces, options, layout); });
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
  switch (format) {
    case PlotFormat::Png: return WritePng(traces, options, layout, widthPx, out);
    case PlotFormat::Svg: return RenderPlotSvg(traces, options, layout, widthPx, out);
    case PlotFormat::Html: {
      QByteArray svg;
      if (Status done = RenderPlotSvg(traces, options, layout, widthPx, svg); !done) return done;
      out = PlotPageHtml(traces, options, layout, widthPx, svg);
      return {};
    }
    case PlotFormat::Pdf: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      // The page is the picture: the plot's pixels at 96 per inch, in points.
      QSize px = PixelSize(layout, widthPx);
      QSizeF points(px.width() * 72.0 / kScreenDpi, px.height() * 72.0 / kScreenDpi);
      return WritePdfPage(
          buffer, QString::fromStdString(PlotTitle(options)),
          QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), [&](QPainter& painter) {
            Paint(painter, widthPx / kScreenDpi * kPdfDpi / layout.width, traces, options, layout);
          });
    }
  }
  return Status::Failed(QString());
}

Status RenderExposurePlot(const ExposureResult& result, double toM, const std::string& givenTitle,
                          int widthPx, PlotFormat format, QByteArray& out) {
  const std::string title = Printable(givenTitle);
  const double perTwip = widthPx / kExposurePageWidth;
  const QSize px(widthPx, static_cast<int>(std::ceil(kExposurePageHeight * perTwip - 1e-9)));
  auto paint = [&](QPainter& painter, double deviceUnitsPerTwip) {
    painter.save();
    CanvasUnits units;
    units.deviceUnitsPerTwip = deviceUnitsPerTwip;
    units.twipsPerPenUnit = kTwipsPerPenUnit;
    units.antialias = true;
    {
      QPainterCanvas canvas(painter, units);
      DrawExposurePlot(canvas, result, toM, title);
    }
    painter.restore();
  };
  const QString pageTitle =
      QStringLiteral("Power density 2 m above the ground: ") + QString::fromStdString(title);
  switch (format) {
    case PlotFormat::Png: {
      QImage image(px, QImage::Format_RGB32);
      if (image.isNull()) return Status::Failed(QStringLiteral("the image is too large to draw"));
      const int dotsPerMeter = static_cast<int>(std::lround(kScreenDpi / 0.0254));
      image.setDotsPerMeterX(dotsPerMeter);
      image.setDotsPerMeterY(dotsPerMeter);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        paint(painter, perTwip);
      }
      out.clear();
      return EncodePng(image, out);
    }
    case PlotFormat::Svg: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      SvgPage page;
      page.widthPx = px.width();
      page.heightPx = px.height();
      page.dpi = kScreenDpi;
      page.pixelsPerTwip = perTwip;
      page.title = pageTitle.toStdString();
      page.twipsPerPenUnit = kTwipsPerPenUnit;
      return WriteSvg(buffer, page, [&](Canvas& canvas) { DrawExposurePlot(canvas, result, toM, title); });
    }
    case PlotFormat::Pdf: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      QSizeF points(px.width() * 72.0 / kScreenDpi, px.height() * 72.0 / kScreenDpi);
      return WritePdfPage(
          buffer, pageTitle, QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
          [&](QPainter& painter) { paint(painter, widthPx / kScreenDpi * kPdfDpi / kExposurePageWidth); });
    }
    case PlotFormat::Html: break;
  }
  return Status::Failed(QStringLiteral("the exposure plot is written as .png, .svg or .pdf"));
}

}  // namespace vantrel
