#pragma once
// The power cursor's arithmetic and the sheet's mouse-up limits, in sheet twips.
#include <optional>
#include <string>

namespace vantrel {

// Compass bearing (whole degrees 0..359) of an offset from the plot centre, y down.
// On the two lines through the centre the bearing is the compass point the pointer
// lies towards (0, 90, 180, 270); the centre itself reads 0.
int CompassAzimuth(double dx, double dy);

// ERP in kW for a pointer at distance sqrt(dx²+dy²) from the centre: a field of 1
// lies 5000 · zoom · plotScale twips out.
double PowerAtOffset(double dx, double dy, double zoom, double plotScale, double licensedErpKw);

// An ERP for the readout, at most four significant digits in the smallest of W,
// kW and MW that holds it below 1000: "250.0 W", "10.00 kW", "123.5 kW", "1.50 MW";
// two decimals where four digits allow them, one from 100 up; no power at all is
// "0.00 kW". Past 1000 MW (only an absurd licensed ERP gets there) the MW figure
// takes an exponent, "1.000E+297 MW", so the readout stays short whatever was typed.
std::string ErpText(double kw);

// The readout for a pointer at (x, y) on the sheet: " 90° 10.00 kW". Nothing when
// no positive ERP was entered (the label then keeps its text).
std::optional<std::string> PowerCursorReadout(double x, double y, double zoom, double plotScale,
                                              double licensedErpKw);

struct SheetOffset {
  double left = 0;  // the sheet's Left inside the window
  double top = 0;   // the sheet's Top inside the window
};

// The sheet's home position inside the window.
inline constexpr double kSheetHomeTop = 350;
inline constexpr double kSheetHomeLeft = 0;

// Pulls a dragged sheet back inside its limits when the button is released. On an
// axis whose bar is in use (shown, Max not below Min) the returned position maps
// to a scroll value inside that bar's range: -left in 0..hMax, -top in vMin..vMax.
// On an axis whose bar is hidden, or whose Max lies below its Min (the whole
// sheet fits), the sheet stays at its home position on that axis: Top 350, Left 0.
SheetOffset PullSheetBack(SheetOffset sheet, int hMax, int vMin, int vMax, bool hShown = true,
                          bool vShown = true);

}  // namespace vantrel
