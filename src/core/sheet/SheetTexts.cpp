// The texts round the polar plot: title, logo and banner line, then the title
// block with the header, antenna data lines, legends and statistics.
#include <algorithm>
#include <string>

#include "core/canvas/TextWrap.h"
#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

namespace {
// Room between the title's end and the sheet's right edge, twips at zoom 1.
constexpr double kTitleRightMargin = 200;
}  // namespace

void DrawTitleAndFooter(Canvas& canvas, const ViewState& view, SheetControls& controls) {
  SheetGeometry g(view);
  const double z = g.z, s = g.s;

  canvas.SetForeColor(colors::Maroon);
  canvas.SetFontSize(22 * s);
  canvas.SetFontItalic(true);
  canvas.SetFontUnderline(false);

  // The title is centred 800 twips right of the plot's vertical axis, and the logo
  // ends where the title begins.
  double titleW = canvas.TextWidth(kSheetTitle);
  double titleLeft = g.cx + 5350 * z * view.CosineTable[270] - titleW / 2 + 800;
  // The 800 does not scale, so near the smallest zoom the title would run off the
  // sheet's right edge: it then ends a little inside it, with room for the slant of
  // its last letter, and the logo and the rule follow it.
  titleLeft = std::min(titleLeft, kSheetWidth * z - kTitleRightMargin * z - titleW);
  canvas.Text(titleLeft, 200, kSheetTitle);

  controls.image1.h = 450 * s;
  controls.image1.w = 900 * s;
  controls.image1.x = titleLeft - controls.image1.w;
  controls.image1.y = 180;

  double h = canvas.TextHeight("H");
  canvas.SetDrawWidth(1);
  canvas.Rectangle(controls.image1.x + 40 * s, h + 150, controls.image1.x + controls.image1.w + titleW,
                   h + 150 + 40 * s);

  // The banner's top has a term in the square of the zoom: the plot centre is
  // already scaled and is scaled again.
  canvas.SetForeColor(colors::Navy);
  canvas.SetFontSize(6 * s);
  canvas.SetFontUnderline(false);
  double e = canvas.TextHeight("E");
  double bannerTop = z * (14150 + g.cx + 5350 * z * view.SineTable[270] - e / 2);
  // Below zoom 0.8 or so that top rises into the comments box, which is opaque and
  // would hide the top of the line: the line then starts where the box ends.
  const TwipsRect comments = CommentsBox(z);
  bannerTop = std::max(bannerTop, comments.y + comments.h);
  canvas.Text(200, bannerTop, branding::kBannerLine);

  controls.label2FontPt = 6 * s;
  controls.label2Text = branding::LinkCaption();
  controls.label2.x = canvas.TextWidth(branding::kBannerLine) + 200;
  controls.label2.y = bannerTop;
  controls.label2.w = 0;
  controls.label2.h = 660 * z;
}

namespace {

std::string MaximumText(const char* label, double value, int azimuth) {
  double thousandths = static_cast<double>(RoundHalfEven(1000 * value));
  return label + BlankSignedText(thousandths / 1000) + " @" + BlankSignedText(azimuth) + "°";
}

// `text` at (x, y), shortened with "…" when it would reach `right`; a shortened
// text leaves its full form as a tip over the place it stands.
void FittedText(Canvas& canvas, SheetControls& controls, double x, double y, double right,
                const std::string& text) {
  const std::string shown = FitText(canvas, text, right - x);
  canvas.Text(x, y, shown);
  if (shown != text)
    controls.tips.push_back({{x, y, canvas.TextWidth(shown), canvas.TextHeight(shown)}, text});
}

void StatisticsLines(Canvas& canvas, double left, double z, const PatternStatistics& st) {
  canvas.Text(left, 12400 * z, "RMS: " + FixedText(st.rms, 3));
  canvas.Text(left, 12700 * z, MaximumText("Maximum:", st.maximum, st.maximumAzimuth));
  canvas.Text(left, 13000 * z, MaximumText("Minimum:", st.minimum, st.minimumAzimuth));
}

}  // namespace

void DrawTitleBlock(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                    const SheetStatistics& statistics, SheetControls& controls) {
  const double z = view.ZoomFactor, s = 1.2 * z;
  const auto& hf = doc.HeaderFields;

  canvas.SetFontSize(12 * s);
  canvas.SetFontItalic(false);
  canvas.SetFontUnderline(false);
  // Each text ends a little before the next one on its line: the left column
  // before the right one, the right one before the sheet's edge, the antenna lines
  // before the legend and the statistics.
  const double gap = 100 * z;
  const double rightColumn = 9400 * z - gap, sheetEdge = kSheetWidth * z - gap;
  const double legend = 5990 * z - gap, statisticsColumn = 5500 * z - gap;
  FittedText(canvas, controls, 400 * z, 1000 * z, rightColumn, "City: " + hf[field::City]);
  FittedText(canvas, controls, 400 * z, 1300 * z, rightColumn, "Call Sign: " + hf[field::CallSign]);
  FittedText(canvas, controls, 9400 * z, 1000 * z, sheetEdge, "Figure No: " + hf[field::FigureNumber]);
  FittedText(canvas, controls, 9400 * z, 1300 * z, sheetEdge, "Date: " + hf[field::Date]);

  canvas.SetFontSize(10 * s);
  FittedText(canvas, controls, 400 * z, 11800 * z, legend, "Frequency: " + hf[field::Frequency] + " MHz");
  FittedText(canvas, controls, 400 * z, 12100 * z, legend, "Antenna Type: " + hf[field::AntennaType]);
  FittedText(canvas, controls, 400 * z, 12400 * z, statisticsColumn,
             "Antenna Orientation: " + hf[field::Orientation] + "°" + " True");
  FittedText(canvas, controls, 400 * z, 12700 * z, statisticsColumn,
             "Antenna Mounting: " + hf[field::Mounting]);
  FittedText(canvas, controls, 400 * z, 13000 * z, statisticsColumn, "Tower Type: " + hf[field::TowerType]);

  controls.label1 = CommentsBox(z);
  controls.label1FontPt = 10 * s;

  // Legends: five black dashes imitate the dashed vertical trace.
  canvas.SetForeColor(colors::Black);
  canvas.SetFontSize(12 * s);
  canvas.Text(6000 * z, 11900 * z, "VERTICAL");
  canvas.SetDrawWidth(2);
  for (double d = 0; d <= 1491 * z; d += 300 * z)
    canvas.Line(5990 * z + d, 12270 * z, 6190 * z + d, 12270 * z);

  canvas.SetForeColor(colors::Red);
  canvas.Text(9500 * z, 11900 * z, "HORIZONTAL");
  canvas.Line(9450 * z, 12270 * z, 11380 * z, 12270 * z);

  canvas.SetFontSize(10 * s);
  canvas.SetForeColor(colors::Black);
  StatisticsLines(canvas, 5500 * z, z, statistics.vertical);
  canvas.SetForeColor(colors::Red);
  StatisticsLines(canvas, 9000 * z, z, statistics.horizontal);
}

}  // namespace vantrel
