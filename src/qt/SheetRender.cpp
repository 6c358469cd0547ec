#include "qt/SheetRender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cmath>

#include "core/ops/DocumentOps.h"
#include "core/print/PrintedPage.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/SheetGeometry.h"
#include "qt/PngImage.h"
#include "qt/PrintedPagePainter.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

// The screen sheet's pen widths are screen pixels of a 96 dpi screen.
constexpr double kScreenTwipsPerPixel = 15;

void PrepareView(ViewState& view, const RenderOptions& options) {
  view.ZoomFactor = ClampZoom(options.zoom);
  if (!TablesFilled(view)) FillSineCosineTables(view);
}

QSizeF SheetTwips(const ViewState& view) {
  double z = view.ZoomFactor;
  return {Single(kSheetWidth * z), Single(kSheetHeight * z)};
}

QSizeF CanvasTwips(const ViewState& view, const RenderOptions& options) {
  return options.paper ? QSizeF(kLetterWidthTwips, kLetterHeightTwips) : SheetTwips(view);
}

QSize PixelSize(const QSizeF& twips, double dpi) {
  return {static_cast<int>(std::ceil(twips.width() * dpi / 1440 - 1e-9)),
          static_cast<int>(std::ceil(twips.height() * dpi / 1440 - 1e-9))};
}

QSizeF PrintableTwips() {
  return {kLetterWidthTwips - 2 * kPageMarginTwips, kLetterHeightTwips - 2 * kPageMarginTwips};
}

// Draws the whole render with a painter whose units are `deviceDpi` per inch and
// whose origin is the top-left corner of the sheet or the paper.
void PaintRender(QPainter& painter, double deviceDpi, double minimumPen, PatternDocument& doc,
                 ViewState& view, const RenderOptions& options) {
  if (options.paper) {
    painter.save();
    painter.translate(kPageMarginTwips * deviceDpi / 1440, kPageMarginTwips * deviceDpi / 1440);
    PaintPrintedPage(painter, deviceDpi, kNominalPrinterDpi, PrintableTwips(), doc, view,
                     QString::fromStdString(BuildCommentsText(doc)), minimumPen);
    painter.restore();
    return;
  }
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceDpi / 1440;
  units.twipsPerPenUnit = kScreenTwipsPerPixel;
  units.minimumPenDeviceUnits = minimumPen;
  units.antialias = false;  // as on screen
  {
    QPainterCanvas canvas(painter, units);
    SheetControls controls = DrawScreenSheet(canvas, doc, view);
    DrawSheetControls(canvas, controls);
  }
  painter.restore();
}

QJsonArray ColorJson(Color c) { return QJsonArray{c.r, c.g, c.b}; }

}  // namespace

std::optional<RenderFormat> RenderFormatForPath(const QString& path) {
  QString lower = path.toLower();
  if (lower.endsWith(QLatin1String(".png"))) return RenderFormat::Png;
  if (lower.endsWith(QLatin1String(".svg"))) return RenderFormat::Svg;
  if (lower.endsWith(QLatin1String(".pdf"))) return RenderFormat::Pdf;
  if (lower.endsWith(QLatin1String(".jsonl"))) return RenderFormat::Jsonl;
  return std::nullopt;
}

std::vector<DrawOp> RecordSheet(PatternDocument& doc, ViewState& view, const RenderOptions& options) {
  PrepareView(view, options);
  RecordingCanvas canvas;
  if (options.paper) {
    QSizeF printable = PrintableTwips();
    DrawPrintedPage(canvas, doc, view, BuildCommentsText(doc),
                    PrintedPageInfo{printable.width(), printable.height()});
  } else {
    SheetControls controls = DrawScreenSheet(canvas, doc, view);
    DrawSheetControls(canvas, controls);
  }
  return canvas.Ops();
}

QByteArray DrawOpsToJsonLines(const std::vector<DrawOp>& ops) {
  QByteArray out;
  for (const DrawOp& op : ops) {
    QJsonObject o;
    switch (op.kind) {
      case DrawOp::Kind::Point:
        o = {{"op", "point"}, {"x", op.x}, {"y", op.y}, {"color", ColorJson(op.color)}, {"width", op.width}};
        break;
      case DrawOp::Kind::Line:
      case DrawOp::Kind::Rect:
        o = {{"op", op.kind == DrawOp::Kind::Line ? "line" : "rect"},
             {"x1", op.x},
             {"y1", op.y},
             {"x2", op.x2},
             {"y2", op.y2},
             {"color", ColorJson(op.color)},
             {"width", op.width}};
        break;
      case DrawOp::Kind::Text:
        o = {{"op", "text"},
             {"x", op.x},
             {"y", op.y},
             {"text", QString::fromStdString(op.text)},
             {"font", QString::fromStdString(op.font.face)},
             {"size", op.font.sizePt},
             {"bold", op.font.bold},
             {"italic", op.font.italic},
             {"underline", op.font.underline},
             {"color", ColorJson(op.color)}};
        break;
      case DrawOp::Kind::Image:
        o = {{"op", "image"}, {"x", op.x}, {"y", op.y}, {"w", op.w}, {"h", op.h}};
        break;
      case DrawOp::Kind::Fill:
        o = {{"op", "fill"}, {"x", op.x}, {"y", op.y},
             {"w", op.w},    {"h", op.h}, {"color", ColorJson(op.color)}};
        break;
    }
    out += QJsonDocument(o).toJson(QJsonDocument::Compact);
    out += '\n';
  }
  return out;
}

QImage RenderSheetImage(PatternDocument& doc, ViewState& view, const RenderOptions& options) {
  PrepareView(view, options);
  QSize size = PixelSize(CanvasTwips(view, options), options.dpi);
  // An image beyond what one allocation may hold is refused before it is tried.
  constexpr qint64 kMaxImageBytes = 0x7fffffff;
  if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > kMaxImageBytes) return QImage();
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return image;
  const int dotsPerMeter = static_cast<int>(std::lround(options.dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintRender(painter, options.dpi, 1.0, doc, view, options);
  return image;
}

bool WriteSheetRender(PatternDocument& doc, ViewState& view, const RenderOptions& options,
                      RenderFormat format, QIODevice& out, QString& error) {
  PrepareView(view, options);
  switch (format) {
    case RenderFormat::Jsonl: {
      QByteArray bytes = DrawOpsToJsonLines(RecordSheet(doc, view, options));
      if (out.write(bytes) != bytes.size()) {
        error = out.errorString();
        return false;
      }
      return true;
    }
    case RenderFormat::Png: {
      QImage image = RenderSheetImage(doc, view, options);
      if (image.isNull()) {
        error = QStringLiteral("the image is too large to draw (lower --dpi or --zoom)");
        return false;
      }
      QByteArray bytes;
      if (!EncodePng(image, bytes, error)) return false;
      if (out.write(bytes) != bytes.size()) {
        error = out.errorString();
        return false;
      }
      return true;
    }
    case RenderFormat::Svg: {
      QSize size = PixelSize(CanvasTwips(view, options), options.dpi);
      return WriteSvg(
          out, size, static_cast<int>(std::lround(options.dpi)), QStringLiteral("Pattern sheet"),
          [&](QPainter& painter) {
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
            PaintRender(painter, options.dpi, 0, doc, view, options);
          },
          error);
    }
    case RenderFormat::Pdf: {
      QPageSize page = options.paper ? QPageSize(QPageSize::Letter)
                                     : QPageSize(SheetTwips(view) / 20, QPageSize::Point, QString(),
                                                 QPageSize::ExactMatch);
      return WritePdfPage(
          out, QStringLiteral("Pattern sheet"), page,
          [&](QPainter& painter) { PaintRender(painter, kPdfDpi, 0, doc, view, options); }, error);
    }
  }
  return false;
}

}  // namespace vantrel
