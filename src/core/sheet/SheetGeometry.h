#pragma once
// Geometry shared by the steps of the screen sheet: sheet size, zoom, text scale,
// the plot centre and the polar plot points read from the whole-degree tables;
// and the title both the sheet and the printed page carry.
#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// The screen sheet at zoom 1, in twips; everything on it scales with the zoom.
inline constexpr double kSheetWidth = 12600;
inline constexpr double kSheetHeight = 17200;
inline constexpr double kPlotCentreX = 5800;
inline constexpr double kPlotCentreY = 6300;

inline constexpr double kMinZoom = 0.4;
inline constexpr double kMaxZoom = 2.4;

inline constexpr const char* kSheetTitle = "Horizontal Plane Relative Field Pattern";

// The comments box below the plot, an opaque white label over the sheet.
inline TwipsRect CommentsBox(double z) { return {400 * z, 13330 * z, 11000 * z, 1120 * z}; }

// The redraw keeps the zoom within 0.4 to 2.4.
inline double ClampZoom(double z) {
  if (z > kMaxZoom) z = kMaxZoom;
  if (z < kMinZoom) z = kMinZoom;
  return z;
}

// The drawing surfaces take coordinates as single-precision numbers. The rounding
// goes through memory: GCC 12's vectoriser at -O2 drops a float round trip done on
// x and y together, so a plain cast left some points unrounded, and an optimised
// build drew other coordinates than an unoptimised one.
inline double Single(double v) {
  volatile float rounded = static_cast<float>(v);
  return rounded;
}

struct PlotPoint {
  Twips x = 0, y = 0;
};

// The tables hold sin and cos of i * 3.14159/180; until they are filled they are
// all 0, and the sheet fills them before it draws.
inline bool TablesFilled(const ViewState& view) { return view.CosineTable[0] == 1.0; }

// Azimuth a (0..360) at radius r round (cx, cy): north up, clockwise, from the
// tables at index a + 270, handed on in single precision.
inline PlotPoint TablePoint(const ViewState& view, double cx, double cy, int a, double r) {
  auto i = static_cast<std::size_t>(a) + 270;
  return {Single(cx + r * view.CosineTable[i]), Single(cy + r * view.SineTable[i])};
}

struct SheetGeometry {
  explicit SheetGeometry(const ViewState& v)
      : view(v), z(v.ZoomFactor), s(1.2 * v.ZoomFactor), cx(kPlotCentreX * z), cy(kPlotCentreY * z) {}

  const ViewState& view;
  double z;   // zoom
  double s;   // text scale: a size of b means b * s points
  double cx;  // plot centre
  double cy;

  PlotPoint P(int a, double r) const { return TablePoint(view, cx, cy, a, r); }
  // Trace radius of a field value F: 9000 * z * 0.555 * PlotScale * F.
  double TraceUnit() const { return 9000 * z * 0.555 * view.PlotScale; }
};

}  // namespace vantrel
