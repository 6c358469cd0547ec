// The SVG canvas and the pictures' path data: what reaches the file is well-formed
// whatever the texts hold, and the outlines read from path data are the ones meant.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/canvas/BrandPictures.h"
#include "core/canvas/Picture.h"
#include "core/canvas/SvgCanvas.h"

namespace vantrel {
namespace {

// Two rules meet in this table. Characters that decode but that XML forbids vanish without trace,
// while bytes that are not valid UTF-8 turn into U+FFFD, so the output stays valid UTF-8 either
// way.
TEST(XmlEscaped, EscapesMarkupAndLeavesOutWhatXmlCannotHold) {
  struct Case {
    const char* name;
    // The input is a std::string because one case holds a NUL: built with its length of 11, it
    // keeps the final "e" that a C string would lose.
    std::string in, out;
  } cases[] = {
      {"markup", "<a href=\"x\">&'</a>", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;"},
      {"controls but tab and line ends", std::string("a\x01\x1f\tb\nc\rd\0e", 11), "a\tb\nc\rde"},
      {"non-characters U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
      {"other characters kept", "180\xC2\xB0 \xE2\x80\x94 \xF0\x9F\x93\xA1",
       "180\xC2\xB0 \xE2\x80\x94 \xF0\x9F\x93\xA1"},
      {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
      {"a cut sequence at the end", "a\xE2\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an overlong encoding of <", "\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Bad sequences are replaced byte by byte, not as a whole: the cut E2 80 gives two U+FFFD and
  // the four bytes beyond U+10FFFF give four.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlEscaped(c.in), c.out);
  }
}

// Shows only where each segment ends; control points are left out, so a wrong curve with the right
// end would pass here. Each segment adds a space after itself, hence the trailing space in the
// expected strings.
std::string Describe(const std::vector<PathSegment>& path) {
  std::string s;
  auto n = [](double v) {
    // Rounding a tiny negative such as -0.004 gives -0, which would print with its sign; the
    // comparison with 0 swaps it for a plain zero.
    const double r = std::round(v * 100) / 100;
    // std::to_string writes six decimals, so there is a point to stop the stripping: "8.500000"
    // becomes "8.5", and "20.000000" becomes "20" without losing the zero of 20.
    std::string t = std::to_string(r == 0 ? 0.0 : r);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
  };
  for (const PathSegment& p : path) {
    switch (p.kind) {
      case PathSegment::Kind::Move: s += "M" + n(p.x) + "," + n(p.y) + " "; break;
      case PathSegment::Kind::Line: s += "L" + n(p.x) + "," + n(p.y) + " "; break;
      case PathSegment::Kind::Cubic: s += "C" + n(p.x) + "," + n(p.y) + " "; break;
      case PathSegment::Kind::Close: s += "Z "; break;
    }
  }
  return s;
}

// In "1.5.6" the second point starts a new number, and in "1 1-3.1" each arc flag is a single
// digit. Arcs become cubics of at most a quarter turn, so a half circle gives two and the arc of
// about 297 degrees four. Radius 1 cannot span ends 10 apart and grows to 5, putting the middle at
// 5,-5.
TEST(PathData, ReadsAbsoluteAndRelativeCommandsAsPathDataWritesThem) {
  struct Case {
    const char* name;
    const char* d;
    const char* segments;  // each segment's end point
  } cases[] = {
      {"absolute lines, pairs after M are lines", "M26 92 L40 26 54 92", "M26,92 L40,26 L54,92 "},
      {"relative h, v and l", "M2.5 5.5h6l2 2v2H6.5z", "M2.5,5.5 L8.5,5.5 L10.5,7.5 L10.5,9.5 L6.5,9.5 Z "},
      {"numbers that run together", "M12 12c-3-1-6.5-4.5-4-7.5 2-2.2 5-1 5.5 1.5.6 2.8-.4 5-1.5 6z",
       "M12,12 C8,4.5 C13.5,6 C12,12 Z "},
      {"several subpaths", "M30 74 L50 74 M33 58 L47 58", "M30,74 L50,74 M33,58 L47,58 "},
      {"a half circle as two quarter pieces", "M0 10 A10 10 0 0 1 20 10", "M0,10 C10,0 C20,10 "},
      {"arc flags against the next number", "M20.2 13.5a8.4 8.4 0 1 1-3.1-8.2",
       "M20.2,13.5 C12.68,20.3 C4.09,14.9 C6.96,5.18 C17.1,5.3 "},
      {"radii too small for the ends grow", "M0 0 A1 1 0 0 1 10 0", "M0,0 C5,-5 C10,0 "},
      {"bad data ends the path", "M1 1 L2 x L3 3", "M1,1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ParsePathData(c.d)), c.segments);
  }
  // A translated path: every point moves, control points too.
  const auto moved = ParsePathData("M0 0 C1 2 3 4 5 6", 10, 20);
  ASSERT_EQ(moved.size(), 2U);
  // The offset of 10,20 is added to the points as written: 1 + 10, 4 + 20 and 6 + 20.
  EXPECT_EQ(moved[1].x1, 11);
  EXPECT_EQ(moved[1].y2, 24);
  EXPECT_EQ(moved[1].y, 26);
}

// Both paths belong to the circle round 40,20 with radius 14: the arc's ends lie 9.9 across and
// 9.9 up or down from that centre, and the root of 2 x 9.9 squared is 14.0007.
TEST(PathData, ArcPiecesStayOnTheCircle) {
  for (const auto& path : {ParsePathData("M49.9 10.1 A14 14 0 0 1 49.9 29.9"), CirclePath(40, 20, 14)}) {
    ASSERT_GE(path.size(), 2U);
    // Holds the end of the segment before, which is where the next cubic starts. It is updated
    // after the Move too, or the first piece would be measured from 0,0.
    double x = 0, y = 0;
    for (const PathSegment& s : path) {
      if (s.kind == PathSegment::Kind::Cubic) {
        // The piece's middle and end lie on the circle.
        const double mx = (x + 3 * s.x1 + 3 * s.x2 + s.x) / 8, my = (y + 3 * s.y1 + 3 * s.y2 + s.y) / 8;
        // Halfway along, a cubic is its four points weighted 1, 3, 3, 1 over 8. The tolerance is
        // there because cubics only approximate a circle.
        EXPECT_NEAR(std::hypot(mx - 40, my - 20), 14, 0.01);
        EXPECT_NEAR(std::hypot(s.x - 40, s.y - 20), 14, 0.01);
      }
      x = s.x;
      y = s.y;
    }
  }
}

// Made-up metrics that depend on nothing but point size and byte count, so the expected figures
// below can be worked out by hand and do not vary with the installed fonts.
class FixedMeasurer : public TextMeasurer {
 public:
  Twips Width(const FontSpec& font, std::string_view utf8) override {
    return 7.0 * font.sizePt * utf8.size();
  }
  Twips Height(const FontSpec& font) override { return 23 * font.sizePt; }
  Twips Ascent(const FontSpec& font) override { return 18 * font.sizePt; }
};

std::size_t Count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after each match, and "<g" counts a group with or without
  // attributes.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(SvgCanvas, WritesTheCanvasOperationsAsShapesAndTexts) {
  FixedMeasurer measurer;
  SvgPage page;
  page.widthPx = 100;
  page.heightPx = 50;
  page.dpi = 96;
  // One pixel is 15 twips, so the page measures 1500 x 750 twips and a pen one pixel wide is
  // written as 15.
  page.pixelsPerTwip = 96.0 / 1440;
  page.title = "A & <b>";
  page.background = colors::White;
  SvgCanvas canvas(page, measurer);
  // Connected lines in one pen make one path; a new colour starts another.
  canvas.Line(0, 0, 100, 0);
  canvas.LineTo(100, 100);
  // The colour holds for this line alone: the text and the point that follow are expected in
  // black.
  canvas.LineTo(0, 100, colors::Red);
  canvas.SetFontSize(10);
  canvas.SetFontItalic(true);
  canvas.SetFontUnderline(true);
  EXPECT_EQ(canvas.TextWidth("abc"), 210);
  EXPECT_EQ(canvas.TextHeight("abc"), 230);
  canvas.SetClip(TwipsRect{0, 0, 500, 500});
  canvas.Text(15, 30, "x\x01<y>");
  // The point at 5,5 lies outside this clip, yet its circle is expected in the file: clipping is
  // left to the clipPath elements, one for each of the two rectangles set.
  canvas.SetClip(TwipsRect{10, 10, 20, 20});
  canvas.Point(5, 5);
  canvas.SetClip(std::nullopt);
  // Far outside the page: cut to the page's surroundings; infinite: left out.
  canvas.Line(0, 10, 1e12, 10);
  canvas.Line(0, 0, INFINITY, 0);
  canvas.Image({0, 0, 200, 100}, "logo");
  canvas.Image({0, 0, 200, 100}, "no such picture");
  const std::string svg = canvas.Finish();

  EXPECT_NE(svg.find("viewBox=\"0 0 100 50\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"26.458mm\" height=\"13.229mm\""), std::string::npos) << "floored, not rounded";
  EXPECT_NE(svg.find("<title>A &amp; &lt;b&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M0 0 L100 0 L100 100\" stroke=\"#000000\" stroke-width=\"15\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path d=\"M100 100 L0 100\" stroke=\"#ff0000\""), std::string::npos);
  // The baseline lies the ascent below the top; a p point font is 20 p twips high.
  EXPECT_NE(svg.find("<text x=\"15\" y=\"210\" font-family=\"Arial\" font-size=\"200\" font-weight=\"700\" "
                     "font-style=\"italic\" text-decoration=\"underline\" fill=\"#000000\" "
                     "xml:space=\"preserve\">x&lt;y&gt;</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<circle cx=\"5\" cy=\"5\" r=\"7.5\" fill=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<clipPath"), 2U);
  EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>")) << "every group is closed";
  EXPECT_NE(svg.find("L3500 10"), std::string::npos) << "cut 2000 twips beyond the page";
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(Count(svg, "<g transform=\"matrix(1 0 0 1 0 0)\">"), 1U) << "the logo, stretched into its box";
  EXPECT_EQ(Count(svg, ">KESTO</text>"), 1U);
  EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
}

// Coordinates are the decimal value of the double rounded to two places, also where
// the value times 100 lands on or next to a half.
TEST(SvgCanvas, WritesCoordinatesRoundedToHundredthsOfTheExactValue) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},     {-0.004, "0"},   {-0.005, "-0.01"},  {0.125, "0.12"},   {0.135, "0.14"},
      {1.005, "1"}, {2.675, "2.67"}, {10.1, "10.1"},     {10.199, "10.2"},  {-1234.5, "-1234.5"},
      {0.3, "0.3"}, {7.777, "7.78"}, {1439.999, "1440"}, {-0.015, "-0.01"}, {99.995, "100"},
  };
  for (const auto& c : cases) {
    FixedMeasurer measurer;
    SvgPage page;
    SvgCanvas canvas(page, measurer);
    canvas.Line(c.x, 0, c.x, 10);
    const std::string svg = canvas.Finish();
    const std::string x = c.text;
    EXPECT_NE(svg.find("d=\"M" + x + " 0 L" + x + " 10\""), std::string::npos) << c.x << "\n" << svg;
  }
}

TEST(BrandPictures, EveryPictureHasItsShapes) {
  EXPECT_EQ(NamedPicture("logo"), &LogoPicture());
  EXPECT_EQ(NamedPicture("Logo"), nullptr);
  for (const char* name :
       {"open", "zoom-out", "zoom-in", "power-cursor", "rotate", "scale", "list", "print", "refresh"}) {
    SCOPED_TRACE(name);
    const Picture* icon = ToolbarIconPicture(name);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 24);
    for (const PictureItem& item : icon->items) {
      EXPECT_FALSE(item.path.empty()) << "path data that did not read";
      const TwipsRect box = PathBounds(item.path);
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 24 && box.y + box.h <= 24);
    }
  }
  EXPECT_EQ(ToolbarIconPicture("vantrel"), nullptr);
  for (const Picture* p : {&LogoPicture(), &AssociationPicture(), &ProgramIconPicture()})
    for (const PictureItem& item : p->items) EXPECT_TRUE(item.IsText() || !item.path.empty());
}

}  // namespace
}  // namespace vantrel
