#include "core/report/ReportPage.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/canvas/TextWrap.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

constexpr Twips kMargin = 720;  // half an inch
constexpr Twips kLine = 200;    // 8 pt text
constexpr Twips kSectionGap = 180;
constexpr double kTextPt = 8;
constexpr double kHeadingPt = 9.5;

constexpr Color kRule{120, 120, 120};
constexpr Color kShade{238, 241, 245};
constexpr Color kPass{0, 110, 50};
constexpr Color kFail{190, 0, 0};
constexpr Color kNotApplying{110, 110, 110};
constexpr Color kGrid{200, 200, 200};
constexpr Color kCurve{0, 114, 178};
constexpr Twips kBadgeWidth = 1250;

void Font(Canvas& c, double pt, bool bold, Color color = colors::Black) {
  c.SetFontFace("Arial");
  c.SetFontSize(pt);
  c.SetFontBold(bold);
  c.SetFontItalic(false);
  c.SetFontUnderline(false);
  c.SetForeColor(color);
}

// A section heading with a rule under it; returns the y below it.
Twips Heading(Canvas& c, Twips x, Twips y, Twips width, const std::string& text) {
  Font(c, kHeadingPt, true);
  c.Text(x, y, text);
  y += 250;
  c.SetDrawWidth(1);
  c.Line(x, y, x + width, y, kRule);
  return y + 60;
}

void RightAligned(Canvas& c, Twips right, Twips y, const std::string& text) {
  c.Text(right - c.TextWidth(text), y, text);
}

std::string DbCell(double field) { return field > 0 ? FixedText(20 * std::log10(field), 2) : "—"; }

constexpr Twips kPlotRadius = 2000;

PlotOptions ReportPlotOptions(const ReportContent& r) {
  PlotOptions options;
  options.title = r.title;
  options.excess = r.excess;
  options.legendFigures = false;  // the figures stand in their own table
  return options;
}

// Lines of results, each wrapped beside its badge; returns the y below them.
Twips ResultLines(Canvas& c, Twips left, Twips right, Twips y, const std::vector<ReportLine>& lines) {
  for (const ReportLine& line : lines) {
    Font(c, kTextPt, false);
    const std::vector<std::string> wrapped = WrapText(c, line.text, right - left - kBadgeWidth);
    if (line.badge != Badge::None) {
      const bool pass = line.badge == Badge::Pass, fail = line.badge == Badge::Fail;
      Font(c, kTextPt, true, pass ? kPass : fail ? kFail : kNotApplying);
      RightAligned(c, right, y, pass ? "PASS" : fail ? "FAIL" : "does not apply");
      Font(c, kTextPt, false);
    }
    for (const std::string& text : wrapped) {
      c.Text(left, y, text);
      y += kLine;
    }
  }
  return y;
}

// The height ResultLines takes for `lines` between `left` and `right`.
Twips ResultLinesHeight(Canvas& c, Twips left, Twips right, const std::vector<ReportLine>& lines) {
  Font(c, kTextPt, false);
  std::size_t count = 0;
  for (const ReportLine& line : lines) count += WrapText(c, line.text, right - left - kBadgeWidth).size();
  return kLine * static_cast<double>(count);
}

// The first elevation cut on a small rectangular plot, depression -10..90 across
// and the field relative to its maximum up, with its figures under it; returns
// the y below.
Twips ElevationPanel(Canvas& c, Twips left, Twips y, Twips width, const ElevationCut& cut) {
  y = Heading(c, left, y, width, "Elevation pattern, " + cut.label + " (degrees below the horizon)");
  const Twips frameLeft = left + 350, frameTop = y + 60, frameW = width - 450, frameH = 1500;
  constexpr double kFrom = -10, kTo = 90;
  auto xOf = [&](double d) { return frameLeft + frameW * (d - kFrom) / (kTo - kFrom); };
  auto yOf = [&](double f) { return frameTop + frameH * (1 - std::clamp(f, 0.0, 1.0)); };
  c.SetDrawWidth(1);
  Font(c, 6.5, false, kRule);
  for (int d = -10; d <= 90; d += 10) {
    c.Line(xOf(d), frameTop, xOf(d), frameTop + frameH, d == 0 ? kRule : kGrid);
    const std::string label = std::to_string(d);
    c.Text(xOf(d) - c.TextWidth(label) / 2, frameTop + frameH + 30, label);
  }
  for (int k = 0; k <= 4; ++k) {
    const double f = k / 4.0;
    c.Line(frameLeft, yOf(f), frameLeft + frameW, yOf(f), kGrid);
    const std::string label = FixedText(f, 2);
    c.Text(frameLeft - 60 - c.TextWidth(label), yOf(f) - 80, label);
  }
  c.Rectangle(frameLeft, frameTop, frameLeft + frameW, frameTop + frameH, kRule);
  std::optional<ElevationFigures> f = AnalyseElevation(cut);
  if (f) {
    c.SetDrawWidth(3);
    bool started = false;
    Twips px = 0, py = 0;
    for (const ElevationPoint& p : cut.points) {
      if (p.depression < kFrom || p.depression > kTo) continue;
      const Twips x = xOf(p.depression), yy = yOf(p.field / f->maximum);
      if (started) c.Line(px, py, x, yy, kCurve);
      px = x;
      py = yy;
      started = true;
    }
  }
  y = frameTop + frameH + 260;
  Font(c, kTextPt, false);
  std::string text = "no figures: no value above 0 in front";
  if (f) {
    text =
        "Tilt " + FixedText(f->beamTilt, 2) + "°   half-power width " +
        (f->halfPowerBeamwidth ? FixedText(*f->halfPowerBeamwidth, 2) + "°" : std::string("none")) +
        "   first null " +
        (f->firstNull ? FixedText(f->firstNull->depression, 2) + "° " +
                            (f->firstNull->depthDb ? FixedText(*f->firstNull->depthDb, 2) + " dB" : "zero") +
                            ", null fill " + FixedText(f->firstNull->fillPercent, 2) + "%"
                      : std::string("none")) +
        "   at the horizon " + (f->horizonField ? FixedText(*f->horizonField, 3) : std::string("none"));
  }
  for (const std::string& line : WrapText(c, text, width)) {
    c.Text(left, y, line);
    y += kLine;
  }
  return y;
}

}  // namespace

ReportPaper LetterPaper() { return {12240, 15840, "Letter"}; }
ReportPaper A4Paper() { return {11906, 16838, "A4"}; }

PlotLayout ReportPlotLayout(const ReportContent& r, const ReportPaper& paper) {
  PlotLayout layout = LayOutComparisonPlot(r.traces, ReportPlotOptions(r));
  const Twips legend = layout.height - layout.legendTop - 300;  // the plot's own bottom margin off
  // A pattern normalised to 1 (to the three decimals printed) keeps its outer
  // ring at 1.0; a trace a hair above it goes a hair past the rim.
  if (layout.reference <= 1.0005) {
    layout.reference = 1;
    layout.outerRing = 1;
  }
  layout.width = paper.width;
  layout.radius = kPlotRadius;
  layout.cx = kMargin + kPlotRadius + 450;
  layout.cy = 1000 + kPlotRadius + 450;
  layout.legendTop = layout.cy + kPlotRadius + 600;
  layout.height = layout.legendTop + legend + static_cast<double>(r.plotNotes.size()) * kLine;
  return layout;
}

void DrawReportPage(Canvas& canvas, const ReportContent& r, const ReportPaper& paper) {
  const Twips left = kMargin, right = paper.width - kMargin, width = right - left;

  // The plot, top left, drawn by the comparison plot with its legend kept to the
  // plot's column; the title spans the page.
  const PlotLayout layout = ReportPlotLayout(r, paper);
  const Twips radius = layout.radius;
  const Twips colX = layout.cx + radius + 900, colW = right - colX;
  {
    PlotLayout column = layout;
    column.width = colX - 150;
    PlotOptions options = ReportPlotOptions(r);
    options.title = " ";
    DrawComparisonPlot(canvas, r.traces, options, column);
  }
  Font(canvas, 14, true);
  canvas.Text((paper.width - canvas.TextWidth(r.title)) / 2, 300, r.title);
  Font(canvas, 7, false, kRule);
  for (std::size_t i = 0; i < r.plotNotes.size(); ++i)
    canvas.Text(kMargin, layout.height - kLine * static_cast<double>(r.plotNotes.size() - i), r.plotNotes[i]);
  if (!r.exhibit.empty()) {
    Font(canvas, kHeadingPt + 1, true);
    RightAligned(canvas, right, 300, r.exhibit);
  }

  // The station, right of the plot.
  Twips y = Heading(canvas, colX, 1000, colW, "Station and antenna");
  for (const auto& [label, value] : r.header) {
    Font(canvas, kTextPt, true);
    canvas.Text(colX, y, label);
    Font(canvas, kTextPt, false);
    for (const std::string& line : WrapText(canvas, value, colW - 1500)) {
      canvas.Text(colX + 1500, y, line);
      y += kLine;
    }
  }

  // The figures of each component, a column each.
  y = Heading(canvas, colX, y + kSectionGap, colW, "Pattern figures");
  struct Row {
    const char* label;
    std::string (*text)(const PatternAnalysis&);
  };
  static const Row kRows[] = {
      {"Maximum", [](const PatternAnalysis& a) { return FixedText(a.maximum, 3); }},
      {"  over",
       [](const PatternAnalysis& a) { return a.constant ? "every azimuth" : RunText(a.maximumRun); }},
      {"  centre (beam axis)", [](const PatternAnalysis& a) { return BeamAxisText(a); }},
      {"Minimum", [](const PatternAnalysis& a) { return FixedText(a.minimum, 3); }},
      {"  over",
       [](const PatternAnalysis& a) { return a.constant ? "every azimuth" : RunText(a.minimumRun); }},
      {"  centre",
       [](const PatternAnalysis& a) {
         return a.constant ? std::string("none") : AzimuthText(a.minimumRun.Centre());
       }},
      {"Half-power width", [](const PatternAnalysis& a) { return LobeWidthText(a.halfPower); }},
      {"-10 dB width", [](const PatternAnalysis& a) { return LobeWidthText(a.tenDb); }},
      {"Front-to-back", [](const PatternAnalysis& a) { return RatioDbText(a.frontToBackDb); }},
      {"Front-to-rear", [](const PatternAnalysis& a) { return RatioDbText(a.frontToRearDb); }},
      {"Max / min", [](const PatternAnalysis& a) { return RatioDbText(a.circularityDb); }},
      {"Directivity", [](const PatternAnalysis& a) { return FixedText(a.directivityDb, 2) + " dB"; }},
  };
  const Twips labelW = 1250;
  const Twips cellW = (colW - labelW) / std::max<std::size_t>(1, r.figures.size());
  Font(canvas, kTextPt, true);
  for (std::size_t i = 0; i < r.figures.size(); ++i)
    RightAligned(canvas, colX + labelW + cellW * static_cast<double>(i + 1), y, r.figures[i].first);
  y += kLine;
  for (const Row& row : kRows) {
    Font(canvas, kTextPt, false);
    canvas.Text(colX, y, row.label);
    for (std::size_t i = 0; i < r.figures.size(); ++i) {
      const auto& a = r.figures[i].second;
      RightAligned(canvas, colX + labelW + cellW * static_cast<double>(i + 1), y,
                   a ? row.text(*a) : "absent");
    }
    y += kLine;
  }

  // The comparison with the licensed pattern, under the figures.
  if (!r.compareLines.empty()) {
    y = Heading(canvas, colX, y + kSectionGap, colW, "Measured against licensed, composite");
    y = ResultLines(canvas, colX, right, y, r.compareLines);
  }
  // The elevation cut under the legend.
  Twips leftY = layout.height;
  if (!r.elevation.empty())
    leftY = ElevationPanel(canvas, left, leftY + kSectionGap, colX - 300 - left, r.elevation.front());

  // The design and the exposure take the room beside the elevation cut when they
  // fit there, leaving the page's width below to the limits and the table.
  struct Section {
    const char* heading;
    const std::vector<ReportLine>& lines;
    bool placed = false;
  };
  Section sections[] = {{"Design", r.designLines},
                        {"RF exposure 2 m above the ground (FCC OET Bulletin 65)", r.exposureLines}};
  constexpr Twips kHeadingHeight = 310;  // what Heading adds
  for (Section& section : sections) {
    if (section.lines.empty()) continue;
    const Twips needed = kSectionGap + kHeadingHeight + ResultLinesHeight(canvas, colX, right, section.lines);
    if (y + needed > leftY) break;  // in order: none after one that does not fit
    y = Heading(canvas, colX, y + kSectionGap, colW, section.heading);
    y = ResultLines(canvas, colX, right, y, section.lines);
    section.placed = true;
  }

  // The limits, full width under both columns.
  y = std::max(y, leftY) + kSectionGap;
  y = Heading(canvas, left, y, width, r.limitsHeading);
  y = ResultLines(canvas, left, right, y, r.checkLines);
  for (const Section& section : sections) {
    if (section.lines.empty() || section.placed) continue;
    y = Heading(canvas, left, y + kSectionGap, width, section.heading);
    y = ResultLines(canvas, left, right, y, section.lines);
  }

  // The tabulation, in columns of rows. A page carrying the elevation cut, the
  // design and the exposure leaves it less room: the rows close up and the type
  // gets smaller (and without ERP a fourth column opens) until it ends above the
  // footer, so the page stays one page.
  y = Heading(canvas, left, y + kSectionGap, width, r.tableCaption);
  const bool erp = r.erpKw.has_value();
  const std::string note =
      "Shaded rows: every maximum and minimum standing out by 0.5 dB or more, at the centre of its run; * an "
      "additional azimuth off the 10° step." +
      std::string(erp ? " ERP = licensed ERP x the printed field squared." : "");
  Font(canvas, 7, false, kRule);
  const auto noteLines = WrapText(canvas, note, width);
  const Twips bottom = paper.height - kMargin - 60 - 100;  // the footer's rule, and a gap
  struct TableFit {
    std::size_t columns;
    Twips line;
    double pt;
  };
  const double plainPt = kTextPt, erpPt = 7;
  const TableFit fits[] = {{3, kLine, erp ? erpPt : plainPt},
                           {3, 170, erp ? 6.5 : 7},
                           {erp ? 3u : 4u, 170, erp ? 6.5 : 7},
                           {erp ? 3u : 4u, 150, 6},
                           {4, 140, erp ? 5.0 : 6.0}};
  TableFit fit = fits[std::size(fits) - 1];
  for (const TableFit& f : fits) {
    const std::size_t per = (r.table.size() + f.columns - 1) / f.columns;
    const Twips needed =
        f.line * static_cast<double>(per + 1) + 60 + kLine * static_cast<double>(noteLines.size());
    if (y + needed <= bottom) {
      fit = f;
      break;
    }
  }
  const std::size_t columns = fit.columns, perColumn = (r.table.size() + columns - 1) / columns;
  const Twips rowH = fit.line;
  const Twips blockW = width / static_cast<double>(columns);
  // Right edges within a block; with ERP the horizontal and vertical ERP follow.
  const Twips cols[] = {380, 880, 1340, 1900, 2400, 2980, 3540};
  const Twips plainCols[] = {550, 1250, 1900};
  const char* heads[] = {"Az°", "Field", "dB", "kW", "dBk", "H kW", "V kW"};
  const std::size_t shown = erp ? 7u : 3u;
  // The ERP columns are set for a Letter block; narrower paper narrows them with it.
  auto colAt = [&](std::size_t k) {
    return erp ? cols[k] * std::min(1.0, (blockW - 40) / cols[6]) : plainCols[k];
  };
  Font(canvas, fit.pt, true);
  for (std::size_t b = 0; b < columns; ++b)
    for (std::size_t k = 0; k < shown; ++k)
      RightAligned(canvas, left + blockW * static_cast<double>(b) + colAt(k), y, heads[k]);
  y += rowH;
  const Twips tableTop = y;
  for (std::size_t i = 0; i < r.table.size(); ++i) {
    const TableRow& row = r.table[i];
    const std::size_t column = i / perColumn;  // whole columns across
    const Twips x = left + blockW * static_cast<double>(column);
    const Twips ry = tableTop + rowH * static_cast<double>(i % perColumn);
    if (row.extreme != Extreme::None) canvas.FillRectangle({x, ry, colAt(shown - 1) + 60, rowH}, kShade);
    Font(canvas, fit.pt, row.extreme != Extreme::None);
    std::string cells[] = {std::to_string(row.azimuth) + (row.additional ? "*" : ""),
                           FixedText(row.field, 3),
                           DbCell(TabulatedField(row.field)),
                           "",
                           "",
                           "",
                           ""};
    if (erp) {
      const double kw = TabulatedErpKw(*r.erpKw, row.field);
      cells[3] = FixedText(kw, 3);
      cells[4] = kw > 0 ? (kw >= 1 ? "+" : "") + FixedText(10 * std::log10(kw), 2) : "—";
      cells[5] = FixedText(TabulatedErpKw(*r.erpKw, row.horizontal), 3);
      cells[6] = FixedText(TabulatedErpKw(*r.erpKw, row.vertical), 3);
    }
    for (std::size_t k = 0; k < shown; ++k) RightAligned(canvas, x + colAt(k), ry, cells[k]);
  }
  y = tableTop + rowH * static_cast<double>(perColumn) + 60;
  Font(canvas, 7, false, kRule);
  for (const std::string& line : noteLines) {
    canvas.Text(left, y, line);
    y += kLine;
  }

  Font(canvas, 7, false, kRule);
  canvas.SetDrawWidth(1);
  canvas.Line(left, paper.height - kMargin - 60, right, paper.height - kMargin - 60, kRule);
  canvas.Text(left, paper.height - kMargin, r.footer);
}

}  // namespace vantrel
