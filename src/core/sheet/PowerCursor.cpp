#include "core/sheet/PowerCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

std::string ErpText(double kw) {
  // A reading past what a double holds is shown as the largest one.
  if (!(kw > 0)) kw = 0;
  kw = std::min(kw, std::numeric_limits<double>::max());
  struct Unit {
    const char* name;
    double perKw;
  };
  static constexpr Unit kUnits[] = {{"W", 1000}, {"kW", 1}, {"MW", 0.001}};
  for (const Unit& unit : kUnits) {
    const double v = kw * unit.perKw;
    if (!std::isfinite(v)) continue;
    for (int decimals : {2, 1}) {
      // Judged on the rounded text: 999.96 W is "1.00 kW", 99.996 kW is "100.0 kW".
      std::string text = FixedText(v, decimals);
      // Nothing at all (the plot centre) reads in kW, as every other reading did.
      if (text == "0.00") return text + " kW";
      if (text.size() - 1 <= 4) return text + " " + unit.name;
    }
  }
  const double mw = kw / 1000;
  int exponent = static_cast<int>(std::floor(std::log10(mw)));
  std::string mantissa = FixedText(mw / std::pow(10.0, exponent), 3);
  if (mantissa.size() > 5) {  // 9.9996 rounded up to "10.000"
    ++exponent;
    mantissa = FixedText(mw / std::pow(10.0, exponent), 3);
  }
  return mantissa + "E+" + std::to_string(exponent) + " MW";
}

std::optional<std::string> PowerCursorReadout(double x, double y, double zoom, double plotScale,
                                              double licensedErpKw) {
  if (!(licensedErpKw > 0)) return std::nullopt;
  double dx = x - kPlotCentreX * zoom, dy = y - kPlotCentreY * zoom;
  int az = CompassAzimuth(dx, dy);
  double p = PowerAtOffset(dx, dy, zoom, plotScale, licensedErpKw);
  return BlankSignedText(az) + "°" + " " + ErpText(p);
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
