// The polar plot of the screen sheet: traces first, then the grid over them.
#include <string>

#include "core/model/NumberText.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

void DrawTraces(Canvas& canvas, const PatternDocument& doc, const ViewState& view) {
  SheetGeometry g(view);
  canvas.SetDrawWidth(2);

  // The starting dot keeps the surface's colour (red after any earlier redraw);
  // the dashes are anchored at azimuth 0: every chord ending at a multiple of 5
  // degrees is white, so invisible on the sheet.
  PlotPoint p = g.P(0, g.TraceRadius(doc.VerticalField[0]));
  canvas.Point(p.x, p.y);
  for (int a = 1; a <= 360; ++a) {
    p = g.P(a, g.TraceRadius(doc.VerticalField[static_cast<std::size_t>(a)]));
    canvas.LineTo(p.x, p.y, a % 5 == 0 ? colors::White : colors::Black);
  }

  canvas.SetForeColor(colors::Red);
  p = g.P(0, g.TraceRadius(doc.HorizontalField[0]));
  canvas.Point(p.x, p.y);
  for (int a = 0; a <= 360; ++a) {
    p = g.P(a, g.TraceRadius(doc.HorizontalField[static_cast<std::size_t>(a)]));
    canvas.LineTo(p.x, p.y);
  }
}

namespace {

void Ring(Canvas& canvas, const SheetGeometry& g, double r, int from, int to) {
  PlotPoint p = g.P(from, r);
  canvas.MoveTo(p.x, p.y);
  for (int a = from; a <= to; ++a) {
    p = g.P(a, r);
    canvas.LineTo(p.x, p.y);
  }
}

void Spoke(Canvas& canvas, const SheetGeometry& g, int a, double r1, double r2) {
  PlotPoint p1 = g.P(a, r1), p2 = g.P(a, r2);
  canvas.Line(p1.x, p1.y, p2.x, p2.y);
}

}  // namespace

void DrawPolarGrid(Canvas& canvas, const ViewState& view) {
  SheetGeometry g(view);
  const double z = g.z, s = g.s;

  canvas.SetForeColor(colors::Navy);
  canvas.SetFontFace("Arial");
  canvas.SetFontSize(7 * s);

  // Ring labels on the north axis, top ring first; placed by the width of the
  // scale-1 label whatever the plot scale.
  struct RingLabel {
    double radius;
    const char* atScale1;
    const char* atScaleHalf;
  };
  static constexpr RingLabel kRingLabels[] = {{5000, "1.00", "2.00"}, {4000, "0.80", "1.60"},
                                              {3000, "0.60", "1.20"}, {2000, "0.40", "0.80"},
                                              {1000, "0.20", "0.40"}};
  for (const RingLabel& l : kRingLabels) {
    double r = l.radius * z;
    double w = canvas.TextWidth(l.atScale1), h = canvas.TextHeight(l.atScale1);
    canvas.Text(g.cx + 25 - w / 2, g.cy - r - h / 2, view.PlotScale == 0.5 ? l.atScaleHalf : l.atScale1);
  }

  canvas.SetFontSize(8 * s);
  double w = canvas.TextWidth("1.00"), h = canvas.TextHeight("1.00");
  for (int a = 10; a <= 350; a += 10) {
    auto i = static_cast<std::size_t>(a + 270);
    std::string label = (a <= 180 ? "  " : "") + BlankSignedText(a) + "°";
    canvas.Text(g.cx + 5280 * z * view.CosineTable[i] - w / 2 - 50,
                g.cy + 5280 * z * view.SineTable[i] - h / 2, label);
  }

  canvas.SetForeColor(colors::Navy);
  canvas.SetDrawWidth(2);
  Ring(canvas, g, 5000 * z, 3, 357);  // open round the "1.00" label
  for (double r : {4000.0, 3000.0, 2000.0}) Ring(canvas, g, r * z, 5, 355);
  Ring(canvas, g, 1000 * z, 10, 350);

  canvas.SetDrawWidth(1);
  for (double r : {4500.0, 3500.0, 2500.0, 1500.0, 500.0, 4750.0, 4250.0, 3750.0, 3250.0, 2750.0,
                   2250.0, 1750.0, 1250.0, 750.0, 250.0})
    Ring(canvas, g, r * z, 0, 360);

  for (int a = 5; a <= 355; a += 5) {
    canvas.SetDrawWidth(a % 10 == 0 ? 2 : 1);
    Spoke(canvas, g, a, 5000 * z, 2500 * z);
  }

  canvas.SetDrawWidth(1);
  static constexpr double kNorthAxis[][2] = {{0.97, 0.83}, {0.77, 0.63}, {0.57, 0.43},
                                             {0.37, 0.23}, {0.17, 0.05}};
  for (const auto& f : kNorthAxis) Spoke(canvas, g, 0, f[0] * 5000 * z, f[1] * 5000 * z);

  canvas.SetDrawWidth(2);
  for (int a = 10; a <= 350; a += 10) Spoke(canvas, g, a, 2500 * z, 250 * z);

  canvas.SetDrawWidth(1);
  canvas.Line(g.cx - 100, g.cy, g.cx + 100, g.cy);
  canvas.Line(g.cx, g.cy - 100, g.cx, g.cy + 100);

  canvas.SetFontSize(12 * s);
  canvas.SetFontItalic(true);
  double nw = canvas.TextWidth("N");
  canvas.Text(g.cx + 5350 * z * view.CosineTable[270] - nw / 2 - 50 * s, 900 * z, "N");
}

}  // namespace vantrel
