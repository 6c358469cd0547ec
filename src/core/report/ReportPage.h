#pragma once
// The one-page report an engineer attaches to a filing: the station header, a
// polar plot of the horizontal, vertical and composite patterns, their figures,
// the directional limits, the tabulation with ERP and, when given, the
// comparison with the licensed pattern. Drawn on a Canvas in twips.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/Engineering.h"
#include "core/analysis/PatternAnalysis.h"
#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"
#include "core/plot/ComparisonPlot.h"

namespace vantrel {

struct ReportPaper {
  Twips width = 12240, height = 15840;  // US Letter; A4 is 11906 x 16838
  std::string name = "Letter";
};
ReportPaper LetterPaper();
ReportPaper A4Paper();

// A line of results with the badge drawn at its right.
enum class Badge { None, Pass, Fail, NotApplying };
struct ReportLine {
  std::string text;
  Badge badge = Badge::None;
};

struct ReportContent {
  std::string exhibit;                                      // top right: "Exhibit 12"; empty for none
  std::string title;                                        // "KVXR, Figure 4417-A: azimuth pattern"
  std::vector<std::pair<std::string, std::string>> header;  // label, value
  std::vector<PlotTrace> traces;  // composite, [licensed], horizontal, vertical (those present and distinct)
  std::vector<int> excess;        // azimuths where the first trace exceeds the second
  std::vector<std::string> plotNotes;  // under the legend: a component drawn once as another
  std::vector<std::pair<std::string, std::optional<PatternAnalysis>>> figures;  // per component
  std::string limitsHeading;
  std::vector<ReportLine> checkLines;  // the limits, each with its rule
  std::string tableCaption;            // "Horizontal component, relative to ..."
  std::vector<TableRow> table;
  std::optional<double> erpKw;
  std::vector<ReportLine> compareLines;   // empty without a licensed pattern
  std::vector<ElevationCut> elevation;    // a panel of the first cut when the file has any
  std::vector<ReportLine> designLines;    // the antenna's design: its elements and feeds
  std::vector<ReportLine> exposureLines;  // RF exposure near the tower
  std::string footer;                     // file name and operations
};

// Where the report's polar plot sits on the page (its legend below it).
PlotLayout ReportPlotLayout(const ReportContent& content, const ReportPaper& paper);

void DrawReportPage(Canvas& canvas, const ReportContent& content, const ReportPaper& paper);

}  // namespace vantrel
