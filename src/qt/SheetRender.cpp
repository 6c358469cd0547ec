#include "qt/SheetRender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cmath>

#include "core/sheet/SheetGeometry.h"
#include "qt/PngImage.h"
#include "qt/SheetPainter.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

// The surface a render draws on, in twips: the sheet at its zoom, or the whole
// Letter page with the drawing's origin at the margin.
struct RenderSurface {
  QSizeF twips;
  double originTwips = 0;
};

RenderSurface SurfaceOf(const SheetTarget& target, const ViewState& view) {
  if (target.IsPaper()) return {QSizeF(kLetterWidth, kLetterHeight), kLetterMargin};
  const double z = view.ZoomFactor;
  return {QSizeF(Single(kSheetWidth * z), Single(kSheetHeight * z)), 0};
}

QSize PixelSize(const QSizeF& twips, double dpi) {
  return {static_cast<int>(std::ceil(twips.width() * dpi / 1440 - 1e-9)),
          static_cast<int>(std::ceil(twips.height() * dpi / 1440 - 1e-9))};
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

void PaintSheetRender(QPainter& painter, double deviceDpi, double minimumPen, const SheetTarget& target,
                      const PatternDocument& doc, const ViewState& view) {
  const double origin = SurfaceOf(target, view).originTwips * deviceDpi / 1440;
  if (origin == 0) {
    PaintSheet(painter, deviceDpi, kNominalPrinterDpi, minimumPen, target, doc, view);
    return;
  }
  painter.save();
  painter.translate(origin, origin);
  PaintSheet(painter, deviceDpi, kNominalPrinterDpi, minimumPen, target, doc, view);
  painter.restore();
}

std::vector<DrawOp> RecordSheet(PatternDocument& doc, ViewState& view, const RenderOptions& options) {
  const SheetTarget target = RenderTarget(doc, options.paper, options.zoom);
  PrepareRedraw(doc, view, target);
  RecordingCanvas canvas;
  DrawSheet(canvas, doc, view, target);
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
  const SheetTarget target = RenderTarget(doc, options.paper, options.zoom);
  PrepareRedraw(doc, view, target);
  QSize size = PixelSize(SurfaceOf(target, view).twips, options.dpi);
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
  PaintSheetRender(painter, options.dpi, 1.0, target, doc, view);
  return image;
}

Status WriteSheetRender(PatternDocument& doc, ViewState& view, const RenderOptions& options,
                        RenderFormat format, QIODevice& out) {
  const SheetTarget target = RenderTarget(doc, options.paper, options.zoom);
  PrepareRedraw(doc, view, target);
  const QSizeF surfaceTwips = SurfaceOf(target, view).twips;
  switch (format) {
    case RenderFormat::Jsonl: {
      QByteArray bytes = DrawOpsToJsonLines(RecordSheet(doc, view, options));
      if (out.write(bytes) != bytes.size()) return Status::Failed(out.errorString());
      return {};
    }
    case RenderFormat::Png: {
      QImage image = RenderSheetImage(doc, view, options);
      if (image.isNull())
        return Status::Failed(QStringLiteral("the image is too large to draw (lower --dpi or --zoom)"));
      QByteArray bytes;
      if (Status done = EncodePng(image, bytes); !done) return done;
      if (out.write(bytes) != bytes.size()) return Status::Failed(out.errorString());
      return {};
    }
    case RenderFormat::Svg: {
      const QSize size = PixelSize(surfaceTwips, options.dpi);
      SvgPage page;
      page.widthPx = size.width();
      page.heightPx = size.height();
      page.dpi = options.dpi;
      page.pixelsPerTwip = options.dpi / 1440;
      page.title = "Pattern sheet";
      page.background = colors::White;
      page.originX = page.originY = SurfaceOf(target, view).originTwips;
      page.twipsPerPenUnit = SheetTwipsPerPenUnit(target, kNominalPrinterDpi);
      return WriteSvg(out, page, [&](Canvas& canvas) { DrawSheet(canvas, doc, view, target); });
    }
    case RenderFormat::Pdf: {
      QPageSize page = target.IsPaper()
                           ? QPageSize(QPageSize::Letter)
                           : QPageSize(surfaceTwips / 20, QPageSize::Point, QString(), QPageSize::ExactMatch);
      return WritePdfPage(out, QStringLiteral("Pattern sheet"), page, [&](QPainter& painter) {
        PaintSheetRender(painter, kPdfDpi, 0, target, doc, view);
      });
    }
  }
  return Status::Failed(QString());
}

}  // namespace vantrel
