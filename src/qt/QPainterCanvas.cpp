#include "qt/QPainterCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/canvas/SvgCanvas.h"
#include "qt/BrandImages.h"
#include "qt/Fonts.h"

namespace vantrel {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

namespace {

// A damaged file can hold values whose plot radius overflows to infinity; such a
// point cannot be drawn anywhere, and the paint engines only complain about it.
bool Finite(double a, double b, double c = 0, double d = 0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

bool ClipSegment(const QRectF& box, double& x1, double& y1, double& x2, double& y2) {
  return vantrel::ClipSegment(box.left(), box.top(), box.right(), box.bottom(), x1, y1, x2, y2);
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, const CanvasUnits& units)
    : painter_(painter), units_(units) {
  painter_.scale(units_.deviceUnitsPerTwip, units_.deviceUnitsPerTwip);
  painter_.setRenderHint(QPainter::Antialiasing, units_.antialias);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setBrush(Qt::NoBrush);
  // Lines are cut to the device (with room for the widest pen) before they reach
  // the paint engine, which loses precision on coordinates far outside it.
  if (QPaintDevice* device = painter_.device()) {
    bool invertible = false;
    QTransform toTwips = painter_.worldTransform().inverted(&invertible);
    if (invertible) {
      drawable_ = toTwips.mapRect(QRectF(0, 0, device->width(), device->height()));
      drawable_.adjust(-kDrawableMargin, -kDrawableMargin, kDrawableMargin, kDrawableMargin);
    }
  }
  // A font of p points must come out p x 20 twips high in the painter's logical
  // units: the device turns points into its units by its logical dpi.
  vectorPage_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Pdf;
  fontPointsPerPoint_ = FontPointsPerPoint(painter_.device());
}

QPainterCanvas::~QPainterCanvas() { Flush(); }

const QPen& QPainterCanvas::PenFor(Color c) {
  double width = state_.drawWidth * units_.twipsPerPenUnit;
  width = std::max(width, units_.minimumPenDeviceUnits / units_.deviceUnitsPerTwip);
  // Lines mostly come in the pen of the line before: that pen is kept, not made again.
  if (!penMade_ || !(c == penColor_) || width != penWidth_) {
    pen_ = QPen(ToQColor(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    penColor_ = c;
    penWidth_ = width;
    penMade_ = true;
  }
  return pen_;
}

namespace {

// Gathered paths are in units of 0.01 pt, far below what any printer resolves.
constexpr double kTwipsPerPathUnit = 0.2;

QPointF PathUnits(double x, double y) {
  return {std::round(x / kTwipsPerPathUnit), std::round(y / kTwipsPerPathUnit)};
}

// How far an arc drawn as a curve may stray from the chords it stands for:
// 1/80 pt, a hundredth of a 1200 dpi dot.
constexpr double kArcTolerance = 0.25;

// The signed angle the chords through `points` turn round (cx, cy), or NaN when
// a point is off the circle of radius r or a chord strays from it by more than
// the tolerance.
double ArcSweep(double cx, double cy, double r, std::span<const TwipsPoint> points) {
  if (!(r > kArcTolerance) || !Finite(cx, cy, r)) return std::nan("");
  // The widest step whose chord keeps within the tolerance of the circle.
  const double widest = 2 * std::acos(1 - kArcTolerance / r);
  double sweep = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double dx = points[i].x - cx, dy = points[i].y - cy;
    if (!Finite(dx, dy) || std::abs(std::hypot(dx, dy) - r) > kArcTolerance) return std::nan("");
    if (i == 0) continue;
    const double px = points[i - 1].x - cx, py = points[i - 1].y - cy;
    const double step = std::atan2(px * dy - py * dx, px * dx + py * dy);
    if (std::abs(step) > widest) return std::nan("");
    sweep += step;
  }
  return sweep;
}

}  // namespace

void QPainterCanvas::Flush() {
  if (vectorPage_) {
    GatherPolyline();
    StrokeAsPath();
    return;
  }
  if (polyline_.size() >= 2) {
    painter_.setPen(polylinePen_);
    painter_.drawPolyline(polyline_);
  }
  polyline_.clear();
}

void QPainterCanvas::GatherInPen(const QPen& pen) {
  if (pen == polylinePen_) {
    GatherPolyline();
    return;
  }
  Flush();
  polylinePen_ = pen;
}

void QPainterCanvas::GatherPolyline() {
  if (polyline_.size() >= 2) {
    QPointF last = PathUnits(polyline_.front().x(), polyline_.front().y());
    gathered_.moveTo(last);
    bool drawn = false;
    for (qsizetype i = 1; i < polyline_.size(); ++i) {
      const QPointF p = PathUnits(polyline_[i].x(), polyline_[i].y());
      if (p == last) continue;
      gathered_.lineTo(p);
      last = p;
      drawn = true;
    }
    // A run that rounds to one spot is still the dot its round caps make.
    if (!drawn) gathered_.lineTo(last);
  }
  polyline_.clear();
}

void QPainterCanvas::StrokeAsPath() {
  if (gathered_.isEmpty()) return;
  QPen pen = polylinePen_;
  pen.setWidthF(pen.widthF() / kTwipsPerPathUnit);
  painter_.save();
  painter_.scale(kTwipsPerPathUnit, kTwipsPerPathUnit);
  painter_.strokePath(gathered_, pen);
  painter_.restore();
  gathered_.clear();
}

QFont CanvasFont(const FontSpec& f, double fontPointsPerPoint) {
  SubstituteMissingArial();
  QFont font(DrawnFamily(ToQString(f.face)));
  font.setPointSizeF(std::max(f.sizePt, 0.01) * fontPointsPerPoint);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  // Outline metrics scale linearly, so what is measured is what is drawn at any zoom.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double FontPointsPerPoint(const QPaintDevice* device) {
  const int dpi = device ? device->logicalDpiY() : 96;
  return 1440.0 / (dpi > 0 ? dpi : 96);
}

const QFont& QPainterCanvas::CurrentFont() {
  if (!fontValid_ || !(cachedSpec_ == state_.font)) {
    cachedFont_ = CanvasFont(state_.font, fontPointsPerPoint_);
    cachedSpec_ = state_.font;
    fontValid_ = true;
    QFontMetricsF m(cachedFont_, painter_.device());
    cachedAscent_ = m.ascent();
    cachedHeight_ = m.height();
  }
  return cachedFont_;
}

Twips QPainterCanvas::TextWidth(std::string_view utf8) {
  return QFontMetricsF(CurrentFont(), painter_.device()).horizontalAdvance(ToQString(utf8));
}

Twips QPainterCanvas::TextHeight(std::string_view) {
  CurrentFont();
  return cachedHeight_;
}

void QPainterCanvas::DrawPoint(Twips x, Twips y, Color c) {
  Flush();
  if (!Finite(x, y) || !OnDrawable(x, y)) return;
  painter_.setPen(PenFor(c));
  painter_.drawPoint(QPointF(x, y));
}

void QPainterCanvas::DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  if (!Finite(x1, y1, x2, y2)) {
    Flush();
    return;
  }
  if (!OnDrawable(x1, y1) || !OnDrawable(x2, y2)) {
    Flush();
    if (ClipSegment(drawable_, x1, y1, x2, y2)) {
      painter_.setPen(PenFor(c));
      painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    return;
  }
  const QPen& pen = PenFor(c);
  QPointF from(x1, y1), to(x2, y2);
  if (!polyline_.isEmpty() && polyline_.back() == from && pen == polylinePen_) {
    polyline_.append(to);
    return;
  }
  if (vectorPage_)
    GatherInPen(pen);
  else
    Flush();
  polylinePen_ = pen;
  polyline_ << from << to;
}

void QPainterCanvas::DrawArc(Twips cx, Twips cy, Twips r, std::span<const TwipsPoint> points, Color c) {
  auto drawable = [&](const TwipsPoint& p) { return OnDrawable(p.x, p.y); };
  const bool curve = vectorPage_ && points.size() >= 2 && points.front().x == state_.currentX &&
                     points.front().y == state_.currentY &&
                     std::all_of(points.begin(), points.end(), drawable);
  const double sweep = curve ? ArcSweep(cx, cy, r, points) : std::nan("");
  if (std::isnan(sweep)) {
    Canvas::DrawArc(cx, cy, r, points, c);
    return;
  }
  GatherInPen(PenFor(c));
  // Cubic pieces of at most an eighth of a turn, each within 0.0005 % of the
  // radius (a quarter turn would stray 0.03 %, a 1200 dpi dot on a page's plot).
  const double start = std::atan2(points.front().y - cy, points.front().x - cx);
  const int pieces =
      std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 4) - 1e-9)));
  const double step = sweep / pieces;
  const double k = 4.0 / 3 * std::tan(step / 4) * r;
  gathered_.moveTo(PathUnits(points.front().x, points.front().y));
  for (int i = 0; i < pieces; ++i) {
    const double a0 = start + step * i, a1 = a0 + step;
    const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
    const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    gathered_.cubicTo(PathUnits(x0 - k * std::sin(a0), y0 + k * std::cos(a0)),
                      PathUnits(x1 + k * std::sin(a1), y1 - k * std::cos(a1)),
                      i + 1 == pieces ? PathUnits(points.back().x, points.back().y) : PathUnits(x1, y1));
  }
}

void QPainterCanvas::DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  Flush();
  painter_.setPen(PenFor(c));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void QPainterCanvas::DrawText(Twips x, Twips y, std::string_view utf8) {
  Flush();
  painter_.setFont(CurrentFont());
  painter_.setPen(ToQColor(state_.foreColor));
  painter_.drawText(QPointF(x, y + cachedAscent_), ToQString(utf8));
}

void QPainterCanvas::Image(const TwipsRect& r, std::string_view imageName) {
  Flush();
  PaintBrandImage(painter_, QRectF(r.x, r.y, r.w, r.h), imageName);
}

void QPainterCanvas::FillRectangle(const TwipsRect& r, Color c) {
  Flush();
  painter_.fillRect(QRectF(r.x, r.y, r.w, r.h), ToQColor(c));
}

void QPainterCanvas::SetClip(std::optional<TwipsRect> r) {
  Flush();
  if (r)
    painter_.setClipRect(QRectF(r->x, r->y, r->w, r->h));
  else
    painter_.setClipping(false);
}

}  // namespace vantrel
