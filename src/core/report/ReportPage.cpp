#include "core/report/ReportPage.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/AnalysisText.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

constexpr Twips kMargin = 720;  // half an inch
constexpr Twips kLine = 210;    // 8 pt text
constexpr Twips kSectionGap = 180;
constexpr double kTextPt = 8;
constexpr double kHeadingPt = 9.5;

constexpr Color kRule{120, 120, 120};
constexpr Color kShade{238, 241, 245};
constexpr Color kPass{0, 110, 50};
constexpr Color kFail{190, 0, 0};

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

constexpr Twips kPlotRadius = 2150;

PlotOptions ReportPlotOptions(const ReportContent& r) {
  PlotOptions options;
  options.title = r.title;
  return options;
}

}  // namespace

ReportPaper LetterPaper() { return {12240, 15840, "Letter"}; }
ReportPaper A4Paper() { return {11906, 16838, "A4"}; }

PlotLayout ReportPlotLayout(const ReportContent& r, const ReportPaper& paper) {
  PlotLayout layout = LayOutComparisonPlot(r.traces, ReportPlotOptions(r));
  layout.width = paper.width;
  layout.radius = kPlotRadius;
  layout.cx = kMargin + kPlotRadius + 450;
  layout.cy = 900 + kPlotRadius + 450;
  layout.legendTop = layout.cy + kPlotRadius + 650;
  layout.height = layout.legendTop + static_cast<double>(r.traces.size() + 1) * 560;
  return layout;
}

void DrawReportPage(Canvas& canvas, const ReportContent& r, const ReportPaper& paper) {
  const Twips left = kMargin, right = paper.width - kMargin, width = right - left;

  // The plot, top left, drawn by the comparison plot with its title as the page's.
  const PlotLayout layout = ReportPlotLayout(r, paper);
  const Twips radius = layout.radius;
  DrawComparisonPlot(canvas, r.traces, ReportPlotOptions(r), layout);

  // The station, right of the plot.
  const Twips colX = layout.cx + radius + 900, colW = right - colX;
  Twips y = Heading(canvas, colX, 900, colW, "Station and antenna");
  for (const auto& [label, value] : r.header) {
    Font(canvas, kTextPt, true);
    canvas.Text(colX, y, label);
    Font(canvas, kTextPt, false);
    canvas.Text(colX + 1500, y, value);
    y += kLine;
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

  // The limits, full width under the legend.
  y = std::max(y, layout.height) + kSectionGap;
  y = Heading(canvas, left, y, width, "Directional limits, 47 CFR 73.316(b), on the composite pattern");
  for (const std::string& line : r.checkLines) {
    const bool verdict = line.ends_with(": pass") || line.ends_with(": FAIL");
    Font(canvas, kTextPt, false);
    canvas.Text(left, y, line);
    if (verdict) {
      const bool pass = line.ends_with(": pass");
      Font(canvas, kTextPt, true, pass ? kPass : kFail);
      RightAligned(canvas, right, y, pass ? "PASS" : "FAIL");
    }
    y += kLine;
  }

  // The tabulation, in three columns of rows.
  y = Heading(canvas, left, y + kSectionGap, width, r.tableCaption);
  const std::size_t columns = 3, perColumn = (r.table.size() + columns - 1) / columns;
  const Twips blockW = width / columns;
  const bool erp = r.erpKw.has_value();
  const Twips cols[] = {550, 1250, 1900, 2700, 3450};  // right edges within a block
  const char* heads[] = {"Az°", "Field", "dB", "kW", "dBk"};
  Font(canvas, kTextPt, true);
  for (std::size_t b = 0; b < columns; ++b)
    for (std::size_t k = 0; k < (erp ? 5u : 3u); ++k)
      RightAligned(canvas, left + blockW * static_cast<double>(b) + cols[k], y, heads[k]);
  y += kLine;
  const Twips tableTop = y;
  for (std::size_t i = 0; i < r.table.size(); ++i) {
    const TableRow& row = r.table[i];
    const std::size_t column = i / perColumn;  // whole columns across
    const Twips x = left + blockW * static_cast<double>(column);
    const Twips ry = tableTop + kLine * static_cast<double>(i % perColumn);
    if (row.additional) canvas.FillRectangle({x, ry, cols[erp ? 4 : 2] + 60, kLine}, kShade);
    Font(canvas, kTextPt, row.additional);
    std::string cells[] = {std::to_string(row.azimuth), FixedText(row.field, 3),
                           DbCell(TabulatedField(row.field)), "", ""};
    if (erp) {
      const double kw = TabulatedErpKw(*r.erpKw, row.field);
      cells[3] = FixedText(kw, 3);
      cells[4] = kw > 0 ? (kw >= 1 ? "+" : "") + FixedText(10 * std::log10(kw), 2) : "—";
    }
    for (std::size_t k = 0; k < (erp ? 5u : 3u); ++k) RightAligned(canvas, x + cols[k], ry, cells[k]);
  }
  y = tableTop + kLine * static_cast<double>(perColumn) + 60;
  Font(canvas, 7, false, kRule);
  canvas.Text(left, y,
              "Shaded rows: maxima and minima off the step, at the centre of their run." +
                  std::string(erp ? " ERP = licensed ERP x relative field squared." : ""));
  y += kLine;

  if (!r.compareLines.empty()) {
    y = Heading(canvas, left, y + kSectionGap, width, "Measured against licensed");
    Font(canvas, kTextPt, false);
    for (const std::string& line : r.compareLines) {
      canvas.Text(left, y, line);
      y += kLine;
    }
  }

  Font(canvas, 7, false, kRule);
  canvas.SetDrawWidth(1);
  canvas.Line(left, paper.height - kMargin - 60, right, paper.height - kMargin - 60, kRule);
  canvas.Text(left, paper.height - kMargin, r.footer);
}

}  // namespace vantrel
