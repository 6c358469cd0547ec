// The printed page on the recording canvas (width = chars x 10 x pt, height =
// 23 x pt): plot scale k, which header field each text shows, statistics rounded
// to thousandths, the comments line breaking and the sketch drawn last. Every
// place, pen and colour of the examples' pages is pinned by the drawing
// recordings (test_drawing_recordings.cpp).
#include <gtest/gtest.h>

#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/print/PrintedPage.h"
#include "sheet_test_support.h"

namespace vantrel::testing {
namespace {

using Kind = DrawOp::Kind;

constexpr double kCx = 6000, kCy = 6500;

std::vector<DrawOp> Print(PatternDocument& doc, const std::string& comments = "Comments: Remarks") {
  ViewState view = SheetView(0.6);  // the zoom plays no part on paper
  RecordingCanvas canvas;
  DrawPaper(canvas, doc, view, comments);
  return canvas.Ops();
}

PatternDocument Pattern(double peak = 1.0) {
  return SheetDoc([peak](int a) { return a == 40 ? peak : 0.5 + a / 2000.0; },
                  [](int a) { return 0.3 + a / 3000.0; });
}

// k comes from this print's own maxima: a value read against the ring labels
// reads right at either scale.
TEST(PrintedPage, PlotScaleKFromThisPrintsMaxima) {
  struct Case {
    double peak;
    const char* peakLabel;  // the ring the peak at azimuth 40 lies on
    std::vector<std::string> labels;
  } cases[] = {{1.0, "1.00", {"1.00", "0.80", "0.60", "0.40", "0.20"}},
               {1.2, "1.20", {"2.00", "1.60", "1.20", "0.80", "0.40"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    PatternDocument doc = Pattern(c.peak);
    doc.HorizontalField[360] = 7;
    std::vector<DrawOp> ops = Print(doc);
    EXPECT_EQ(doc.HorizontalField[360], doc.HorizontalField[0]);  // closing copies first

    std::vector<std::string> labels;
    for (const DrawOp& t : OpsOf(ops, Kind::Text))
      if (t.font.sizePt == 8 && t.text.size() == 4 && t.text[1] == '.') labels.push_back(t.text);
    EXPECT_EQ(labels, c.labels);

    // Ring labels are centred on their ring, straight above the centre.
    const DrawOp& label = TextOp(ops, c.peakLabel);
    const double ringRadius = kCy - (label.y + 23 * 8 / 2.0);
    const DrawOp& peak = ops[363 + 40];  // after the logo, the vertical trace and the dot
    EXPECT_NEAR(Distance(kCx, kCy, peak.x2, peak.y2), ringRadius, kSingleTolerance);
  }
}

TEST(PrintedPage, TextElementsStylesAndPlaces) {
  PatternDocument doc = Pattern();
  std::vector<DrawOp> ops = Print(doc);

  struct Case {
    std::string text;
    double x, y, size;
    bool italic;
    Color color;
  } cases[] = {
      {"N", 5950 - 60, 1845.5 - 138, 12, true, colors::Navy},
      {"Horizontal Plane Relative Field Pattern", 6560 - 39 * 115, 945.5 - 264.5, 23, true, colors::Black},
      {branding::kBannerLine, 5820 - static_cast<double>(Utf8Length(branding::kBannerLine)) * 40, 1355.5 - 92,
       8, true, colors::Maroon},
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

  EXPECT_EQ(IndexOfText(ops, " 0°"), -1);  // no degree label at north
}

TEST(PrintedPage, StatisticsRoundedToThousandths) {
  struct Case {
    const char* name;
    std::function<double(int)> h, v;
    std::vector<std::string> vertical, horizontal;
  } cases[] = {
      {"round3 halves to even",
       [](int a) { return a == 0     ? 1.0
                          : a == 180 ? 0.0625
                                     : 0.70711; },
       [](int) { return 1e-9; },
       {"RMS: 0", "Maximum: 0 @ 0°", "Minimum: 0 @ 0°"},
       {"RMS: .707", "Maximum: 1 @ 0°", "Minimum: .062 @ 180°"}},
      {"a constant .70711",
       [](int) { return 0.70711; },
       [](int a) { return a == 10 ? 1.25 : 0.2; },
       {"RMS: .21", "Maximum: 1.25 @ 10°", "Minimum: .2 @ 0°"},
       {"RMS: .707", "Maximum: .707 @ 0°", "Minimum: .707 @ 0°"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc = SheetDoc(c.h, c.v);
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

  // On the page: the second line 300 below the first; a line wider than the page
  // holds (to the title rule's end) wraps as the screen's box does, 300 apart.
  // Nine words of nine letters fill 89 of the 97.5 characters a line holds here.
  auto words = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + Repeat('b', 9);
    return out;
  };
  const std::string first = "Comments: " + Repeat('a', 80) + " ";
  const std::string long300 = Repeat('a', 50) + " " + Repeat('b', 249);
  struct PageCase {
    std::string text;
    std::vector<std::string> lines;
  } pages[] = {
      {"Comments: Remarks", {"Comments: Remarks"}},
      {first + words(15), {first, words(9), words(6)}},
      {long300, {Repeat('a', 50) + " "}},
  };
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.text);
    PatternDocument doc = Pattern();
    RecordingCanvas canvas;
    ViewState view = SheetView(0.6);
    DrawPaper(canvas, doc, view, c.text);
    std::vector<std::string> drawn;
    for (const DrawOp& op : canvas.Ops())
      if (op.kind == Kind::Text && op.y >= 13300) {
        EXPECT_DOUBLE_EQ(op.x, 1000);
        EXPECT_DOUBLE_EQ(op.y, 13300 + 300 * static_cast<double>(drawn.size()));
        canvas.SetFontSize(op.font.sizePt);
        EXPECT_LE(canvas.TextWidth(op.text), 9750) << op.text;
        drawn.push_back(op.text);
      }
    if (c.text == long300) {
      // The one long word is broken between characters, none lost.
      std::string rest;
      for (std::size_t i = 1; i < drawn.size(); ++i) rest += drawn[i];
      EXPECT_EQ(drawn.front(), c.lines.front());
      EXPECT_EQ(rest, Repeat('b', 249));
      EXPECT_GT(drawn.size(), 2u);
    } else {
      EXPECT_EQ(drawn, c.lines);
    }
  }
}

// A header text too long for its place is cut short with "…" before the next
// text on its line; the texts that fit stay whole.
TEST(PrintedPage, TooLongHeaderTextsEndBeforeTheNextText) {
  PatternDocument doc = Pattern();
  doc.HeaderFields[field::AntennaType] = "Hand-made " + Repeat('x', 120);
  doc.HeaderFields[field::City] = "Town";
  std::vector<DrawOp> ops = Print(doc);
  RecordingCanvas measure;
  int antennaLines = 0;
  for (const DrawOp& op : ops) {
    if (op.kind != Kind::Text || op.text.rfind("Antenna: ", 0) != 0) continue;
    ++antennaLines;
    EXPECT_EQ(op.text.substr(op.text.size() - 3), "…");
    EXPECT_DOUBLE_EQ(op.x, 1000);
    measure.SetFontSize(op.font.sizePt);
    // As long as the room before the legend lets it be: one character more would not fit.
    EXPECT_LE(op.x + measure.TextWidth(op.text), 5650 - 100);
    EXPECT_GT(op.x + measure.TextWidth(op.text + "x"), 5650 - 100);
  }
  EXPECT_EQ(antennaLines, 1);
  EXPECT_DOUBLE_EQ(TextOp(ops, "City: Town").y, 1700);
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
}  // namespace vantrel::testing
