// The polar plot of the screen sheet on the recording canvas: trace points from
// the tables, the dash pattern, rings and their gaps, spokes, north axis, centre
// cross and label placement with the recording metrics (width = chars x 10 x pt,
// height = 23 x pt).
#include <gtest/gtest.h>

#include "core/sheet/ScreenSheet.h"
#include "sheet_test_support.h"

namespace vantrel {
namespace {

using test::ExpectAt;
using test::OpsOf;
using test::TableXY;
using test::TextOp;
using Kind = DrawOp::Kind;

class SheetPlot : public ::testing::TestWithParam<double> {
 protected:
  double z() const { return GetParam(); }
  double s() const { return 1.2 * z(); }
  double cx() const { return 5800 * z(); }
  double cy() const { return 6300 * z(); }
};

INSTANTIATE_TEST_SUITE_P(Zooms, SheetPlot, ::testing::Values(0.4, 0.6, 1.0, 2.4));

TEST_P(SheetPlot, TracesFollowTheTablesWithDashesAnchoredAtNorth) {
  PatternDocument doc = test::SheetDoc([](int a) { return 0.3 + a / 600.0; },
                                       [](int a) { return 0.9 - a / 900.0; });
  doc.WriteClosingCopies();
  ViewState view = test::SheetView(z());
  view.PlotScale = 1;
  RecordingCanvas canvas;
  canvas.SetForeColor(colors::Navy);  // whatever an earlier redraw left
  DrawTraces(canvas, doc, view);
  const auto& ops = canvas.Ops();
  ASSERT_EQ(ops.size(), 1u + 360 + 1 + 361);

  // Vertical: the starting dot in the surface's colour, then 360 chords.
  EXPECT_EQ(ops[0].kind, Kind::Point);
  EXPECT_EQ(ops[0].color, colors::Navy);
  EXPECT_EQ(ops[0].width, 2);
  ExpectAt(ops[0].x, ops[0].y, TableXY(view, cx(), cy(), 0, 4995 * z() * 0.9));
  int white = 0;
  for (int a = 1; a <= 360; ++a) {
    const DrawOp& l = ops[static_cast<std::size_t>(a)];
    SCOPED_TRACE(a);
    ASSERT_EQ(l.kind, Kind::Line);
    EXPECT_EQ(l.color, a % 5 == 0 ? colors::White : colors::Black);
    white += l.color == colors::White;
    double f = a == 360 ? 0.9 : 0.9 - a / 900.0;
    ExpectAt(l.x2, l.y2, TableXY(view, cx(), cy(), a, 4995 * z() * f));
    EXPECT_EQ(l.x, ops[static_cast<std::size_t>(a) - 1].kind == Kind::Point
                       ? ops[0].x : ops[static_cast<std::size_t>(a) - 1].x2);
  }
  EXPECT_EQ(white, 72);

  // Horizontal: a red dot and 361 red chords, the first of no length.
  const DrawOp& dot = ops[361];
  EXPECT_EQ(dot.kind, Kind::Point);
  EXPECT_EQ(dot.color, colors::Red);
  for (int a = 0; a <= 360; ++a) {
    const DrawOp& l = ops[362 + static_cast<std::size_t>(a)];
    EXPECT_EQ(l.color, colors::Red);
    double f = a == 360 ? 0.3 : 0.3 + a / 600.0;
    ExpectAt(l.x2, l.y2, TableXY(view, cx(), cy(), a, 4995 * z() * f));
  }
  EXPECT_EQ(canvas.State().foreColor, colors::Red);
}

TEST(SheetPlotOrientation, NorthIsUpAndAzimuthRunsClockwise) {
  ViewState view = test::SheetView(1);
  view.PlotScale = 1;
  PatternDocument doc = test::SheetDoc([](int) { return 0.0; }, [](int) { return 0.0; });
  doc.HorizontalField[0] = 1;
  doc.HorizontalField[90] = 1;
  doc.HorizontalField[180] = 1;
  doc.WriteClosingCopies();
  RecordingCanvas canvas;
  DrawTraces(canvas, doc, view);
  const auto& ops = canvas.Ops();
  auto end = [&](int a) { return ops[362 + static_cast<std::size_t>(a)]; };
  EXPECT_NEAR(end(0).x2, 5800, 0.1);
  EXPECT_NEAR(end(0).y2, 6300 - 4995, 0.1);  // straight above the centre, 5 inside the ring
  EXPECT_NEAR(end(90).x2, 5800 + 4995, 0.1);  // right of it
  EXPECT_NEAR(end(90).y2, 6300, 0.1);
  EXPECT_NEAR(end(180).y2, 6300 + 4995, 0.1);
}

TEST(SheetPlotScale, ValuesAboveOneHalveTheRadiiAndSwitchTheRingLabels) {
  struct Case {
    double peak;
    double plotScale;
    const char* topLabel;
  } cases[] = {{1.0, 1, "1.00"}, {1.0001, 0.5, "2.00"}, {0.5, 1, "1.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    PatternDocument doc = test::SheetDoc([](int) { return 0.5; }, [](int) { return 0.2; });
    doc.VerticalField[45] = c.peak;  // either component switches both traces
    ViewState view = test::SheetView(1);
    RecordingCanvas canvas;
    DrawScreenSheet(canvas, doc, view);
    EXPECT_EQ(view.PlotScale, c.plotScale);
    const auto& ops = canvas.Ops();
    // Horizontal trace at azimuth 0: 4995 x PlotScale x 0.5 above the centre.
    EXPECT_NEAR(ops[362].y2, 6300 - 4995 * c.plotScale * 0.5, 0.01);
    EXPECT_GE(test::IndexOfText(ops, c.topLabel), 0);
    std::vector<std::string> labels;
    for (const DrawOp& op : OpsOf(ops, Kind::Text))
      if (op.font.sizePt == 7 * 1.2) labels.push_back(op.text);
    std::vector<std::string> expected =
        c.plotScale == 1 ? std::vector<std::string>{"1.00", "0.80", "0.60", "0.40", "0.20"}
                         : std::vector<std::string>{"2.00", "1.60", "1.20", "0.80", "0.40"};
    EXPECT_EQ(labels, expected);
  }
}

TEST_P(SheetPlot, GridRingsGapsSpokesAxisAndCross) {
  ViewState view = test::SheetView(z());
  view.PlotScale = 1;
  RecordingCanvas canvas;
  DrawPolarGrid(canvas, view);
  std::vector<DrawOp> lines = OpsOf(canvas.Ops(), Kind::Line);
  std::size_t i = 0;
  auto ring = [&](double r, int from, int to, int width) {
    SCOPED_TRACE(r);
    // Moved to P(from), then chords to P(from)..P(to): one of no length first.
    ExpectAt(lines[i].x, lines[i].y, TableXY(view, cx(), cy(), from, r));
    for (int a = from; a <= to; ++a, ++i) {
      ASSERT_LT(i, lines.size());
      EXPECT_EQ(lines[i].width, width);
      EXPECT_EQ(lines[i].color, colors::Navy);
      ExpectAt(lines[i].x2, lines[i].y2, TableXY(view, cx(), cy(), a, r));
    }
  };
  ring(5000 * z(), 3, 357, 2);
  for (double r : {4000, 3000, 2000}) ring(r * z(), 5, 355, 2);
  ring(1000 * z(), 10, 350, 2);
  for (double r : {4500, 3500, 2500, 1500, 500, 4750, 4250, 3750, 3250, 2750, 2250, 1750, 1250, 750, 250})
    ring(r * z(), 0, 360, 1);

  for (int a = 5; a <= 355; a += 5, ++i) {
    SCOPED_TRACE(a);
    EXPECT_EQ(lines[i].width, a % 10 == 0 ? 2 : 1);
    ExpectAt(lines[i].x, lines[i].y, TableXY(view, cx(), cy(), a, 5000 * z()));
    ExpectAt(lines[i].x2, lines[i].y2, TableXY(view, cx(), cy(), a, 2500 * z()));
  }
  const double axis[][2] = {{0.97, 0.83}, {0.77, 0.63}, {0.57, 0.43}, {0.37, 0.23}, {0.17, 0.05}};
  for (const auto& f : axis) {
    EXPECT_EQ(lines[i].width, 1);
    ExpectAt(lines[i].x, lines[i].y, TableXY(view, cx(), cy(), 0, f[0] * 5000 * z()));
    ExpectAt(lines[i].x2, lines[i].y2, TableXY(view, cx(), cy(), 0, f[1] * 5000 * z()));
    ++i;
  }
  for (int a = 10; a <= 350; a += 10, ++i) {
    EXPECT_EQ(lines[i].width, 2);
    ExpectAt(lines[i].x, lines[i].y, TableXY(view, cx(), cy(), a, 2500 * z()));
    ExpectAt(lines[i].x2, lines[i].y2, TableXY(view, cx(), cy(), a, 250 * z()));
  }
  // The centre cross is 200 twips across at every zoom.
  EXPECT_EQ(lines[i].width, 1);
  ExpectAt(lines[i].x, lines[i].y, {cx() - 100, cy()});
  ExpectAt(lines[i].x2, lines[i].y2, {cx() + 100, cy()});
  ++i;
  ExpectAt(lines[i].x, lines[i].y, {cx(), cy() - 100});
  ExpectAt(lines[i].x2, lines[i].y2, {cx(), cy() + 100});
  EXPECT_EQ(i + 1, lines.size());

  // The state the title continues from.
  EXPECT_EQ(canvas.State().foreColor, colors::Navy);
  EXPECT_EQ(canvas.State().drawWidth, 1);
  EXPECT_DOUBLE_EQ(canvas.State().font.sizePt, 12 * s());
  EXPECT_TRUE(canvas.State().font.italic);
}

TEST_P(SheetPlot, LabelsArePlacedByTheirMeasuredSize) {
  ViewState view = test::SheetView(z());
  view.PlotScale = 0.5;
  RecordingCanvas canvas;
  DrawPolarGrid(canvas, view);
  const auto& ops = canvas.Ops();

  // Ring labels: measured as the scale-1 text, left at cx + 25 - w/2, top cy - r - h/2.
  const double w7 = 4 * 10 * 7 * s(), h7 = 23 * 7 * s();
  const DrawOp& top = TextOp(ops, "2.00");
  EXPECT_NEAR(top.x, cx() + 25 - w7 / 2, 1e-9);
  EXPECT_NEAR(top.y, cy() - 5000 * z() - h7 / 2, 1e-9);
  EXPECT_EQ(top.color, colors::Navy);
  EXPECT_EQ(top.font.face, "Arial");
  EXPECT_TRUE(top.font.bold);
  EXPECT_NEAR(TextOp(ops, "0.40").y, cy() - 1000 * z() - h7 / 2, 1e-9);

  // Degree labels: placed by the size of "1.00" at 8 x s points, radius 5280 x z.
  const double w8 = 4 * 10 * 8 * s(), h8 = 23 * 8 * s();
  struct Case {
    int a;
    const char* text;
  } cases[] = {{10, "   10°"}, {90, "   90°"}, {180, "   180°"}, {190, " 190°"}, {350, " 350°"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DrawOp& l = TextOp(ops, c.text);
    auto p = TableXY(view, cx(), cy(), c.a, 5280 * z());
    EXPECT_NEAR(l.x, p.first - w8 / 2 - 50, 1e-6);
    EXPECT_NEAR(l.y, p.second - h8 / 2, 1e-6);
    EXPECT_DOUBLE_EQ(l.font.sizePt, 8 * s());
  }
  EXPECT_EQ(OpsOf(ops, Kind::Text).size(), 5u + 35 + 1);
  EXPECT_EQ(test::IndexOfText(ops, "   0°"), -1);

  // North mark: italic 12 x s, 60 x z left of centre by its own width, top 900 x z.
  const DrawOp& n = TextOp(ops, "N");
  EXPECT_TRUE(n.font.italic);
  EXPECT_NEAR(n.x, cx() + 5350 * z() * view.CosineTable[270] - 10 * 12 * s() / 2 - 50 * s(), 1e-6);
  EXPECT_NEAR(n.y, 900 * z(), 1e-9);
}

}  // namespace
}  // namespace vantrel
