// The tower sketch on the screen sheet and on paper: triangle, arm, octagon,
// element and bracket for leg and face mounts, the directions each reads, and
// when no sketch is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/print/PrintedPage.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/TowerSketch.h"
#include "sheet_test_support.h"

namespace vantrel::testing {
namespace {

using Kind = DrawOp::Kind;

constexpr double kTol = 0.01;

struct Pt {
  double x, y;
};

Pt Dir(Pt c, double d, double deg) {
  double r = deg * std::numbers::pi / 180;
  return {c.x + d * std::sin(r), c.y - d * std::cos(r)};
}

void ExpectLine(const DrawOp& l, Pt a, Pt b) {
  EXPECT_NEAR(l.x, a.x, kTol);
  EXPECT_NEAR(l.y, a.y, kTol);
  EXPECT_NEAR(l.x2, b.x, kTol);
  EXPECT_NEAR(l.y2, b.y, kTol);
}

// Three chained sides from the first vertex round and back.
void ExpectTriangle(const std::vector<DrawOp>& l, Pt c, double first) {
  Pt v0 = Dir(c, 500, first), v1 = Dir(c, 500, first - 120), v2 = Dir(c, 500, first - 240);
  ExpectLine(l[0], v0, v1);
  ExpectLine(l[1], v1, v2);
  ExpectLine(l[2], v2, v0);
}

// `chords` chords round e at radius 300 from g - 22.5 in steps of -45, then the element.
void ExpectAntenna(const std::vector<DrawOp>& l, std::size_t from, Pt e, double g, int chords) {
  for (int i = 0; i < chords; ++i)
    ExpectLine(l[from + static_cast<std::size_t>(i)], Dir(e, 300, g - 22.5 - 45.0 * i),
               Dir(e, 300, g - 22.5 - 45.0 * (i + 1)));
  ExpectLine(l[from + static_cast<std::size_t>(chords)], Dir(e, 260, g - 90), Dir(e, 260, g + 90));
}

// The lines after the statistics block's last text: the sketch, drawn last.
std::vector<DrawOp> SketchOps(const std::vector<DrawOp>& ops) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == Kind::Text) last = i;
  return std::vector<DrawOp>(ops.begin() + static_cast<std::ptrdiff_t>(last) + 1, ops.end());
}

PatternDocument Mounted(const char* kind, const char* f6, const char* f19, const char* f20,
                        const char* bracket, const char* f18) {
  PatternDocument doc = SheetDoc([](int) { return 0.8; }, [](int) { return 0.4; });
  auto& hf = doc.HeaderFields;
  hf[field::SketchApplies] = "y";
  hf[field::MountKind] = kind;
  hf[field::Orientation] = f6;
  hf[field::LegAzimuth] = f19;
  hf[field::LegOrientation] = f20;
  hf[field::BracketFitted] = bracket;
  hf[field::BracketAzimuth] = f18;
  return doc;
}

std::vector<DrawOp> ScreenSketch(PatternDocument doc, double zoom) {
  ViewState view = SheetView(zoom);
  RecordingCanvas canvas;
  DrawScreen(canvas, doc, view);
  return SketchOps(canvas.Ops());
}

std::vector<DrawOp> PrintedSketch(PatternDocument doc) {
  ViewState view = SheetView(1);
  RecordingCanvas canvas;
  DrawPaper(canvas, doc, view, "Comments: ");
  return SketchOps(canvas.Ops());
}

TEST(ScreenTowerSketch, LegMountNorthWithoutBracketAtEveryZoom) {
  for (double z : {0.4, 1.0, 2.4}) {
    SCOPED_TRACE(z);
    std::vector<DrawOp> l = ScreenSketch(Mounted("l", "0", " 0", " 0", "n", " 1"), z);
    ASSERT_EQ(l.size(), 3u + 1 + 8 + 1);
    Pt c{5800 * z, 6300 * z};
    ExpectTriangle(l, c, 0);
    EXPECT_NEAR(l[0].y, c.y - 500, kTol);  // vertex straight above the centre
    Pt e{c.x, c.y - 1000};                 // the sketch keeps its size at every zoom
    ExpectLine(l[3], {c.x, c.y - 500}, e);
    ExpectAntenna(l, 4, e, 0, 8);
    EXPECT_NEAR(l[12].y, l[12].y2, kTol);  // a horizontal element 520 long
    EXPECT_NEAR(Distance(l[12].x, l[12].y, l[12].x2, l[12].y2), 520, kTol);
    for (const DrawOp& op : l) {
      EXPECT_EQ(op.kind, Kind::Line);
      EXPECT_EQ(op.width, 2);
      EXPECT_EQ(op.color, colors::Red);  // the colour the statistics left
    }
  }
}

TEST(ScreenTowerSketch, FaceMountFacingEast) {
  std::vector<DrawOp> l = ScreenSketch(Mounted("f", "90", " 0", " 0", "y", " 1"), 1);
  ASSERT_EQ(l.size(), 3u + 1 + 8 + 1);  // no bracket for a face mount
  Pt c{5800, 6300};
  ExpectTriangle(l, c, 150);  // vertices at 150, 30, 270
  ExpectLine(l[3], {c.x + 260, c.y}, {c.x + 800, c.y});
  ExpectAntenna(l, 4, {c.x + 800, c.y}, 90, 8);
  EXPECT_NEAR(l[12].x, l[12].x2, kTol);  // vertical element
}

TEST(ScreenTowerSketch, LegMountReadsLegDirectionAndBracket) {
  struct Case {
    const char* name;
    const char* kind;
    const char* bracket;
    const char* f18;
    double bracketStart;  // direction from the centre of the bracket's first point
  } cases[] = {
      {"bracket on leg 241", "l", "y", " 241", 241},
      {"field 15 empty draws the bracket", "l", "", " 241", 241},
      {"field 17 empty is a leg mount", "", "y", " 241", 241},
      // The bracket starts at its own leg's vertex even at exactly 120 or -240.
      {"bracket at exactly 120", "l", "y", " 120", 120},
      {"bracket at exactly -240", "l", "y", "-240", -240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DrawOp> l = ScreenSketch(Mounted(c.kind, "999", " 10", " 35", c.bracket, c.f18), 1);
    ASSERT_EQ(l.size(), 3u + 1 + 1 + 8 + 1);
    Pt centre{5800, 6300};
    ExpectTriangle(l, centre, 10);  // L = field 19
    Pt v = Dir(centre, 500, 10);
    ExpectLine(l[3], Dir(centre, 500, c.bracketStart), Dir(v, 140, 35));  // A = field 20
    Pt e = Dir(v, 500, 35);
    ExpectLine(l[4], v, e);
    ExpectAntenna(l, 5, e, 35, 8);
  }
}

TEST(ScreenTowerSketch, NonNumericFieldsPointNorth) {
  std::vector<DrawOp> l = ScreenSketch(Mounted("l", "x", "x", "x", "n", "x"), 1);
  ASSERT_EQ(l.size(), 13u);
  ExpectTriangle(l, {5800, 6300}, 0);
  ExpectLine(l[3], {5800, 5800}, {5800, 5300});
}

TEST(PrintedTowerSketch, LegMountNorthPen11DarkRed) {
  std::vector<DrawOp> l = PrintedSketch(Mounted("l", "0", " 0", " 77", "n", " 1"));
  ASSERT_EQ(l.size(), 3u + 1 + 10 + 1);  // the octagon's first two sides twice
  Pt c{6000, 6500};
  ExpectTriangle(l, c, 0);
  ExpectLine(l[3], {6000, 6000}, {6000, 5500});  // direction from field 6, not 20
  ExpectAntenna(l, 4, {6000, 5500}, 0, 10);
  for (const DrawOp& op : l) {
    EXPECT_EQ(op.width, 11);
    EXPECT_EQ(op.color, colors::Maroon);
  }
}

TEST(PrintedTowerSketch, DirectionRuleCases) {
  struct Case {
    const char* name;
    const char* kind;
    const char* f6;
    bool face;
    double direction;  // O for a face mount, A for a leg mount
  } cases[] = {
      {"face 90", "f", "90", true, 90},
      {"face 330 wraps once to 30 - 60", "f", "330", true, 330},
      {"leg takes field 6", "l", "45", false, 45},
      {"leg 400 stays above 360 less one turn", "l", "400", false, 40},
      {"field 17 neither f nor l points north", "", "45", false, 0},
      {"capital L points north too", "L", "45", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DrawOp> l = PrintedSketch(Mounted(c.kind, c.f6, " 0", " 200", "n", " 1"));
    Pt centre{6000, 6500};
    if (c.face) {
      ASSERT_EQ(l.size(), 15u);
      ExpectTriangle(l, centre, c.direction + 60);
      Pt e = Dir(centre, 800, c.direction);
      ExpectLine(l[3], Dir(centre, 260, c.direction), e);
      ExpectAntenna(l, 4, e, c.direction, 10);
    } else {
      ASSERT_EQ(l.size(), 15u);
      ExpectTriangle(l, centre, 0);
      Pt e = Dir({6000, 6000}, 500, c.direction);
      ExpectLine(l[3], {6000, 6000}, e);
      ExpectAntenna(l, 4, e, c.direction, 10);
    }
  }
}

TEST(PrintedTowerSketch, BracketStartsAtItsLegWhateverTheAzimuth) {
  for (const char* f18 : {" 120", "-240", " 33"}) {
    SCOPED_TRACE(f18);
    std::vector<DrawOp> l = PrintedSketch(Mounted("l", "20", " 0", " 0", "y", f18));
    ASSERT_EQ(l.size(), 16u);
    ExpectLine(l[3], Dir({6000, 6500}, 500, std::atof(f18)), Dir({6000, 6000}, 140, 20));
  }
  std::vector<DrawOp> l = PrintedSketch(Mounted("l", "20", " 0", " 0", "N", " 1"));
  EXPECT_EQ(l.size(), 16u);  // only exactly "n" leaves the bracket out
}

TEST(TowerSketch, OnlyWhenFieldFourteenIsExactlyY) {
  struct Case {
    const char* f14;
    bool paper;
  } cases[] = {{"n", false}, {"Y", false}, {"", false}, {"yes", false}, {"Y", true}, {"", true}, {"n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper ? "paper, " : "screen, ") + "field 14 \"" + c.f14 + "\"");
    PatternDocument doc = Mounted(c.paper ? "f" : "l", "0", " 0", " 0", c.paper ? "n" : "y", " 1");
    doc.HeaderFields[field::SketchApplies] = c.f14;
    EXPECT_TRUE((c.paper ? PrintedSketch(doc) : ScreenSketch(doc, 1)).empty());
  }
}

}  // namespace
}  // namespace vantrel::testing
