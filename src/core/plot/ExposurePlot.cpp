/*
 * Plots power density against distance on a fixed page, with a logarithmic density axis.
 * DrawExposurePlot first has LayOutExposurePlot choose the frame and its decades; the grid, curve,
 * limit lines and maximum marker then get their positions from that one frame through X and Y, so
 * they stay aligned. Painting runs from back to front: white page, grid, border, curve, limits,
 * marker and its caption.
 */
#include "core/plot/ExposurePlot.h"

#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"
#include "core/plot/PlotFont.h"

namespace vantrel {
namespace {

constexpr Color kGrid{221, 221, 221};
constexpr Color kLabel{60, 60, 60};
constexpr Color kDensity{192, 0, 0};
constexpr Color kGeneral{0, 80, 192};
constexpr Color kOccupational{0, 128, 64};

// Linear and not clamped: a distance beyond toM lands to the right of the frame.
double X(const ExposurePlotFrame& f, double distance) { return f.left + f.width * distance / f.toM; }
double Y(const ExposurePlotFrame& f, double density) {
  // Zero has no logarithm, so it goes to the bottom edge, and the clamp holds other values inside
  // the frame. With topDecade 3, 4 decades, top 670 and height 5500, a density of 10 gives lv 1
  // and y = 670 + 5500 * 2 / 4 = 3420.
  double lv = density > 0 ? std::log10(density) : f.topDecade - f.decades;
  lv = std::clamp(lv, f.topDecade - f.decades, f.topDecade);
  return f.top + f.height * (f.topDecade - lv) / f.decades;
}

// A dashed horizontal line, 90 twips on and 60 off.
void DashedLine(Canvas& canvas, Twips x0, Twips x1, Twips y) {
  // The last dash is cut at x1 so that it doesn't cross the frame.
  for (Twips x = x0; x < x1; x += 150) canvas.Line(x, y, std::min(x + 90, x1), y);
}

}  // namespace

ExposurePlotFrame LayOutExposurePlot(const ExposureResult& x, double toM) {
  ExposurePlotFrame f;
  f.left = 1170;
  f.top = 670;
  f.width = kExposurePageWidth - f.left - 330;
  f.height = kExposurePageHeight - f.top - 830;
  // Whole decades: the density far from a tilted beam lies decades below the
  // limits and would vanish on a linear axis.
  const double high = std::max({x.maximum.density, x.limits.occupational, 1e-6});
  // Starting from high keeps low positive for the logarithm even when no row has a density above
  // zero.
  double low = high;
  for (const ExposurePoint& p : x.rows)
    if (p.density > 0) low = std::min(low, p.density);
  // The 5 % headroom keeps the highest value off the top edge: 1000 becomes 1050 and rounds up to
  // decade 4, while 900 becomes 945 and stays at 3.
  f.topDecade = std::ceil(std::log10(high * 1.05));
  // At most six decades are shown; smaller densities are drawn on the bottom edge by Y.
  const double bottom = std::max(std::floor(std::log10(low)), f.topDecade - 6);
  f.decades = std::max(1, static_cast<int>(f.topDecade - bottom));
  // X divides by toM, so it must stay above zero.
  f.toM = std::max(toM, 1e-9);
  return f;
}

void DrawExposurePlot(Canvas& canvas, const ExposureResult& x, double toM, const std::string& title) {
  const ExposurePlotFrame f = LayOutExposurePlot(x, toM);
  canvas.FillRectangle({0, 0, kExposurePageWidth, kExposurePageHeight}, colors::White);
  SetPlotFont(canvas, 10.5, true, colors::Black);
  canvas.Text(f.left, 180, "Power density 2 m above the ground: " + title);

  SetPlotFont(canvas, 9, false, kLabel);
  canvas.SetDrawWidth(1);
  for (int i = 0; i <= f.decades; ++i) {
    const double v = std::pow(10.0, f.topDecade - i);
    const Twips y = Y(f, v);
    canvas.Line(f.left, y, f.left + f.width, y, kGrid);
    const std::string label = NumberText(v);
    canvas.SetForeColor(kLabel);
    canvas.Text(f.left - 90 - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2, label);
  }
  for (int i = 0; i <= 5; ++i) {
    const double d = f.toM * i / 5;
    const Twips px = X(f, d);
    canvas.Line(px, f.top, px, f.top + f.height, kGrid);
    // Below 10 m a decimal keeps neighbouring labels distinct on short ranges: 2 m is divided at
    // 0.4, 0.8, 1.2 and so on.
    const std::string label = FixedText(d, d < 10 ? 1 : 0);
    canvas.SetForeColor(kLabel);
    canvas.Text(px - canvas.TextWidth(label) / 2, f.top + f.height + 60, label);
  }
  canvas.SetForeColor(colors::Black);
  canvas.Rectangle(f.left, f.top, f.left + f.width, f.top + f.height);
  const std::string across = "distance from the tower base (m)";
  canvas.SetForeColor(kLabel);
  canvas.Text(f.left + (f.width - canvas.TextWidth(across)) / 2, kExposurePageHeight - 360, across);
  canvas.Text(60, f.top - canvas.TextHeight("µ") - 60, "µW/cm²");

  canvas.SetForeColor(kDensity);
  canvas.SetDrawWidth(2);
  bool first = true;
  for (const ExposurePoint& p : x.rows) {
    if (first)
      canvas.MoveTo(X(f, p.distance), Y(f, p.density));
    else
      canvas.LineTo(X(f, p.distance), Y(f, p.density));
    first = false;
  }

  struct Limit {
    double value;
    const char* name;
    Color colour;
  };
  SetPlotFont(canvas, 9, false, kLabel);
  for (const Limit& l : {Limit{x.limits.general, "general population", kGeneral},
                         Limit{x.limits.occupational, "occupational", kOccupational}}) {
    const Twips y = Y(f, l.value);
    canvas.SetForeColor(l.colour);
    canvas.SetDrawWidth(2);
    DashedLine(canvas, f.left, f.left + f.width, y);
    const std::string label = std::string(l.name) + " limit " + FixedText(l.value, 0) + " µW/cm²";
    canvas.SetForeColor(l.colour);
    canvas.Text(f.left + f.width - 60 - canvas.TextWidth(label), y - canvas.TextHeight(label) - 30, label);
  }

  const Twips mx = X(f, x.maximum.distance), my = Y(f, x.maximum.density);
  // Half of 120 is taken off each coordinate to centre the square on the maximum.
  canvas.FillRectangle({mx - 60, my - 60, 120, 120}, kDensity);
  canvas.SetForeColor(colors::Black);
  canvas.Text(f.left + 120, f.top + 60,
              "maximum " + FixedText(x.maximum.density, 2) + " µW/cm² at " +
                  FixedText(x.maximum.distance, 1) + " m (" + FixedText(x.percentGeneral, 1) +
                  " % of the general-population limit)");
}

}  // namespace vantrel
