// The polar plot: traces first, then the grid over them.
#include "core/sheet/PolarPlot.h"

#include <array>
#include <string>

#include "core/model/NumberText.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

void DrawPolarTraces(Canvas& canvas, const ViewState& view, const PatternDocument& doc, double cx, double cy,
                     double unitRadius, std::optional<Color> horizontalColor) {
  auto point = [&](const std::array<double, 461>& field, int a) {
    return TablePoint(view, cx, cy, a, unitRadius * field[static_cast<std::size_t>(a)]);
  };

  // The dashes are anchored at azimuth 0: every chord ending at a multiple of 5
  // degrees is white, so invisible on the sheet.
  PlotPoint p = point(doc.VerticalField, 0);
  canvas.Point(p.x, p.y);
  for (int a = 1; a <= 360; ++a) {
    p = point(doc.VerticalField, a);
    canvas.LineTo(p.x, p.y, a % 5 == 0 ? colors::White : colors::Black);
  }

  if (horizontalColor) canvas.SetForeColor(*horizontalColor);
  p = point(doc.HorizontalField, 0);
  canvas.Point(p.x, p.y);
  for (int a = 0; a <= 360; ++a) {
    p = point(doc.HorizontalField, a);
    canvas.LineTo(p.x, p.y);
  }
}

namespace {

class GridPainter {
 public:
  GridPainter(Canvas& canvas, const ViewState& view, const PolarGridStyle& style)
      : canvas_(canvas), view_(view), st_(style) {}

  void Lines() {
    for (const PolarRingSet& set : st_.rings) {
      canvas_.SetDrawWidth(set.pen);
      for (double r : set.radii) Ring(r * st_.scale, set.from, set.to);
    }

    for (int a = 5; a <= 355; a += 5) {
      canvas_.SetDrawWidth(a % 10 == 0 ? st_.tenDegreePen : st_.fiveDegreePen);
      Spoke(a, st_.outerSpokeFrom * st_.scale, st_.outerSpokeTo * st_.scale);
    }

    canvas_.SetDrawWidth(st_.axisPen);
    static constexpr double kNorthAxis[][2] = {
        {0.97, 0.83}, {0.77, 0.63}, {0.57, 0.43}, {0.37, 0.23}, {0.17, 0.05}};
    for (const auto& f : kNorthAxis)
      Spoke(0, f[0] * st_.axisRadius * st_.scale, f[1] * st_.axisRadius * st_.scale);

    canvas_.SetDrawWidth(st_.innerSpokePen);
    for (int a = 10; a <= 350; a += 10)
      Spoke(a, st_.innerSpokeFrom * st_.scale, st_.innerSpokeTo * st_.scale);

    canvas_.SetDrawWidth(1);
    canvas_.Line(st_.cx - st_.crossHalf, st_.cy, st_.cx + st_.crossHalf, st_.cy);
    canvas_.Line(st_.cx, st_.cy - st_.crossHalf, st_.cx, st_.cy + st_.crossHalf);
  }

  // Ring labels on the north axis, top ring first, then the degree labels round
  // the outside, both in the face the surface keeps.
  void Labels(bool halfScale) {
    canvas_.SetFontFace("Arial");
    LabelFont(st_.ringLabelPt, false);
    struct RingLabel {
      const char* atScaleOne;
      const char* atScaleHalf;
    };
    static constexpr RingLabel kRingLabels[] = {
        {"1.00", "2.00"}, {"0.80", "1.60"}, {"0.60", "1.20"}, {"0.40", "0.80"}, {"0.20", "0.40"}};
    std::size_t next = 0;
    for (const PolarRingSet& set : st_.rings) {
      if (!set.labelled) continue;
      for (double radius : set.radii) {
        if (next == std::size(kRingLabels)) break;
        const RingLabel& l = kRingLabels[next++];
        const char* text = halfScale ? l.atScaleHalf : l.atScaleOne;
        const char* measured = st_.ringLabelsMeasuredAtScaleOne ? l.atScaleOne : text;
        double w = canvas_.TextWidth(measured), h = canvas_.TextHeight(measured);
        canvas_.Text(st_.cx + st_.ringLabelShift - w / 2, st_.cy - radius * st_.scale - h / 2, text);
      }
    }

    canvas_.SetFontSize(st_.degreeLabelPt);
    double w = canvas_.TextWidth("1.00"), h = canvas_.TextHeight("1.00");
    const double r = st_.degreeLabelRadius * st_.scale;
    for (int a = 10; a <= 350; a += 10) {
      auto i = static_cast<std::size_t>(a) + 270;
      double x = st_.cx + r * view_.CosineTable[i], y = st_.cy + r * view_.SineTable[i];
      if (st_.degreeLabelPointsSingle) x = Single(x), y = Single(y);
      std::string label = (st_.eastLabelsPadded && a <= 180 ? "  " : "") + BlankSignedText(a) + "°";
      canvas_.Text(x - w / 2 - st_.degreeLabelShift, y - h / 2, label);
    }
  }

  void NorthMark() {
    LabelFont(st_.northPt, true);
    canvas_.SetFontItalic(true);
    double w = canvas_.TextWidth("N");
    double top = st_.northCentredOnY ? st_.northY - canvas_.TextHeight("N") / 2 : st_.northY;
    canvas_.Text(st_.northX - w / 2 - st_.northShift, top, "N");
  }

 private:
  void LabelFont(double pt, bool italic) {
    canvas_.SetFontSize(pt);
    if (!st_.labelFontsComplete) return;
    canvas_.SetFontItalic(italic);
    canvas_.SetFontUnderline(false);
  }

  PlotPoint P(int a, double r) const { return TablePoint(view_, st_.cx, st_.cy, a, r); }

  // From P(from, r) in one-degree chords to P(to, r); the first chord has no length.
  void Ring(double r, int from, int to) {
    PlotPoint p = P(from, r);
    if (st_.ringStartsWithDot)
      canvas_.Point(p.x, p.y);
    else
      canvas_.MoveTo(p.x, p.y);
    arc_.clear();
    for (int a = from; a <= to; ++a) {
      p = P(a, r);
      arc_.push_back({p.x, p.y});
    }
    canvas_.Arc(st_.cx, st_.cy, r, arc_);
  }

  void Spoke(int a, double r1, double r2) {
    PlotPoint p1 = P(a, r1), p2 = P(a, r2);
    canvas_.Line(p1.x, p1.y, p2.x, p2.y);
  }

  Canvas& canvas_;
  const ViewState& view_;
  const PolarGridStyle& st_;
  std::vector<TwipsPoint> arc_;  // the ring being drawn
};

// The screen's grid: radii in twips at zoom 1, pens in screen pixels, labels
// sized by the text scale.
PolarGridStyle ScreenGridStyle(const ViewState& view) {
  SheetGeometry g(view);
  PolarGridStyle st;
  st.cx = g.cx;
  st.cy = g.cy;
  st.scale = g.z;
  st.rings = {{2, 3, 357, {5000}, true},  // open round the "1.00" label
              {2, 5, 355, {4000, 3000, 2000}, true},
              {2, 10, 350, {1000}, true},
              {1, 0, 360, {4500, 3500, 2500, 1500, 500}},
              {1, 0, 360, {4750, 4250, 3750, 3250, 2750, 2250, 1750, 1250, 750, 250}}};
  st.outerSpokeFrom = 5000;
  st.outerSpokeTo = 2500;
  st.tenDegreePen = 2;
  st.fiveDegreePen = 1;
  st.axisRadius = 5000;
  st.axisPen = 1;
  st.innerSpokeFrom = 2500;
  st.innerSpokeTo = 250;
  st.innerSpokePen = 2;

  st.labelsFirst = true;
  st.ringLabelPt = 7 * g.s;
  st.ringLabelShift = 25;
  st.ringLabelsMeasuredAtScaleOne = true;
  st.degreeLabelPt = 8 * g.s;
  st.degreeLabelRadius = 5280;
  st.degreeLabelShift = 50;
  st.eastLabelsPadded = true;
  st.northPt = 12 * g.s;
  st.northX = g.cx + 5350 * g.z * view.CosineTable[270];
  st.northShift = 50 * g.s;
  st.northY = 900 * g.z;
  return st;
}

}  // namespace

void DrawPolarGrid(Canvas& canvas, const ViewState& view, const PolarGridStyle& style, bool halfScale) {
  GridPainter grid(canvas, view, style);
  canvas.SetForeColor(colors::Navy);
  if (style.labelsFirst) grid.Labels(halfScale);
  grid.Lines();
  if (!style.labelsFirst) grid.Labels(halfScale);
  grid.NorthMark();
}

void DrawTraces(Canvas& canvas, const PatternDocument& doc, const ViewState& view) {
  SheetGeometry g(view);
  canvas.SetDrawWidth(2);
  // The starting dot keeps the surface's colour (red after any earlier redraw).
  DrawPolarTraces(canvas, view, doc, g.cx, g.cy, g.TraceUnit(), colors::Red);
}

void DrawPolarGrid(Canvas& canvas, const ViewState& view) {
  DrawPolarGrid(canvas, view, ScreenGridStyle(view), view.PlotScale == 0.5);
}

}  // namespace vantrel
