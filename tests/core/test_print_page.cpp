// The printed page on the recording canvas (width = chars x 10 x pt, height =
// 23 x pt): drawing order, plot scale k, rings and labels, texts, statistics
// rounded to thousandths and the comments line breaking.
#include <gtest/gtest.h>

#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/print/PrintedPage.h"
#include "sheet_test_support.h"

namespace vantrel {
namespace {

using test::ExpectAt;
using test::IndexOfText;
using test::OpsOf;
using test::TableXY;
using test::TextOp;
using Kind = DrawOp::Kind;

constexpr double kCx = 6000, kCy = 6500, kR = 4350;

std::vector<DrawOp> Print(PatternDocument& doc, const std::string& comments = "Comments: Remarks") {
  ViewState view = test::SheetView(0.6);  // the zoom plays no part on paper
  RecordingCanvas canvas;
  DrawPrintedPage(canvas, doc, view, comments, {11520, 15120});
  return canvas.Ops();
}

PatternDocument Pattern(double peak = 1.0) {
  return test::SheetDoc([peak](int a) { return a == 40 ? peak : 0.5 + a / 2000.0; },
                        [](int a) { return 0.3 + a / 3000.0; });
}

TEST(PrintedPage, StartsWithLogoThenTracesInPrinterDots) {
  PatternDocument doc = Pattern();
  std::vector<DrawOp> ops = Print(doc);
  ViewState view = test::SheetView(1);

  ASSERT_EQ(ops[0].kind, Kind::Image);
  EXPECT_EQ((TwipsRect{ops[0].x, ops[0].y, ops[0].w, ops[0].h}), (TwipsRect{900, 685, 1420, 426}));
  EXPECT_EQ(ops[0].text, branding::kLogoImage);

  // Vertical trace: a dark red dot, then chords black with every fifth white.
  EXPECT_EQ(ops[1].kind, Kind::Point);
  EXPECT_EQ(ops[1].color, colors::Maroon);
  EXPECT_EQ(ops[1].width, 7);
  ExpectAt(ops[1].x, ops[1].y, TableXY(view, kCx, kCy, 0, kR * 0.3));
  for (int a = 1; a <= 360; ++a) {
    const DrawOp& l = ops[1 + static_cast<std::size_t>(a)];
    SCOPED_TRACE(a);
    EXPECT_EQ(l.color, a % 5 == 0 ? colors::White : colors::Black);
    EXPECT_EQ(l.width, 7);
    ExpectAt(l.x2, l.y2, TableXY(view, kCx, kCy, a, kR * (a == 360 ? 0.3 : 0.3 + a / 3000.0)));
  }
  // Horizontal trace: a dark red dot and 361 dark red chords.
  EXPECT_EQ(ops[362].kind, Kind::Point);
  EXPECT_EQ(ops[362].color, colors::Maroon);
  for (int a = 0; a <= 360; ++a) {
    const DrawOp& l = ops[363 + static_cast<std::size_t>(a)];
    EXPECT_EQ(l.color, colors::Maroon);
    double f = a == 40 ? 1.0 : a == 360 ? 0.5 : 0.5 + a / 2000.0;
    ExpectAt(l.x2, l.y2, TableXY(view, kCx, kCy, a, kR * f));
  }
  EXPECT_EQ(doc.HorizontalField[360], doc.HorizontalField[0]);
}

TEST(PrintedPage, RingsSpokesAxisAndCross) {
  PatternDocument doc = Pattern();
  std::vector<DrawOp> ops = Print(doc);
  ViewState view = test::SheetView(1);
  std::size_t i = 363 + 361;  // after both traces
  auto ring = [&](double r, int from, int to, int pen) {
    SCOPED_TRACE(r);
    ASSERT_EQ(ops[i].kind, Kind::Point);
    EXPECT_EQ(ops[i].width, pen);
    EXPECT_EQ(ops[i].color, colors::Navy);
    ExpectAt(ops[i].x, ops[i].y, TableXY(view, kCx, kCy, from, r));
    ++i;
    for (int a = from; a <= to; ++a, ++i) {
      ASSERT_EQ(ops[i].kind, Kind::Line);
      EXPECT_EQ(ops[i].width, pen);
      ExpectAt(ops[i].x2, ops[i].y2, TableXY(view, kCx, kCy, a, r));
    }
  };
  ring(4350, 3, 357, 5);
  for (double r : {3480, 2610, 1740}) ring(r, 5, 355, 4);
  ring(870, 10, 350, 4);
  for (double r : {3915, 3045, 2175, 1305, 435}) ring(r, 0, 360, 4);
  for (double r : {4132.5, 3697.5, 3262.5, 2827.5, 2392.5, 1957.5, 1522.5, 1087.5, 652.5, 217.5})
    ring(r, 0, 360, 1);

  for (int a = 5; a <= 355; a += 5, ++i) {
    EXPECT_EQ(ops[i].width, a % 10 == 0 ? 4 : 1);
    ExpectAt(ops[i].x, ops[i].y, TableXY(view, kCx, kCy, a, 4350));
    ExpectAt(ops[i].x2, ops[i].y2, TableXY(view, kCx, kCy, a, 2175));
  }
  for (const auto& f : {std::pair{0.97, 0.83}, {0.77, 0.63}, {0.57, 0.43}, {0.37, 0.23}, {0.17, 0.05}}) {
    EXPECT_EQ(ops[i].width, 4);
    ExpectAt(ops[i].x, ops[i].y, TableXY(view, kCx, kCy, 0, f.first * kR));
    ExpectAt(ops[i].x2, ops[i].y2, TableXY(view, kCx, kCy, 0, f.second * kR));
    ++i;
  }
  for (int a = 10; a <= 350; a += 10, ++i) {
    EXPECT_EQ(ops[i].width, 4);
    ExpectAt(ops[i].x2, ops[i].y2, TableXY(view, kCx, kCy, a, 217.5));
  }
  EXPECT_EQ(ops[i].width, 1);
  ExpectAt(ops[i].x, ops[i].y, {5900, 6500});
  ExpectAt(ops[i].x2, ops[i].y2, {6100, 6500});
  ++i;
  ExpectAt(ops[i].x, ops[i].y, {6000, 6400});
  ExpectAt(ops[i].x2, ops[i].y2, {6000, 6600});
  EXPECT_EQ(ops[i + 1].kind, Kind::Text);  // the labels follow
}

TEST(PrintedPage, PlotScaleKFromThisPrintsMaxima) {
  struct Case {
    double peak, k;
    std::vector<std::string> labels;
  } cases[] = {{1.0, 1, {"1.00", "0.80", "0.60", "0.40", "0.20"}},
               {1.2, 0.5, {"2.00", "1.60", "1.20", "0.80", "0.40"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    PatternDocument doc = Pattern(c.peak);
    std::vector<DrawOp> ops = Print(doc);
    ViewState view = test::SheetView(1);
    // The peak at azimuth 40: 1.2 lies at 0.6 R, on the ring labelled "1.20".
    ExpectAt(ops[363 + 40].x2, ops[363 + 40].y2, TableXY(view, kCx, kCy, 40, kR * c.k * c.peak));
    const double ringRadius[] = {4350, 3480, 2610, 1740, 870};
    for (std::size_t j = 0; j < 5; ++j) {
      const DrawOp& t = TextOp(ops, c.labels[j]);
      // Centred on the north axis by the label's own measured size (8 pt).
      EXPECT_NEAR(t.x, kCx - 4 * 10 * 8 / 2.0, 1e-9);
      EXPECT_NEAR(t.y, kCy - ringRadius[j] - 23 * 8 / 2.0, 1e-9);
      EXPECT_EQ(t.color, colors::Navy);
      EXPECT_FALSE(t.font.italic);
    }
  }
}

TEST(PrintedPage, TextElementsStylesAndPlaces) {
  PatternDocument doc = Pattern();
  std::vector<DrawOp> ops = Print(doc);
  ViewState view = test::SheetView(1);

  struct Case {
    std::string text;
    double x, y, size;
    bool italic;
    Color color;
  } cases[] = {
      {"N", 5950 - 60, 1845.5 - 138, 12, true, colors::Navy},
      {"Horizontal Plane Relative Field Pattern", 6560 - 39 * 115, 945.5 - 264.5, 23, true, colors::Black},
      {branding::kBannerLine, 5820 - static_cast<double>(Utf8Length(branding::kBannerLine)) * 40,
       1355.5 - 92, 8, true, colors::Maroon},
      {"City: Kestrel Bay, OR", 1000, 1700, 12, false, colors::Navy},
      {"Call: KVXR", 1000, 2000, 12, false, colors::Navy},
      {"Figure No: 4417-A", 9200, 1700, 12, false, colors::Navy},
      {"Date: 03/14/2007", 9200, 2000, 12, false, colors::Navy},
      {"Frequency: 98.7 MHz", 1000, 11600, 10, false, colors::Navy},
      {"Antenna: KFM-4DA", 1000, 11900, 10, false, colors::Navy},
      {"Orientation: 35° True", 1000, 12200, 10, false, colors::Navy},
      {"Mounting: Leg mount", 1000, 12500, 10, false, colors::Navy},
      {"Tower: Guyed", 1000, 12800, 10, false, colors::Navy},
      {"Comments: Remarks", 1000, 13300, 10, false, colors::Navy},
      {"VERTICAL", 5730, 11700, 12, false, colors::Black},
      {"HORIZONTAL", 8650, 11700, 12, false, colors::Maroon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DrawOp& t = TextOp(ops, c.text);
    EXPECT_NEAR(t.x, c.x, 1e-9);
    EXPECT_NEAR(t.y, c.y, 1e-9);
    EXPECT_DOUBLE_EQ(t.font.sizePt, c.size);
    EXPECT_EQ(t.font.italic, c.italic);
    EXPECT_FALSE(t.font.underline);
    EXPECT_TRUE(t.font.bold);
    EXPECT_EQ(t.font.face, "Arial");
    EXPECT_EQ(t.color, c.color);
  }

  // Degree labels: one blank, placed by the size of "1.00", radius 4567.5.
  for (int a : {10, 90, 180, 350}) {
    std::string text = BlankSignedText(a) + "°";
    SCOPED_TRACE(text);
    auto p = TableXY(view, kCx, kCy, a, 4567.5);
    const DrawOp& t = TextOp(ops, text);
    EXPECT_NEAR(t.x, p.first - 160 - 40, test::kSingleTolerance);
    EXPECT_NEAR(t.y, p.second - 92, test::kSingleTolerance);
  }
  EXPECT_EQ(IndexOfText(ops, " 0°"), -1);

  // The title rule, current pen 1, dark red; the legends' pen 7 lines.
  std::vector<DrawOp> rects = OpsOf(ops, Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ((std::vector<double>{rects[0].x, rects[0].y, rects[0].x2, rects[0].y2}),
            (std::vector<double>{910, 1200, 10750, 1140}));
  EXPECT_EQ(rects[0].width, 1);
  EXPECT_EQ(rects[0].color, colors::Maroon);
  auto v = static_cast<std::size_t>(IndexOfText(ops, "VERTICAL"));
  for (std::size_t d = 0; d < 5; ++d) {
    EXPECT_EQ(ops[v + 1 + d].width, 7);
    EXPECT_EQ(ops[v + 1 + d].color, colors::Black);
    EXPECT_DOUBLE_EQ(ops[v + 1 + d].x, 5650 + 300.0 * static_cast<double>(d));
    EXPECT_DOUBLE_EQ(ops[v + 1 + d].x2, 5850 + 300.0 * static_cast<double>(d));
    EXPECT_DOUBLE_EQ(ops[v + 1 + d].y, 12070);
  }
  const DrawOp& red = ops[v + 7];
  EXPECT_EQ(red.color, colors::Maroon);
  EXPECT_EQ(red.width, 7);
  EXPECT_DOUBLE_EQ(red.x, 8550);
  EXPECT_DOUBLE_EQ(red.x2, 10300);
}

TEST(PrintedPage, StatisticsRoundedToThousandths) {
  struct Case {
    const char* name;
    std::function<double(int)> h, v;
    std::vector<std::string> vertical, horizontal;
  } cases[] = {
      {"round3 halves to even",
       [](int a) { return a == 0 ? 1.0 : a == 180 ? 0.0625 : 0.70711; },
       [](int) { return 1e-9; },
       {"RMS: 0", "Maximum: 0 @ 0°", "Minimum: 0 @ 0°"},
       {"RMS: .707", "Maximum: 1 @ 0°", "Minimum: .062 @ 180°"}},
      {"a constant .70711", [](int) { return 0.70711; }, [](int a) { return a == 10 ? 1.25 : 0.2; },
       {"RMS: .21", "Maximum: 1.25 @ 10°", "Minimum: .2 @ 0°"},
       {"RMS: .707", "Maximum: .707 @ 0°", "Minimum: .707 @ 0°"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc = test::SheetDoc(c.h, c.v);
    std::vector<DrawOp> ops = Print(doc);
    const double ys[] = {12200, 12500, 12800};
    for (std::size_t i = 0; i < 3; ++i) {
      const DrawOp& v = TextOp(ops, c.vertical[i]);
      EXPECT_EQ(v.color, colors::Black);
      EXPECT_DOUBLE_EQ(v.x, 5500);
      EXPECT_DOUBLE_EQ(v.y, ys[i]);
      const DrawOp& h = TextOp(ops, c.horizontal[i]);
      EXPECT_EQ(h.color, colors::Maroon);
      EXPECT_DOUBLE_EQ(h.x, 8300);
      EXPECT_DOUBLE_EQ(h.y, ys[i]);
      EXPECT_DOUBLE_EQ(h.font.sizePt, 10);
    }
  }
  EXPECT_DOUBLE_EQ(Round3(0.0625), 0.062);
  EXPECT_DOUBLE_EQ(Round3(0.0635), 0.064);
  EXPECT_DOUBLE_EQ(Round3(0.70711), 0.707);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(PrintedComments, LineBreaking) {
  // 150 characters whose last blank before character 100 is character 90.
  std::string t150 = Repeat('a', 89) + " " + Repeat('b', 20) + " " + Repeat('c', 39);
  std::string t100 = Repeat('a', 49) + " " + Repeat('b', 50);
  std::string noBlank = Repeat('x', 120);
  std::string blankAt99 = Repeat('a', 98) + " " + Repeat('b', 30);
  std::string blankAt100 = Repeat('a', 10) + " " + Repeat('a', 88) + " " + Repeat('b', 30);
  // Characters, not bytes: 98 degree signs (2 bytes each) and a blank.
  std::string degrees;
  for (int i = 0; i < 98; ++i) degrees += "°";
  degrees += " tail";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"99 characters on one line", Repeat('a', 99), {Repeat('a', 99)}},
      {"150 broken after the blank at 90", t150, {t150.substr(0, 90), t150.substr(90)}},
      {"exactly 100 is broken like a longer text", t100, {t100.substr(0, 50), t100.substr(50)}},
      {"no blank in the first 99: broken after 99", noBlank, {Repeat('x', 99), Repeat('x', 21)}},
      {"a blank at 99 ends the first line", blankAt99, {blankAt99.substr(0, 99), blankAt99.substr(99)}},
      {"a blank at 100 does not count", blankAt100, {blankAt100.substr(0, 11), blankAt100.substr(11)}},
      {"counted in characters", degrees, {degrees.substr(0, 98 * 2 + 1), "tail"}},
      {"empty", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintedCommentLines(c.text), c.lines);
  }

  // On the page: the second line 300 below the first, never broken again.
  std::string long300 = Repeat('a', 50) + " " + Repeat('b', 249);
  PatternDocument doc = Pattern();
  std::vector<DrawOp> ops = Print(doc, long300);
  EXPECT_DOUBLE_EQ(TextOp(ops, Repeat('a', 50) + " ").y, 13300);
  EXPECT_DOUBLE_EQ(TextOp(ops, Repeat('b', 249)).y, 13600);
}

TEST(PrintedPage, SketchLastAndClipToThePrintableArea) {
  PatternDocument doc = Pattern();
  doc.HeaderFields[field::SketchApplies] = "y";
  std::vector<DrawOp> ops = Print(doc);
  EXPECT_EQ(ops.back().kind, Kind::Line);
  EXPECT_EQ(ops.back().width, 11);
  EXPECT_EQ(ops.back().color, colors::Maroon);
}

}  // namespace
}  // namespace vantrel
