// The report page: whatever sections it carries, the tabulation ends above the
// footer on one page, and a page with room keeps its ordinary table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/canvas/RecordingCanvas.h"
#include "core/report/ReportPage.h"

namespace vantrel {
namespace {

// Builds one report with a fixed core and four optional sections, so that a test can vary how much
// height is left for the table.
ReportContent Content(bool erp, bool elevation, bool design, bool exposure) {
  ReportContent r;
  r.title = "six.adf: azimuth pattern";
  for (const char* label : {"Call sign", "City", "Figure number", "Frequency (MHz)", "Antenna type",
                            "Tower type", "Orientation (°T)", "Mounting", "Pattern date", "Azimuths",
                            "Polarisation", "Maker's gain", "Date prepared"})
    r.header.emplace_back(label, "—");
  PlotTrace t;
  t.field.fill(1);
  t.fileName = "six.adf";
  t.component = "composite";
  r.traces.push_back(t);
  r.plotNotes = {"Horizontal: equal to the composite at every azimuth, drawn once as it."};
  r.figures = {{"Horizontal", std::nullopt}, {"Vertical", std::nullopt}, {"Composite", std::nullopt}};
  r.limitsHeading = "Directional limits";
  r.checkLines = {{"Non-directional.", Badge::None},
                  {"(b)(1)", Badge::NotApplying},
                  {"(b)(2)", Badge::NotApplying},
                  {"(b)(2) applies to stations that must protect other stations.", Badge::None}};
  r.tableCaption = "Composite pattern every 10°";
  // 36 rows from 0 to 350. The maximum at 5 is appended after them, out of azimuth order, which
  // makes 37.
  for (int a = 0; a < 360; a += 10) r.table.push_back({a, 1, 1, 0, Extreme::None, false});
  r.table.push_back({5, 1, 1, 0, Extreme::Maximum, true});
  if (erp) r.erpKw = 50;
  if (elevation) {
    ElevationCut cut;
    cut.label = "EL H/H";
    // The angle times 0.3 is taken as radians, so the curve passes through many lobes over its 181
    // points; the absolute value keeps them from going negative.
    for (int d = -90; d <= 90; ++d) cut.points.push_back({double(d), std::fabs(std::cos(d * 0.3))});
    r.elevation.push_back(cut);
  }
  // The second line is 300 characters without a blank, so it offers no word break to wrap at.
  if (design)
    r.designLines = {
        {"design.json (elevation synthesis): 6 bays 0.9 wavelengths apart, beam tilt 0.75°.", Badge::None},
        {std::string(300, 'x'), Badge::None}};
  if (exposure)
    r.exposureLines = {{"ERP 50 kW H + 50 kW V, centre of radiation 100 m.", Badge::None},
                       {"Maximum 2.79 µW/cm² at 108.8 m", Badge::Pass},
                       {"0.3 % of the occupational limit", Badge::Pass}};
  r.footer = "Pattern file six.adf";
  return r;
}

TEST(ReportPage, TheTableEndsAboveTheFooter) {
  struct Case {
    const char* name;
    bool erp, elevation, design, exposure;
  } cases[] = {
      {"plain", false, false, false, false},
      {"elevation", false, true, false, false},
      {"everything", false, true, true, true},
      {"everything with ERP", true, true, true, true},
      {"design and exposure", false, false, true, true},
  };
  // Two papers times five section mixes make ten pages, each drawn on its own canvas.
  for (const ReportPaper& paper : {LetterPaper(), A4Paper()})
    for (const Case& c : cases) {
      SCOPED_TRACE(paper.name + " " + c.name);
      RecordingCanvas canvas;
      DrawReportPage(canvas, Content(c.erp, c.elevation, c.design, c.exposure), paper);
      // The limit is 780 twips above the bottom edge of the paper, so it moves with the paper's
      // height.
      const Twips rule = paper.height - 720 - 60;
      Twips lowest = 0;
      bool footer = false;
      for (const DrawOp& op : canvas.Ops()) {
        if (op.kind != DrawOp::Kind::Text) continue;
        // The footer stands below the limit by design, so it is noted and kept out of the lowest
        // position.
        if (op.text == "Pattern file six.adf") {
          footer = true;
          continue;
        }
        // y grows downwards and marks the top of the text, so the height for its font size is
        // added to reach the bottom.
        lowest = std::max(lowest, op.y + RecordingCanvas::kHeightPerPoint * op.font.sizePt);
      }
      // Without this check a page that lost its footer could still pass.
      EXPECT_TRUE(footer);
      EXPECT_LE(lowest, rule);
      // Every row of the table is on the page.
      const auto cells = std::count_if(canvas.Ops().begin(), canvas.Ops().end(), [](const DrawOp& op) {
        // 350 is the last of the regular azimuths. The whole text must match, so a longer line
        // containing 350 does not count.
        return op.kind == DrawOp::Kind::Text && op.text == "350";
      });
      // Exactly one: zero would mean the table was cut short, two that a row was drawn twice.
      EXPECT_EQ(cells, 1);
    }
}

TEST(ReportPage, APageWithRoomKeepsThreeColumnsInEightPoint) {
  RecordingCanvas canvas;
  DrawReportPage(canvas, Content(false, false, false, false), LetterPaper());
  // Each table column is headed "Az°", so counting the heads counts the columns.
  int heads = 0;
  for (const DrawOp& op : canvas.Ops())
    if (op.kind == DrawOp::Kind::Text && op.text == "Az°") {
      ++heads;
      // Checked at each head, so a table squeezed into smaller type fails even with three columns.
      EXPECT_EQ(op.font.sizePt, 8);
    }
  EXPECT_EQ(heads, 3);
}

}  // namespace
}  // namespace vantrel
