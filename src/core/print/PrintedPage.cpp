#include "core/print/PrintedPage.h"

#include <algorithm>

#include "core/canvas/TextWrap.h"
#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"
#include "core/sheet/PolarPlot.h"
#include "core/sheet/SheetGeometry.h"
#include "core/sheet/TowerSketch.h"

namespace vantrel {
namespace {

// The plot on paper: centre and full-scale radius (0.87 x 5000) in page twips.
constexpr double kCx = 6000, kCy = 6500;
constexpr double kR = 4350;

void SetFont(Canvas& canvas, double pt, bool italic) {
  canvas.SetFontSize(pt);
  canvas.SetFontItalic(italic);
  canvas.SetFontUnderline(false);
}

// Centred on (x, y) by the measured size of the text itself.
void TextCentredOn(Canvas& canvas, double x, double y, const std::string& text) {
  canvas.Text(x - canvas.TextWidth(text) / 2, y - canvas.TextHeight(text) / 2, text);
}

// The paper's grid: fixed radii in page twips, pens in printer dots, ring labels
// centred on the north axis by their own size.
PolarGridStyle PrintedGridStyle() {
  PolarGridStyle st;
  st.cx = kCx;
  st.cy = kCy;
  st.scale = 1;
  st.rings = {{5, 3, 357, {4350}, true},  // open round the "1.00" label
              {4, 5, 355, {3480, 2610, 1740}, true},
              {4, 10, 350, {870}, true},
              {4, 0, 360, {3915, 3045, 2175, 1305, 435}},
              {1, 0, 360, {4132.5, 3697.5, 3262.5, 2827.5, 2392.5, 1957.5, 1522.5, 1087.5, 652.5, 217.5}}};
  st.ringStartsWithDot = true;
  st.outerSpokeFrom = 4350;
  st.outerSpokeTo = 2175;
  st.tenDegreePen = 4;
  st.fiveDegreePen = 1;
  st.axisRadius = kR;
  st.axisPen = 4;
  st.innerSpokeFrom = 2175;
  st.innerSpokeTo = 217.5;
  st.innerSpokePen = 4;

  st.labelsFirst = false;
  st.labelFontsComplete = true;
  st.ringLabelPt = 8;
  st.degreeLabelPt = 8;
  st.degreeLabelRadius = 4567.5;
  st.degreeLabelShift = 40;
  st.degreeLabelPointsSingle = true;
  st.northPt = 12;
  st.northX = 5950;
  st.northY = 1845.5;
  st.northCentredOnY = true;
  return st;
}

std::string StatisticLine(const char* label, double value, int azimuth) {
  return label + BlankSignedText(Round3(value)) + " @" + BlankSignedText(azimuth) + "°";
}

void StatisticsLines(Canvas& canvas, double x, const PatternStatistics& st) {
  canvas.Text(x, 12200, "RMS:" + BlankSignedText(Round3(st.rms)));
  canvas.Text(x, 12500, StatisticLine("Maximum:", st.maximum, st.maximumAzimuth));
  canvas.Text(x, 12800, StatisticLine("Minimum:", st.minimum, st.minimumAzimuth));
}

// Byte offset of the character that follows the first `count` characters.
std::size_t OffsetOfChar(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  while (i < s.size() && count > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --count;
  }
  return i;
}

}  // namespace

double Round3(double x) { return static_cast<double>(RoundHalfEven(x * 1000)) / 1000; }

std::vector<std::string> PrintedCommentLines(std::string_view comments) {
  if (Utf8Length(comments) < 100) return {std::string(comments)};
  // p = the last blank among characters 1..99 (1-based); without one, a hard break
  // after character 99.
  std::size_t p = 99;
  for (std::size_t k = 99; k >= 1; --k) {
    std::size_t at = OffsetOfChar(comments, k - 1);
    if (comments[at] == ' ') {
      p = k;
      break;
    }
  }
  std::size_t cut = OffsetOfChar(comments, p);
  return {std::string(comments.substr(0, cut)), std::string(comments.substr(cut))};
}

namespace {

// The logo, then the printer font and the dark red pen 7 the traces start with.
void DrawLogoAndSetPen(Canvas& canvas) {
  canvas.Image({900, 685, 1420, 426}, branding::kLogoImage);
  canvas.SetFontFace("Arial");
  canvas.SetFontBold(true);
  canvas.SetForeColor(colors::Maroon);
  canvas.SetDrawWidth(7);
}

void DrawSheetTitle(Canvas& canvas) {
  SetFont(canvas, 23, true);
  canvas.SetForeColor(colors::Black);
  TextCentredOn(canvas, 6560, 945.5, kSheetTitle);
}

void DrawTitleRuleAndBanner(Canvas& canvas) {
  canvas.Rectangle(910, 1200, 10750, 1140, colors::Maroon);
  SetFont(canvas, 8, true);
  canvas.SetForeColor(colors::Maroon);
  TextCentredOn(canvas, 5820, 1355.5, branding::kBannerLine);
}

// Room left between a text and the next one on its line.
constexpr double kGap = 100;

// `text` at (x, y), shortened with "…" when it would reach `right`.
void FittedText(Canvas& canvas, double x, double y, double right, const std::string& text) {
  canvas.Text(x, y, FitText(canvas, text, right - x));
}

// The right edge of what the page holds: the printable area, or the title rule's
// end where the printer has not said.
double PageRight(const PrintedPageInfo& info) {
  return info.printableWidth > 0 ? info.printableWidth : 10750;
}

// Each text ends before the next one on its line: the left column before the
// right one, the right one before the page's edge, the antenna lines before the
// legend and the statistics.
void DrawHeaderAndAntennaLines(Canvas& canvas, const PatternDocument& doc, const PrintedPageInfo& info) {
  const auto& hf = doc.HeaderFields;
  const double rightColumn = 9200 - kGap, pageEdge = PageRight(info) - kGap;
  const double legend = 5650 - kGap, statisticsColumn = 5500 - kGap;
  canvas.SetForeColor(colors::Navy);
  SetFont(canvas, 12, false);
  FittedText(canvas, 1000, 1700, rightColumn, "City: " + hf[field::City]);
  FittedText(canvas, 1000, 2000, rightColumn, "Call: " + hf[field::CallSign]);
  FittedText(canvas, 9200, 1700, pageEdge, "Figure No: " + hf[field::FigureNumber]);
  FittedText(canvas, 9200, 2000, pageEdge, "Date: " + hf[field::Date]);
  SetFont(canvas, 10, false);
  FittedText(canvas, 1000, 11600, legend, "Frequency: " + hf[field::Frequency] + " MHz");
  FittedText(canvas, 1000, 11900, legend, "Antenna: " + hf[field::AntennaType]);
  FittedText(canvas, 1000, 12200, statisticsColumn, "Orientation: " + hf[field::Orientation] + "°" + " True");
  FittedText(canvas, 1000, 12500, statisticsColumn, "Mounting: " + hf[field::Mounting]);
  FittedText(canvas, 1000, 12800, statisticsColumn, "Tower: " + hf[field::TowerType]);
}

// 300 apart, in the font and colour of the antenna lines: the two lines of the
// comments' first break, each wrapped at words where it is wider than the page
// holds (up to the title rule's end).
void DrawCommentLines(Canvas& canvas, std::string_view comments, const PrintedPageInfo& info) {
  const double width = std::min(10750.0, PageRight(info)) - 1000;
  double y = 13300;
  for (const std::string& designed : PrintedCommentLines(comments)) {
    const std::vector<std::string> lines = canvas.TextWidth(designed) <= width
                                               ? std::vector<std::string>{designed}
                                               : WrapText(canvas, designed, width);
    for (const std::string& line : lines) {
      canvas.Text(1000, y, line);
      y += 300;
    }
  }
}

// Five black dashes imitate the dashed vertical trace.
void DrawLegends(Canvas& canvas) {
  SetFont(canvas, 12, false);
  canvas.SetForeColor(colors::Black);
  canvas.Text(5730, 11700, "VERTICAL");
  canvas.SetDrawWidth(7);
  for (double d : {0.0, 300.0, 600.0, 900.0, 1200.0}) canvas.Line(5650 + d, 12070, 5850 + d, 12070);
  canvas.SetForeColor(colors::Maroon);
  canvas.Text(8650, 11700, "HORIZONTAL");
  canvas.Line(8550, 12070, 10300, 12070);
}

// Rounded to thousandths; leaves dark red for the tower sketch.
void DrawStatistics(Canvas& canvas, const PatternStatistics& horizontal, const PatternStatistics& vertical) {
  SetFont(canvas, 10, false);
  canvas.SetForeColor(colors::Black);
  StatisticsLines(canvas, 5500, vertical);
  canvas.SetForeColor(colors::Maroon);
  StatisticsLines(canvas, 8300, horizontal);
}

}  // namespace

void DrawPrintedPage(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                     std::string_view comments, const PrintedPageInfo& info) {
  const PatternStatistics h = ComputeStatistics(doc.HorizontalField);
  const PatternStatistics v = ComputeStatistics(doc.VerticalField);
  const double k = view.PlotScale;

  canvas.SetClip(TwipsRect{0, 0, info.printableWidth, info.printableHeight});
  DrawLogoAndSetPen(canvas);
  DrawPolarTraces(canvas, view, doc, kCx, kCy, kR * k, std::nullopt);
  DrawPolarGrid(canvas, view, PrintedGridStyle(), k == 0.5);
  DrawSheetTitle(canvas);
  DrawTitleRuleAndBanner(canvas);
  DrawHeaderAndAntennaLines(canvas, doc, info);
  DrawCommentLines(canvas, comments, info);
  DrawLegends(canvas);
  DrawStatistics(canvas, h, v);
  if (SketchAnswer(doc) == YesNo::Yes) DrawPrintedTowerSketch(canvas, doc);
  canvas.SetClip(std::nullopt);
}

void DrawPrintedTowerSketch(Canvas& canvas, const PatternDocument& doc) {
  canvas.SetDrawWidth(11);
  for (const SketchLine& l : TowerSketchLines({kCx, kCy}, PrintedTowerMount(doc)))
    canvas.Line(Single(l.x1), Single(l.y1), Single(l.x2), Single(l.y2));
}

}  // namespace vantrel
