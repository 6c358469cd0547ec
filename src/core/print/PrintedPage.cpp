#include "core/print/PrintedPage.h"

#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"
#include "core/sheet/SheetGeometry.h"
#include "core/sheet/TowerSketch.h"

namespace vantrel {
namespace {

constexpr double kCx = 6000, kCy = 6500;
constexpr double kR = 4350;  // unit radius, 0.87 x 5000

struct Page {
  Canvas& canvas;
  const ViewState& view;

  PlotPoint P(int a, double r) const { return TablePoint(view, kCx, kCy, a, r); }

  // A ring from s to e: the single point P(s, r), then one-degree chords.
  void Ring(double r, int from, int to) {
    PlotPoint p = P(from, r);
    canvas.Point(p.x, p.y);
    for (int a = from; a <= to; ++a) {
      p = P(a, r);
      canvas.LineTo(p.x, p.y);
    }
  }
  void Spoke(int a, double r1, double r2) {
    PlotPoint p1 = P(a, r1), p2 = P(a, r2);
    canvas.Line(p1.x, p1.y, p2.x, p2.y);
  }
  void Font(double pt, bool italic) {
    canvas.SetFontSize(pt);
    canvas.SetFontItalic(italic);
    canvas.SetFontUnderline(false);
  }
  // Centred on (x, y) by the measured size of the text itself.
  void Centred(double x, double y, const std::string& text) {
    canvas.Text(x - canvas.TextWidth(text) / 2, y - canvas.TextHeight(text) / 2, text);
  }
};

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

void DrawPrintedPage(Canvas& canvas, PatternDocument& doc, const ViewState& viewIn,
                     std::string_view comments, const PrintedPageInfo& info) {
  ViewState filled;
  const ViewState* view = &viewIn;
  if (!TablesFilled(viewIn)) {
    FillSineCosineTables(filled);
    view = &filled;
  }
  Page page{canvas, *view};

  doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(doc.VerticalField);
  const double k = ComputePlotScale(h, v);

  canvas.SetClip(TwipsRect{0, 0, info.printableWidth, info.printableHeight});

  // 1-3: logo, the printer font, dark red pen 7.
  canvas.Image({900, 685, 1420, 426}, branding::kLogoImage);
  canvas.SetFontFace("Arial");
  canvas.SetFontBold(true);
  canvas.SetForeColor(colors::Maroon);
  canvas.SetDrawWidth(7);

  // 4-5: the traces; every fifth chord of the vertical one is white.
  PlotPoint p = page.P(0, kR * k * doc.VerticalField[0]);
  canvas.Point(p.x, p.y);
  for (int a = 1; a <= 360; ++a) {
    p = page.P(a, kR * k * doc.VerticalField[static_cast<std::size_t>(a)]);
    canvas.LineTo(p.x, p.y, a % 5 == 0 ? colors::White : colors::Black);
  }
  p = page.P(0, kR * k * doc.HorizontalField[0]);
  canvas.Point(p.x, p.y);
  for (int a = 0; a <= 360; ++a) {
    p = page.P(a, kR * k * doc.HorizontalField[static_cast<std::size_t>(a)]);
    canvas.LineTo(p.x, p.y);
  }

  // 6: rings; the gaps at the top leave room for the ring labels.
  canvas.SetForeColor(colors::Navy);
  canvas.SetDrawWidth(5);
  page.Ring(4350, 3, 357);
  canvas.SetDrawWidth(4);
  for (double r : {3480.0, 2610.0, 1740.0}) page.Ring(r, 5, 355);
  page.Ring(870, 10, 350);
  for (double r : {3915.0, 3045.0, 2175.0, 1305.0, 435.0}) page.Ring(r, 0, 360);
  canvas.SetDrawWidth(1);
  for (double r : {4132.5, 3697.5, 3262.5, 2827.5, 2392.5, 1957.5, 1522.5, 1087.5, 652.5, 217.5})
    page.Ring(r, 0, 360);

  // 7-10: outer spokes, north axis, inner spokes, centre cross.
  for (int a = 5; a <= 355; a += 5) {
    canvas.SetDrawWidth(a % 10 == 0 ? 4 : 1);
    page.Spoke(a, 4350, 2175);
  }
  canvas.SetDrawWidth(4);
  static constexpr double kNorthAxis[][2] = {{0.97, 0.83}, {0.77, 0.63}, {0.57, 0.43},
                                             {0.37, 0.23}, {0.17, 0.05}};
  for (const auto& f : kNorthAxis) page.Spoke(0, f[0] * kR, f[1] * kR);
  for (int a = 10; a <= 350; a += 10) page.Spoke(a, 2175, 217.5);
  canvas.SetDrawWidth(1);
  canvas.Line(5900, 6500, 6100, 6500);
  canvas.Line(6000, 6400, 6000, 6600);

  // 11: ring labels, degree labels, north mark, sheet title.
  page.Font(8, false);
  struct RingLabel {
    double radius;
    const char* atScale1;
    const char* atScaleHalf;
  };
  static constexpr RingLabel kRingLabels[] = {{4350, "1.00", "2.00"}, {3480, "0.80", "1.60"},
                                              {2610, "0.60", "1.20"}, {1740, "0.40", "0.80"},
                                              {870, "0.20", "0.40"}};
  for (const RingLabel& l : kRingLabels)
    page.Centred(kCx, kCy - l.radius, k == 0.5 ? l.atScaleHalf : l.atScale1);

  double w = canvas.TextWidth("1.00"), lh = canvas.TextHeight("1.00");
  for (int a = 10; a <= 350; a += 10) {
    PlotPoint q = page.P(a, 4567.5);
    canvas.Text(q.x - w / 2 - 40, q.y - lh / 2, BlankSignedText(a) + "°");
  }

  page.Font(12, true);
  page.Centred(5950, 1845.5, "N");
  page.Font(23, true);
  canvas.SetForeColor(colors::Black);
  page.Centred(6560, 945.5, "Horizontal Plane Relative Field Pattern");

  // 12-13: title rule and banner line.
  canvas.Rectangle(910, 1200, 10750, 1140, colors::Maroon);
  page.Font(8, true);
  canvas.SetForeColor(colors::Maroon);
  page.Centred(5820, 1355.5, branding::kBannerLine);

  // 14: header and antenna data lines.
  const auto& hf = doc.HeaderFields;
  canvas.SetForeColor(colors::Navy);
  page.Font(12, false);
  canvas.Text(1000, 1700, "City: " + hf[field::City]);
  canvas.Text(1000, 2000, "Call: " + hf[field::CallSign]);
  canvas.Text(9200, 1700, "Figure No: " + hf[field::FigureNumber]);
  canvas.Text(9200, 2000, "Date: " + hf[field::Date]);
  page.Font(10, false);
  canvas.Text(1000, 11600, "Frequency: " + hf[field::Frequency] + " MHz");
  canvas.Text(1000, 11900, "Antenna: " + hf[field::AntennaType]);
  canvas.Text(1000, 12200, "Orientation: " + hf[field::Orientation] + "°" + " True");
  canvas.Text(1000, 12500, "Mounting: " + hf[field::Mounting]);
  canvas.Text(1000, 12800, "Tower: " + hf[field::TowerType]);

  // 15: comments, at most two lines.
  double y = 13300;
  for (const std::string& line : PrintedCommentLines(comments)) {
    canvas.Text(1000, y, line);
    y += 300;
  }

  // 16: legends.
  page.Font(12, false);
  canvas.SetForeColor(colors::Black);
  canvas.Text(5730, 11700, "VERTICAL");
  canvas.SetDrawWidth(7);
  for (double d : {0.0, 300.0, 600.0, 900.0, 1200.0}) canvas.Line(5650 + d, 12070, 5850 + d, 12070);
  canvas.SetForeColor(colors::Maroon);
  canvas.Text(8650, 11700, "HORIZONTAL");
  canvas.Line(8550, 12070, 10300, 12070);

  // 17: statistics, rounded to thousandths.
  page.Font(10, false);
  canvas.SetForeColor(colors::Black);
  StatisticsLines(canvas, 5500, v);
  canvas.SetForeColor(colors::Maroon);
  StatisticsLines(canvas, 8300, h);

  // 18: the tower sketch in the dark red the statistics left.
  if (hf[field::SketchApplies] == "y") DrawPrintedTowerSketch(canvas, doc);
  canvas.SetClip(std::nullopt);
}

void DrawPrintedTowerSketch(Canvas& canvas, const PatternDocument& doc) {
  canvas.SetDrawWidth(11);
  for (const SketchLine& l : TowerSketchLines({kCx, kCy}, PrintedTowerMount(doc)))
    canvas.Line(Single(l.x1), Single(l.y1), Single(l.x2), Single(l.y2));
}

}  // namespace vantrel
