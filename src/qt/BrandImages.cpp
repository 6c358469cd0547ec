#include "qt/BrandImages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QVector>

#include "core/canvas/BrandPictures.h"
#include "qt/Fonts.h"
#include "qt/QPainterCanvas.h"

namespace vantrel {
namespace {

QPainterPath ToPainterPath(const std::vector<PathSegment>& segments) {
  QPainterPath path;
  for (const PathSegment& s : segments) {
    switch (s.kind) {
      case PathSegment::Kind::Move: path.moveTo(s.x, s.y); break;
      case PathSegment::Kind::Line: path.lineTo(s.x, s.y); break;
      case PathSegment::Kind::Cubic: path.cubicTo(s.x1, s.y1, s.x2, s.y2, s.x, s.y); break;
      case PathSegment::Kind::Close: path.closeSubpath(); break;
    }
  }
  return path;
}

Qt::PenCapStyle ToQt(LineCap cap) {
  switch (cap) {
    case LineCap::Round: return Qt::RoundCap;
    case LineCap::Square: return Qt::SquareCap;
    case LineCap::Butt: break;
  }
  return Qt::FlatCap;
}

Qt::PenJoinStyle ToQt(LineJoin join) {
  switch (join) {
    case LineJoin::Round: return Qt::RoundJoin;
    case LineJoin::Bevel: return Qt::BevelJoin;
    case LineJoin::Miter: break;
  }
  return Qt::SvgMiterJoin;
}

void PaintText(QPainter& painter, const PictureItem& item) {
  // Fonts take whole pixel sizes: the text is set at 100 and scaled to its size.
  constexpr int kSetSize = 100;
  SubstituteMissingArial();
  QFont font(QString::fromStdString(item.fontFace));
  font.setPixelSize(kSetSize);
  font.setBold(item.bold);
  font.setItalic(item.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  painter.save();
  painter.translate(item.x, item.y);
  painter.scale(item.fontSize / kSetSize, item.fontSize / kSetSize);
  painter.setFont(font);
  painter.setPen(item.fill ? ToQColor(*item.fill) : QColor(Qt::black));
  painter.drawText(QPointF(0, 0), QString::fromStdString(item.text));
  painter.restore();
}

void PaintItem(QPainter& painter, const PictureItem& item) {
  if (item.IsText()) {
    PaintText(painter, item);
    return;
  }
  const QPainterPath path = ToPainterPath(item.path);
  if (item.fill) {
    if (item.fillBottom) {
      const QRectF box = path.boundingRect();
      QLinearGradient gradient(box.topLeft(), box.bottomLeft());
      gradient.setColorAt(0, ToQColor(*item.fill));
      gradient.setColorAt(1, ToQColor(*item.fillBottom));
      painter.fillPath(path, gradient);
    } else {
      painter.fillPath(path, ToQColor(*item.fill));
    }
  }
  if (item.stroke) {
    QPen pen(ToQColor(*item.stroke), item.strokeWidth, Qt::SolidLine, ToQt(item.cap), ToQt(item.join));
    pen.setMiterLimit(4);  // the miter limit of SVG
    if (!item.dashes.empty() && item.strokeWidth > 0) {
      // Qt's dashes are in pen widths.
      QVector<qreal> dashes;
      for (double d : item.dashes) dashes << d / item.strokeWidth;
      if (dashes.size() % 2) dashes += dashes;
      pen.setDashPattern(dashes);
    }
    painter.strokePath(path, pen);
  }
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture, const QRectF& target) {
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / picture.width, target.height() / picture.height);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PictureItem& item : picture.items) PaintItem(painter, item);
  painter.restore();
}

QPixmap PicturePixmap(const Picture& picture, const QSize& size, const QColor& background) {
  QPixmap pixmap(size);
  pixmap.fill(background);
  QPainter painter(&pixmap);
  PaintPicture(painter, picture, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

QIcon PictureIcon(const Picture& picture, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes) icon.addPixmap(PicturePixmap(picture, QSize(size, size)));
  return icon;
}

void PaintBrandImage(QPainter& painter, const QRectF& target, std::string_view name) {
  if (const Picture* picture = NamedPicture(name)) PaintPicture(painter, *picture, target);
}

QPixmap LogoPixmap(const QSize& size) { return PicturePixmap(LogoPicture(), size); }

}  // namespace vantrel
