#include "core/sheet/PowerCursor.h"

#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

int CompassAzimuth(double dx, double dy) {
  double az;
  if (dx == 0) {
    az = dy > 0 ? 180 : 0;
  } else if (dy == 0) {
    az = dx > 0 ? 90 : 270;
  } else {
    double t = std::atan(dx / dy) * 180 / 3.141592;
    if (dy > 0)
      az = 180 - t;  // below the centre, either side
    else if (dx > 0)
      az = -t;  // above right
    else
      az = 360 - t;  // above left
  }
  auto whole = static_cast<int>(ReadNumber(WholeNumberText(az)));
  return whole == 360 ? 0 : whole;
}

double PowerAtOffset(double dx, double dy, double zoom, double plotScale, double licensedErpKw) {
  double d = std::sqrt(dx * dx + dy * dy) / 5000;
  if (!(plotScale > 0)) plotScale = 1;  // before the first redraw has chosen one
  return licensedErpKw * (d / zoom) * (d / zoom) / (plotScale * plotScale);
}

std::optional<std::string> PowerCursorReadout(double x, double y, double zoom, double plotScale,
                                              double licensedErpKw) {
  if (!(licensedErpKw > 0)) return std::nullopt;
  double dx = x - kPlotCentreX * zoom, dy = y - kPlotCentreY * zoom;
  int az = CompassAzimuth(dx, dy);
  double p = PowerAtOffset(dx, dy, zoom, plotScale, licensedErpKw);
  return BlankSignedText(az) + "°" + " " + FixedText(p, 2) + " kW";
}

SheetOffset PullSheetBack(SheetOffset s, int hMax, int vMin, int vMax, bool hShown, bool vShown) {
  if (s.top > 351) s.top = 350;
  if (s.left > 0) s.left = 0;
  // 30 twips back from the far end; a bar shorter than that stops at its end instead.
  if (s.left < -hMax) s.left = hMax >= 30 ? 30 - hMax : -hMax;
  if (s.top < -vMax) s.top = 30 - vMax;
  // Whatever the drag did, a bar in use must be able to show the position.
  const bool hInUse = hShown && hMax >= 0;  // the horizontal bar's Min is 0
  const bool vInUse = vShown && vMax >= vMin;
  s.left = hInUse ? std::clamp(s.left, -static_cast<double>(hMax), 0.0) : kSheetHomeLeft;
  s.top = vInUse ? std::clamp(s.top, -static_cast<double>(vMax), -static_cast<double>(vMin)) : kSheetHomeTop;
  return s;
}

}  // namespace vantrel
