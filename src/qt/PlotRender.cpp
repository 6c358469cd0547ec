#include "qt/PlotRender.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "qt/PngImage.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

void Paint(QPainter& painter, double deviceUnitsPerTwip, const CanvasPicture& picture) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceUnitsPerTwip;
  units.twipsPerPenUnit = kPlotTwipsPerPenUnit;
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
      QtFontMeasurer fonts(kScreenDpi);
      return WriteSvgPicture(picture, fonts, out);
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

namespace {
std::string Printable(const std::string& text) {
  return PrintableText(QString::fromStdString(text)).toStdString();
}
}  // namespace

Status RenderPlot(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx,
                  PlotFormat format, QByteArray& out) {
  const PlotPicture plot(traces, options, widthPx);
  if (format == PlotFormat::Svg || format == PlotFormat::Html) {
    QtFontMeasurer fonts(kScreenDpi);
    return plot.WriteVector(format, fonts, out);
  }
  return WritePicture(plot.Picture(), format, out);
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
