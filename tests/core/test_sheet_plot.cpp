// The polar plot on the recording canvas: north up and clockwise, the plot scale
// switch, and labels centred by their measured size whatever the font. Ring
// radii, spoke ends, label places and trace points at each zoom are pinned by the
// drawing recordings (test_drawing_recordings.cpp).
#include <gtest/gtest.h>

#include <set>

#include "core/print/PrintedPage.h"
#include "core/sheet/ScreenSheet.h"
#include "sheet_test_support.h"

namespace vantrel::testing {
namespace {

using Kind = DrawOp::Kind;

TEST(SheetPlotOrientation, NorthIsUpAndAzimuthRunsClockwise) {
  ViewState view = SheetView(1);
  view.PlotScale = 1;
  PatternDocument doc = SheetDoc([](int) { return 0.0; }, [](int) { return 0.0; });
  doc.HorizontalField[0] = 1;
  doc.HorizontalField[90] = 1;
  doc.HorizontalField[180] = 1;
  doc.WriteClosingCopies();
  RecordingCanvas canvas;
  DrawTraces(canvas, doc, view);
  const auto& ops = canvas.Ops();
  auto end = [&](int a) { return ops[362 + static_cast<std::size_t>(a)]; };
  EXPECT_NEAR(end(0).x2, 5800, 0.1);
  EXPECT_NEAR(end(0).y2, 6300 - 4995, 0.1);   // straight above the centre, 5 inside the ring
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
    PatternDocument doc = SheetDoc([](int) { return 0.5; }, [](int) { return 0.2; });
    doc.VerticalField[45] = c.peak;  // either component switches both traces
    ViewState view = SheetView(1);
    RecordingCanvas canvas;
    DrawScreen(canvas, doc, view);
    EXPECT_EQ(view.PlotScale, c.plotScale);
    const auto& ops = canvas.Ops();
    // Horizontal trace at azimuth 0: 4995 x PlotScale x 0.5 above the centre.
    EXPECT_NEAR(ops[362].y2, 6300 - 4995 * c.plotScale * 0.5, 0.01);
    EXPECT_GE(IndexOfText(ops, c.topLabel), 0);
    std::vector<std::string> labels;
    for (const DrawOp& op : OpsOf(ops, Kind::Text))
      if (op.font.sizePt == 7 * 1.2) labels.push_back(op.text);
    std::vector<std::string> expected =
        c.plotScale == 1 ? std::vector<std::string>{"1.00", "0.80", "0.60", "0.40", "0.20"}
                         : std::vector<std::string>{"2.00", "1.60", "1.20", "0.80", "0.40"};
    EXPECT_EQ(labels, expected);
  }
}

// Text wider and taller than the recording canvas measures it.
class WideTextCanvas : public RecordingCanvas {
 public:
  static constexpr double kWider = 1.7, kTaller = 1.4;
  Twips TextWidth(std::string_view t) override { return kWider * RecordingCanvas::TextWidth(t); }
  Twips TextHeight(std::string_view t) override { return kTaller * RecordingCanvas::TextHeight(t); }
};

bool IsGridLabel(const DrawOp& op) {
  static const std::set<std::string> kRingLabels = {"1.00", "0.80", "0.60", "0.40",
                                                    "0.20", "2.00", "1.60", "1.20"};
  const std::string& t = op.text;
  bool degrees = t.size() > 2 && t.compare(t.size() - 2, 2, "°") == 0 && t.find(':') == std::string::npos;
  return op.kind == Kind::Text && (degrees || kRingLabels.count(t) || t == "N");
}

std::vector<DrawOp> GridLabels(const std::vector<DrawOp>& ops) {
  std::vector<DrawOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), IsGridLabel);
  return out;
}

// Ring labels are centred by the size of a four-character number ("1.00" whatever
// they read), degree labels by the size of "1.00" whatever their own length, the
// "N" by its own width. With other font metrics each label moves by half the
// change of its measured size and no more.
TEST(PolarGridLabels, CentredByTheirMeasuredSizeWhateverTheFont) {
  struct Case {
    const char* name;
    bool paper;
    bool northCentredOnY;  // the screen's "N" keeps its top
  } cases[] = {{"screen", false, false}, {"paper", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](RecordingCanvas& canvas) {
      ViewState view = SheetView(1.4);
      view.PlotScale = 0.5;
      if (c.paper) {
        PatternDocument doc = SheetDoc([](int a) { return a == 40 ? 1.2 : 0.5; }, [](int) { return 0.3; });
        DrawPaper(canvas, doc, view, "Comments: ");
      } else {
        DrawPolarGrid(canvas, view);
      }
    };
    RecordingCanvas normal;
    WideTextCanvas wide;
    draw(normal);
    draw(wide);
    std::vector<DrawOp> a = GridLabels(normal.Ops()), b = GridLabels(wide.Ops());
    ASSERT_EQ(a.size(), 5u + 35 + 1);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_EQ(a[0].text, "2.00");
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(a[i].text);
      const bool north = a[i].text == "N";
      const double pt = a[i].font.sizePt;
      const double w = (north ? 1 : 4) * RecordingCanvas::kWidthPerCharPerPoint * pt;
      const double h = RecordingCanvas::kHeightPerPoint * pt;
      EXPECT_EQ(b[i].text, a[i].text);
      EXPECT_NEAR(b[i].x - a[i].x, -(WideTextCanvas::kWider - 1) * w / 2, 1e-6);
      EXPECT_NEAR(b[i].y - a[i].y, north && !c.northCentredOnY ? 0 : -(WideTextCanvas::kTaller - 1) * h / 2,
                  1e-6);
    }
  }
}

}  // namespace
}  // namespace vantrel::testing
