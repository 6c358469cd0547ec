// The texts of the screen sheet on the recording canvas (width = chars x 10 x pt,
// height = 23 x pt): title, logo and rule, banner and link label, header and
// antenna data lines, legends, statistics, and the state carried between steps
// and between redraws.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/sheet/ScreenSheet.h"
#include "sheet_test_support.h"

namespace vantrel::testing {
namespace {

using Kind = DrawOp::Kind;

constexpr const char* kTitle = "Horizontal Plane Relative Field Pattern";

std::vector<DrawOp> Draw(PatternDocument& doc, ViewState& view, SheetControls* controls = nullptr) {
  RecordingCanvas canvas;
  SheetControls c = DrawScreen(canvas, doc, view);
  if (controls) *controls = c;
  return canvas.Ops();
}

PatternDocument Pattern() {
  return SheetDoc([](int a) { return 0.5 + a / 1000.0; }, [](int a) { return 0.25 + a / 2000.0; });
}

class SheetTexts : public ::testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Zooms, SheetTexts, ::testing::Values(0.4, 0.6, 1.0, 2.0, 2.4));

// How title, logo, rule, banner and link label sit against each other by the
// measured sizes of the texts; their places at each zoom are in the recordings.
TEST_P(SheetTexts, TitleLogoRuleBannerAndLinkLabel) {
  const double z = GetParam(), s = 1.2 * z;
  PatternDocument doc = Pattern();
  ViewState view = SheetView(z);
  SheetControls controls;
  std::vector<DrawOp> ops = Draw(doc, view, &controls);
  RecordingCanvas measure;

  const DrawOp& title = TextOp(ops, kTitle);
  measure.SetFontSize(title.font.sizePt);
  const double titleW = measure.TextWidth(kTitle), titleH = measure.TextHeight(kTitle);
  // Centred 800 right of the plot's vertical axis (the tables' short pi tilts the
  // axis by a few hundredths of a twip up there), unless that runs it off the
  // sheet near the smallest zoom: then it ends 200 x zoom inside the right edge.
  const double sheetRight = 12600 * z;
  EXPECT_NEAR(title.x, std::min(5800 * z + 800 - titleW / 2, sheetRight - 200 * z - titleW), 0.1);
  EXPECT_LE(title.x + titleW, sheetRight - 200 * z + 0.1);
  EXPECT_EQ(title.color, colors::Maroon);
  EXPECT_DOUBLE_EQ(title.font.sizePt, 22 * s);
  EXPECT_TRUE(title.font.italic);
  EXPECT_FALSE(title.font.underline);

  // The logo ends where the title begins.
  EXPECT_NEAR(controls.image1.x + controls.image1.w, title.x, 1e-6);
  EXPECT_DOUBLE_EQ(controls.image1.w, 2 * controls.image1.h);

  // The rule runs under logo and title, from just inside the logo to the title's end.
  std::vector<DrawOp> rects = OpsOf(ops, Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_GT(rects[0].x, controls.image1.x);
  EXPECT_NEAR(rects[0].x2, title.x + titleW, 1e-6);
  EXPECT_NEAR(rects[0].y, titleH + 150, 1e-6);
  EXPECT_EQ(rects[0].color, colors::Maroon);

  // The banner's top has its term in the square of the zoom, but never rises into
  // the comments box (opaque, 13330 x zoom down and 1120 x zoom high).
  const DrawOp& banner = TextOp(ops, branding::kBannerLine);
  const double designedTop = z * (14150 + 450 * z - 23 * 6 * s / 2);
  EXPECT_NEAR(banner.y, std::max(designedTop, 14450 * z), 0.1);

  // The link label follows the banner line on the same top, in the banner's size.
  measure.SetFontSize(banner.font.sizePt);
  EXPECT_NEAR(controls.label2.x, banner.x + measure.TextWidth(branding::kBannerLine), 1e-6);
  EXPECT_DOUBLE_EQ(controls.label2.y, banner.y);
  EXPECT_DOUBLE_EQ(controls.label2FontPt, banner.font.sizePt);
  EXPECT_EQ(banner.color, colors::Navy);
  EXPECT_TRUE(banner.font.italic);
  EXPECT_EQ(controls.label2Text, " Web: WWW.KESTO.EXAMPLE");
}

TEST(SheetTextsAtZoom2, BannerTopIsNotTwiceItsZoomOnePosition) {
  PatternDocument doc = Pattern();
  ViewState view = SheetView(2);
  std::vector<DrawOp> ops = Draw(doc, view);
  const double e = 23 * 6 * 2.4;
  EXPECT_NEAR(TextOp(ops, branding::kBannerLine).y, 30100 - e, 0.1);
}

TEST_P(SheetTexts, TitleBlockLegendsAndCommentsBox) {
  const double z = GetParam(), s = 1.2 * z;
  PatternDocument doc = Pattern();
  ViewState view = SheetView(z);
  SheetControls controls;
  std::vector<DrawOp> ops = Draw(doc, view, &controls);

  struct Line {
    const char* text;
    double x, y, size;
  } lines[] = {
      {"City: Kestrel Bay, OR", 400, 1000, 12},
      {"Call Sign: KVXR", 400, 1300, 12},
      {"Figure No: 4417-A", 9400, 1000, 12},
      {"Date: 03/14/2007", 9400, 1300, 12},
      {"Frequency: 98.7 MHz", 400, 11800, 10},
      {"Antenna Type: KFM-4DA", 400, 12100, 10},
      {"Antenna Orientation: 35° True", 400, 12400, 10},
      {"Antenna Mounting: Leg mount", 400, 12700, 10},
      {"Tower Type: Guyed", 400, 13000, 10},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    const DrawOp& op = TextOp(ops, l.text);
    EXPECT_NEAR(op.x, l.x * z, 1e-9);
    EXPECT_NEAR(op.y, l.y * z, 1e-9);
    EXPECT_DOUBLE_EQ(op.font.sizePt, l.size * s);
    EXPECT_EQ(op.color, colors::Navy);
    EXPECT_FALSE(op.font.italic);
  }

  EXPECT_EQ(controls.label1, (TwipsRect{400 * z, 13330 * z, 11000 * z, 1120 * z}));
  EXPECT_DOUBLE_EQ(controls.label1FontPt, 10 * s);
  EXPECT_EQ(controls.label1Text, "Comments: Remarks");

  const DrawOp& vertical = TextOp(ops, "VERTICAL");
  EXPECT_EQ(vertical.color, colors::Black);
  EXPECT_NEAR(vertical.x, 6000 * z, 1e-9);
  EXPECT_NEAR(vertical.y, 11900 * z, 1e-9);
  EXPECT_DOUBLE_EQ(vertical.font.sizePt, 12 * s);
  const DrawOp& horizontal = TextOp(ops, "HORIZONTAL");
  EXPECT_EQ(horizontal.color, colors::Red);
  EXPECT_NEAR(horizontal.x, 9500 * z, 1e-9);

  // Five black dashes, 200 x z long every 300 x z, then the red line.
  auto v = static_cast<std::size_t>(IndexOfText(ops, "VERTICAL"));
  for (std::size_t i = 0; i < 5; ++i) {
    const DrawOp& d = ops[v + 1 + i];
    SCOPED_TRACE(i);
    ASSERT_EQ(d.kind, Kind::Line);
    EXPECT_EQ(d.color, colors::Black);
    EXPECT_EQ(d.width, 2);
    EXPECT_NEAR(d.x, 5990 * z + 300 * z * static_cast<double>(i), 1e-6);
    EXPECT_NEAR(d.x2 - d.x, 200 * z, 1e-6);
    EXPECT_NEAR(d.y, 12270 * z, 1e-9);
  }
  EXPECT_EQ(ops[v + 6].kind, Kind::Text);  // "HORIZONTAL"
  const DrawOp& red = ops[v + 7];
  EXPECT_EQ(red.color, colors::Red);
  EXPECT_NEAR(red.x, 9450 * z, 1e-9);
  EXPECT_NEAR(red.x2, 11380 * z, 1e-9);
}

// A header text too long for its place ends with "…" a little before the next
// text on its line, at every zoom, and leaves its full form as a tip over it; the
// texts that fit are drawn whole and leave no tip.
TEST_P(SheetTexts, TooLongHeaderTextsEndBeforeTheNextTextWithATip) {
  const double z = GetParam(), s = 1.2 * z;
  PatternDocument doc = Pattern();
  doc.HeaderFields[field::AntennaType] = "Hand-made eight-bay circularly polarised " + std::string(60, 'x');
  doc.HeaderFields[field::FigureNumber] = std::string(40, '7');
  ViewState view = SheetView(z);
  SheetControls controls;
  std::vector<DrawOp> ops = Draw(doc, view, &controls);

  struct Long {
    std::string full;
    double right;  // where the next text begins, less the gap
  } texts[] = {{"Figure No: " + doc.HeaderFields[field::FigureNumber], (12600 - 100) * z},
               {"Antenna Type: " + doc.HeaderFields[field::AntennaType], (5990 - 100) * z}};
  ASSERT_EQ(controls.tips.size(), 2u);
  RecordingCanvas measure;
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(texts[i].full);
    const SheetTip& tip = controls.tips[i];
    EXPECT_EQ(tip.text, texts[i].full);
    const std::ptrdiff_t at =
        std::find_if(
            ops.begin(), ops.end(),
            [&](const DrawOp& op) { return op.kind == Kind::Text && op.x == tip.at.x && op.y == tip.at.y; }) -
        ops.begin();
    ASSERT_LT(at, static_cast<std::ptrdiff_t>(ops.size()));
    const DrawOp& op = ops[static_cast<std::size_t>(at)];
    EXPECT_EQ(op.text.substr(op.text.size() - 3), "…");
    EXPECT_EQ(texts[i].full.rfind(op.text.substr(0, op.text.size() - 3), 0), 0u);
    measure.SetFontSize(op.font.sizePt);
    EXPECT_LE(op.x + measure.TextWidth(op.text), texts[i].right + 1e-9);
    EXPECT_DOUBLE_EQ(tip.at.w, measure.TextWidth(op.text));
  }
  // The others are whole, in their places.
  EXPECT_NEAR(TextOp(ops, "City: Kestrel Bay, OR").x, 400 * z, 1e-9);
  EXPECT_DOUBLE_EQ(TextOp(ops, "Tower Type: Guyed").font.sizePt, 10 * s);
}

TEST(SheetStatistics, TextsColoursAndPlaces) {
  struct Case {
    const char* name;
    std::function<double(int)> h, v;
    std::vector<std::string> vertical, horizontal;
  } cases[] = {
      {"maximum .985 at 123",
       [](int a) { return a == 123   ? 0.9854
                          : a == 300 ? 0.0625
                                     : 0.5; },
       [](int) { return 1.0; },
       {"RMS: 1.000", "Maximum: 1 @ 0°", "Minimum: 1 @ 0°"},
       {"RMS: 0.501", "Maximum: .985 @ 123°", "Minimum: .062 @ 300°"}},
      {"a .PAT vertical of 1e-9",
       [](int a) { return a == 7   ? 0.0015
                          : a == 0 ? 0.0007
                                   : 0.0005; },
       [](int) { return 1e-9; },
       {"RMS: 0.000", "Maximum: 0 @ 0°", "Minimum: 0 @ 0°"},
       {"RMS: 0.001", "Maximum: .002 @ 7°", "Minimum: 0 @ 1°"}},
      {"a value above 1",
       [](int a) { return a == 200 ? 1.25 : 1.0; },
       [](int) { return 0.0; },
       {"RMS: 0.000", "Maximum: 0 @ 0°", "Minimum: 0 @ 0°"},
       {"RMS: 1.001", "Maximum: 1.25 @ 200°", "Minimum: 1 @ 0°"}},
  };
  const double z = 1, s = 1.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc = SheetDoc(c.h, c.v);
    ViewState view = SheetView(z);
    std::vector<DrawOp> ops = Draw(doc, view);
    const double tops[] = {12400, 12700, 13000};
    for (std::size_t i = 0; i < 3; ++i) {
      const DrawOp& v = TextOp(ops, c.vertical[i]);
      EXPECT_EQ(v.color, colors::Black);
      EXPECT_NEAR(v.x, 5500 * z, 1e-9);
      EXPECT_NEAR(v.y, tops[i] * z, 1e-9);
      EXPECT_DOUBLE_EQ(v.font.sizePt, 10 * s);
      const DrawOp& h = TextOp(ops, c.horizontal[i]);
      EXPECT_EQ(h.color, colors::Red);
      EXPECT_NEAR(h.x, 9000 * z, 1e-9);
      EXPECT_NEAR(h.y, tops[i] * z, 1e-9);
      // Vertical first, then horizontal.
      EXPECT_LT(IndexOfText(ops, c.vertical[i]), IndexOfText(ops, c.horizontal[0]));
    }
  }
}

TEST(SheetState, CarriedFromStepToStepAndFromOneRedrawToTheNext) {
  PatternDocument doc = Pattern();
  ViewState view = SheetView(0.6);
  RecordingCanvas canvas;  // a new surface: black
  DrawScreen(canvas, doc, view);
  ASSERT_EQ(canvas.Ops()[0].kind, Kind::Point);
  EXPECT_EQ(canvas.Ops()[0].color, colors::Black);
  // Left red, pen 2, font 10 x s, italic off.
  EXPECT_EQ(canvas.State().foreColor, colors::Red);
  EXPECT_EQ(canvas.State().drawWidth, 2);
  EXPECT_DOUBLE_EQ(canvas.State().font.sizePt, 10 * 1.2 * 0.6);
  EXPECT_FALSE(canvas.State().font.italic);

  canvas.Clear();
  DrawScreen(canvas, doc, view);
  EXPECT_EQ(canvas.Ops()[0].color, colors::Red);  // the next redraw's first dot
  // The ring labels come after the traces and are upright: the redraw before
  // switched italic off again.
  const DrawOp& top = TextOp(canvas.Ops(), "1.00");
  EXPECT_FALSE(top.font.italic);
  EXPECT_GT(IndexOfText(canvas.Ops(), "1.00"), 722);
}

TEST(SheetRedraw, WritesClosingCopiesBeforeDrawing) {
  PatternDocument doc = Pattern();
  doc.HorizontalField[360] = 7;
  doc.VerticalField[360] = 7;
  doc.VerticalDb[0] = "-6.021";
  ViewState view = SheetView(1);
  std::vector<DrawOp> ops = Draw(doc, view);
  EXPECT_EQ(doc.HorizontalField[360], doc.HorizontalField[0]);
  EXPECT_EQ(doc.VerticalField[360], doc.VerticalField[0]);
  EXPECT_EQ(doc.VerticalDb[360], "-6.021");
  // The closing chord of each trace returns to its start.
  EXPECT_NEAR(ops[360].x2, ops[0].x, 0.05);
  EXPECT_NEAR(ops[722].y2, ops[361].y, 0.05);
}

TEST(SheetRedraw, FillsTheTablesWhenTheyAreEmpty) {
  PatternDocument doc = Pattern();
  ViewState empty;
  empty.ZoomFactor = 1;
  ViewState filled = SheetView(1);
  std::vector<DrawOp> a = Draw(doc, empty), b = Draw(doc, filled);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(empty.SineTable, filled.SineTable);
  EXPECT_EQ(a[100].x2, b[100].x2);
}

TEST(SheetControlsRender, CommentsWrapInTheBoxLinkAndLogo) {
  PatternDocument doc = Pattern();
  doc.HeaderFields[field::Comments] =
      "Directional protection toward 215° True with a long remark that runs on and on so that "
      "the comments box must wrap it over more than one line at every zoom of the sheet";
  const double z = 0.6, s = 0.72;
  ViewState view = SheetView(z);
  RecordingCanvas canvas;
  SheetControls controls = DrawScreen(canvas, doc, view);
  CanvasState before = canvas.State();
  canvas.Clear();
  DrawSheetControls(canvas, controls);
  const auto& ops = canvas.Ops();

  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops[0].kind, Kind::Fill);
  EXPECT_EQ(ops[0].color, colors::White);
  EXPECT_DOUBLE_EQ(ops[0].w, 11000 * z);

  std::vector<DrawOp> texts = OpsOf(ops, Kind::Text);
  ASSERT_GE(texts.size(), 3u);  // at least two comment lines and the link
  std::string joined;
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    const DrawOp& t = texts[i];
    SCOPED_TRACE(t.text);
    EXPECT_NEAR(t.x, 400 * z, 1e-9);
    EXPECT_NEAR(t.y, 13330 * z + static_cast<double>(i) * 23 * 10 * s, 1e-6);
    EXPECT_LE(static_cast<double>(Utf8Length(t.text)) * 10 * 10 * s, 11000 * z);
    EXPECT_EQ(t.color, colors::Navy);
    EXPECT_DOUBLE_EQ(t.font.sizePt, 10 * s);
    joined += (i ? " " : "") + t.text;
  }
  EXPECT_EQ(joined, controls.label1Text);

  const DrawOp& link = texts.back();
  EXPECT_EQ(link.text, " Web: WWW.KESTO.EXAMPLE");
  EXPECT_EQ(link.color, colors::LinkBlue);
  EXPECT_TRUE(link.font.underline);
  EXPECT_TRUE(link.font.italic);
  EXPECT_DOUBLE_EQ(link.x, controls.label2.x);

  const DrawOp& logo = ops.back();
  EXPECT_EQ(logo.kind, Kind::Image);
  EXPECT_EQ(logo.text, branding::kLogoImage);
  EXPECT_EQ((TwipsRect{logo.x, logo.y, logo.w, logo.h}), controls.image1);

  // The surface's own state is untouched.
  EXPECT_EQ(canvas.State().foreColor, before.foreColor);
  EXPECT_EQ(canvas.State().font, before.font);
}

}  // namespace
}  // namespace vantrel::testing
