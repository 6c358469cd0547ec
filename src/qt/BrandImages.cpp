#include "qt/BrandImages.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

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
  QFont font(DrawnFamily(QString::fromStdString(item.fontFace)));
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

namespace {

// An icon of a picture at a few square sizes that draws each size only when it is
// first asked for: a window shows one or two of them, and drawing all of them at
// start-up was most of the viewer's icon work. What it gives is what an icon
// holding every size would give: the size that icon would pick is drawn and handed
// to an icon holding that one pixmap, which scales it and makes the disabled and
// active looks as the full one would.
class PictureIconEngine : public QIconEngine {
 public:
  PictureIconEngine(const Picture& picture, std::initializer_list<int> sizes)
      : picture_(picture), sizes_(sizes), drawn_(std::make_shared<std::map<int, QIcon>>()) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (sizes_.empty()) return {};
    return Drawn(Pick(size)).pixmap(size, 1.0, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (sizes_.empty()) return {};
    QSize actual(Pick(size), Pick(size));
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal dpr = device ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    // Every size is one of the normal, off pictures.
    if (mode == QIcon::Normal && state == QIcon::Off)
      for (int size : sizes_) sizes << QSize(size, size);
    return sizes;
  }

  bool isNull() override { return sizes_.empty(); }
  QString key() const override { return QStringLiteral("PictureIconEngine"); }
  // Copies share the sizes already drawn.
  QIconEngine* clone() const override { return new PictureIconEngine(*this); }

 private:
  // The size an icon holding every size picks for `size`: the smallest whose area
  // covers it, else the largest.
  int Pick(const QSize& size) const {
    const qint64 wanted = qint64(size.width()) * size.height();
    int best = -1;
    for (int s : sizes_)
      if (qint64(s) * s >= wanted && (best < 0 || s < best)) best = s;
    return best >= 0 ? best : *std::max_element(sizes_.begin(), sizes_.end());
  }

  QIcon& Drawn(int size) {
    auto [it, added] = drawn_->try_emplace(size);
    if (added) it->second.addPixmap(PicturePixmap(picture_, QSize(size, size)));
    return it->second;
  }

  const Picture& picture_;
  std::vector<int> sizes_;
  std::shared_ptr<std::map<int, QIcon>> drawn_;
};

}  // namespace

QIcon PictureIcon(const Picture& picture, std::initializer_list<int> sizes) {
  return QIcon(new PictureIconEngine(picture, sizes));
}

void PaintBrandImage(QPainter& painter, const QRectF& target, std::string_view name) {
  if (const Picture* picture = NamedPicture(name)) PaintPicture(painter, *picture, target);
}

QPixmap LogoPixmap(const QSize& size) { return PicturePixmap(LogoPicture(), size); }

}  // namespace vantrel
