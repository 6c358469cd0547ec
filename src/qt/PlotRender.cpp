#include "qt/PlotRender.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "core/model/Branding.h"
#include "qt/PlotPage.h"
#include "qt/PngImage.h"
#include "qt/QPainterCanvas.h"

namespace vantrel {
namespace {

constexpr double kPdfDpi = 1200;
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

bool WritePng(const std::vector<PlotTrace>& traces, const PlotOptions& options, const PlotLayout& layout,
              int widthPx, QByteArray& out, QString& error) {
  QImage image(PixelSize(layout, widthPx), QImage::Format_RGB32);
  if (image.isNull()) {
    error = QStringLiteral("the image is too large to draw (lower --size)");
    return false;
  }
  const int dotsPerMeter = static_cast<int>(std::lround(kScreenDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Paint(painter, widthPx / layout.width, traces, options, layout);
  }
  out.clear();
  return EncodePng(image, out, error);
}

bool RenderPlotSvg(const std::vector<PlotTrace>& traces, const PlotOptions& options, const PlotLayout& layout,
                   int widthPx, QByteArray& out, QString& error) {
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QSize size = PixelSize(layout, widthPx);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(static_cast<int>(kScreenDpi));
  // The generator writes the title into the file as it is given.
  svg.setTitle(QString::fromStdString(PlotTitle(options)).toHtmlEscaped());
  svg.setDescription(QStringLiteral("Drawn by ") + QString::fromUtf8(branding::kProgramName));
  QPainter painter;
  if (!painter.begin(&svg)) {
    error = QStringLiteral("cannot start the SVG drawing");
    return false;
  }
  Paint(painter, widthPx / layout.width, traces, options, layout);
  painter.end();
  return true;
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

bool RenderPlot(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx,
                PlotFormat format, QByteArray& out, QString& error) {
  PlotLayout layout = LayOutComparisonPlot(traces, options);
  switch (format) {
    case PlotFormat::Png: return WritePng(traces, options, layout, widthPx, out, error);
    case PlotFormat::Svg: return RenderPlotSvg(traces, options, layout, widthPx, out, error);
    case PlotFormat::Html: {
      QByteArray svg;
      if (!RenderPlotSvg(traces, options, layout, widthPx, svg, error)) return false;
      out = PlotPageHtml(traces, options, layout, widthPx, svg);
      return true;
    }
    case PlotFormat::Pdf: {
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter pdf(&buffer);
      pdf.setCreator(QString::fromUtf8(branding::kProgramName));
      pdf.setTitle(QString::fromStdString(PlotTitle(options)));
      pdf.setResolution(static_cast<int>(kPdfDpi));
      // The page is the picture: the plot's pixels at 96 per inch, in points.
      QSize px = PixelSize(layout, widthPx);
      QSizeF points(px.width() * 72.0 / kScreenDpi, px.height() * 72.0 / kScreenDpi);
      pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
      QPainter painter;
      if (!painter.begin(&pdf)) {
        error = QStringLiteral("cannot start the PDF drawing");
        return false;
      }
      Paint(painter, widthPx / kScreenDpi * kPdfDpi / layout.width, traces, options, layout);
      if (!painter.end()) {
        error = QStringLiteral("cannot finish the PDF");
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace vantrel
