#pragma once
// The Canvas on a QPainter: one code path for the screen sheet's pixmap, a printer
// page, a PDF and a PNG. The painter is scaled so that its logical unit is
// one twip; fonts are real points on every device.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include "core/canvas/Canvas.h"

namespace vantrel {

// One of the program's colours as Qt takes it.
QColor ToQColor(Color c);

// The font a canvas draws `font` in, on a device whose point sizes are
// `fontPointsPerPoint` times the canvas's (see FontPointsPerPoint): there a p point
// font is p x 20 device units high.
QFont CanvasFont(const FontSpec& font, double fontPointsPerPoint);
// 1440 over the device's logical dpi, so that a device unit stands for a twip.
double FontPointsPerPoint(const QPaintDevice* device);

struct CanvasUnits {
  // Painter units per twip on the device as the painter stands when handed over
  // (for a pixmap: logical pixels; for a printer or PDF writer: its dots).
  double deviceUnitsPerTwip = 1.0 / 15;
  // How many twips one unit of pen width is: a screen pixel (1/96 inch, 15 twips
  // on a 96 dpi screen) or a printer dot (1440 / printer dpi).
  double twipsPerPenUnit = 15;
  // Lines never thinner than this many painter units, so that a one-dot pen stays
  // visible on a coarse raster.
  double minimumPenDeviceUnits = 0;
  // Smooth lines; text is always smoothed.
  bool antialias = true;
};

class QPainterCanvas : public Canvas {
 public:
  // Scales `painter` (after whatever translation it already has) to twips; the
  // painter stays scaled after the canvas is gone.
  QPainterCanvas(QPainter& painter, const CanvasUnits& units);
  ~QPainterCanvas() override;

  Twips TextWidth(std::string_view utf8) override;
  Twips TextHeight(std::string_view utf8) override;
  void Image(const TwipsRect& r, std::string_view imageName) override;
  void FillRectangle(const TwipsRect& r, Color c) override;
  void SetClip(std::optional<TwipsRect> r) override;

  // Draws whatever is still batched; called before the painter is used elsewhere.
  void Flush();

 protected:
  void DrawPoint(Twips x, Twips y, Color c) override;
  void DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawText(Twips x, Twips y, std::string_view utf8) override;
  void DrawArc(Twips cx, Twips cy, Twips r, std::span<const TwipsPoint> points, Color c) override;

 private:
  const QPen& PenFor(Color c);
  const QFont& CurrentFont();
  // On a vector page: gathers what follows into the path of `pen`, stroking what
  // was gathered in another pen first.
  void GatherInPen(const QPen& pen);
  void GatherPolyline();
  void StrokeAsPath();

  static constexpr double kDrawableMargin = 2000;  // twips beyond the device's edges

  // Whether (x, y) is on the drawable area, its edges included (anywhere when the
  // canvas has none): the test of QRectF::contains, inline for both ends of each of
  // a sheet's thousands of lines.
  bool OnDrawable(double x, double y) const {
    return drawable_.isNull() || (!(x < drawable_.left()) && !(x > drawable_.right()) &&
                                  !(y < drawable_.top()) && !(y > drawable_.bottom()));
  }

  QPainter& painter_;
  QRectF drawable_;  // the device in twips, widened by the margin
  CanvasUnits units_;
  double fontPointsPerPoint_;  // point sizes as the device must be told them
  // Connected lines in one pen are drawn as one polyline (much faster on raster).
  QPolygonF polyline_;
  QPen polylinePen_;
  // The pen of the last line, for the next one in the same colour and width.
  QPen pen_;
  Color penColor_;
  double penWidth_ = 0;
  bool penMade_ = false;
  // On a PDF page every stroke costs its own pen state and coordinates are written
  // with all their decimals: lines and arcs in one pen are gathered into one path
  // (each run of connected lines a subpath), in whole hundredths of a point, and
  // stroked in polylinePen_.
  bool vectorPage_ = false;
  QPainterPath gathered_;
  FontSpec cachedSpec_;
  QFont cachedFont_;
  bool fontValid_ = false;
  double cachedAscent_ = 0, cachedHeight_ = 0;
};

}  // namespace vantrel
