// The comparison plot on the recording canvas: scales, rings, the half-power
// marks, trace styles and a legend that stays below the plot however many
// patterns it lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/canvas/RecordingCanvas.h"
#include "core/plot/ComparisonPlot.h"

namespace vantrel {
namespace {

constexpr double kPi = 3.14159265358979323846;

PlotTrace Lobe(double centre, double floor = 0.05, const char* name = "lobe.pat") {
  PlotTrace t;
  for (int a = 0; a < 360; ++a) {
    double d = std::remainder(a - centre, 360.0);
    double c = std::abs(d) < 90 ? std::pow(std::cos(d * kPi / 180), 2) : 0;
    t.field[static_cast<std::size_t>(a)] = std::max(c, floor);
  }
  t.fileName = name;
  return t;
}

PlotTrace Constant(double v) {
  PlotTrace t;
  t.field.fill(v);
  t.fileName = "omni.pat";
  return t;
}

std::vector<DrawOp> Draw(const std::vector<PlotTrace>& traces, const PlotOptions& o,
                         PlotLayout* out = nullptr) {
  PlotLayout l = LayOutComparisonPlot(traces, o);
  if (out) *out = l;
  RecordingCanvas canvas;
  DrawComparisonPlot(canvas, traces, o, l);
  return canvas.Ops();
}

std::vector<std::string> Texts(const std::vector<DrawOp>& ops) {
  std::vector<std::string> out;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
  return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

double Distance(const PlotLayout& l, double x, double y) { return std::hypot(x - l.cx, y - l.cy); }

TEST(ComparisonPlot, LegendStaysBelowThePlotForAnyNumberOfPatterns) {
  for (std::size_t n : {1u, 2u, 5u, 12u}) {
    SCOPED_TRACE(n);
    std::vector<PlotTrace> traces;
    for (std::size_t i = 0; i < n; ++i)
      traces.push_back(Lobe(static_cast<double>(i) * 37, 0.05,
                            "a-file-name-long-enough-to-need-cutting-at-the-right-edge-of-the-page.fig"));
    traces[0].station = "KVXR 4417-A";
    for (bool db : {false, true}) {
      PlotOptions o;
      o.db = db;
      PlotLayout l;
      auto ops = Draw(traces, o, &l);
      // The plot with its azimuth labels ends above the legend.
      EXPECT_LT(l.cy + l.radius + 400, l.legendTop);
      int legendTexts = 0;
      RecordingCanvas metrics;
      for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Text && op.font.sizePt == 9) {
          ++legendTexts;
          EXPECT_GE(op.y, l.legendTop) << op.text;
          metrics.SetFontSize(op.font.sizePt);
          EXPECT_LE(op.x + metrics.TextWidth(op.text), l.width) << op.text;
          EXPECT_LE(op.y + metrics.TextHeight(op.text), l.height) << op.text;
        }
        // Nothing of the plot reaches into the legend.
        if (op.kind == DrawOp::Kind::Line && Distance(l, op.x, op.y) < l.radius + 1 &&
            Distance(l, op.x2, op.y2) < l.radius + 1) {
          EXPECT_LT(op.y, l.legendTop);
          EXPECT_LT(op.y2, l.legendTop);
        }
      }
      EXPECT_EQ(legendTexts, static_cast<int>(2 * n + 1));  // two lines each and the half-power note
    }
  }
}

TEST(ComparisonPlot, LegendNamesFileStationComponentAndFigures) {
  PlotTrace t = Lobe(90);
  t.station = "KVXR 4417-A";
  t.component = "vertical";
  auto texts = Texts(Draw({t, Constant(0)}, {}));
  EXPECT_TRUE(Has(texts, "1. lobe.pat  ·  KVXR 4417-A  ·  vertical"));
  // cos^2 lobe: half power where cos^2 = 0.7071, 32.76 degrees each side.
  EXPECT_TRUE(Has(texts, "max 1.000 at 90°   RMS 0.435   half-power 65.5°   F/B 26.02 dB"));
  EXPECT_TRUE(Has(texts, "2. omni.pat  ·  horizontal"));
  EXPECT_TRUE(Has(texts, "max 0.000   RMS 0.000   no figures: no value above 1E-09"));
  EXPECT_TRUE(Has(texts, "half-power points of 1: 57.2° and 122.8°"));
  EXPECT_TRUE(Has(texts, "Relative field pattern"));
}

TEST(ComparisonPlot, DbScaleRingsAndRadii) {
  PlotOptions o;
  o.db = true;
  PlotLayout l = LayOutComparisonPlot({Constant(1)}, o);
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, 1), l.radius);
  EXPECT_NEAR(PlotRadius(l, o, std::pow(10.0, -20.0 / 20)), l.radius / 2, 1e-9);
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, 1e-3), 0);  // -60 dB lies below the range: the centre
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, 0), 0);
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, -0.5), 0);
  o.rangeDb = 30;
  EXPECT_NEAR(PlotRadius(l, o, std::pow(10.0, -10.0 / 20)), l.radius * 2 / 3, 1e-9);

  o.rangeDb = 40;
  auto texts = Texts(Draw({Constant(1)}, o));
  for (const char* label :
       {"0 dB", "-10 dB", "-20 dB", "-30 dB", "-40 dB", "0°", "90°", "330°", "Relative field pattern, dB"})
    EXPECT_TRUE(Has(texts, label)) << label;
  EXPECT_FALSE(Has(texts, "-50 dB"));
}

TEST(ComparisonPlot, LinearScaleRingsEveryTenthUpToOneOrTheLargestValue) {
  PlotOptions o;
  PlotLayout l = LayOutComparisonPlot({Constant(0.5)}, o);
  EXPECT_DOUBLE_EQ(l.outerRing, 1);
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, 0.5), l.radius / 2);
  auto texts = Texts(Draw({Constant(0.5)}, o));
  for (const char* label : {"0.1", "0.5", "1.0"}) EXPECT_TRUE(Has(texts, label)) << label;

  // After scaling to RMS a value of 1.23: the rings go on to 1.3.
  PlotTrace scaled = Constant(1);
  scaled.field[40] = 1.23;
  l = LayOutComparisonPlot({Constant(0.5), scaled}, o);
  EXPECT_NEAR(l.outerRing, 1.3, 1e-12);
  EXPECT_NEAR(PlotRadius(l, o, 1.3), l.radius, 1e-9);
  EXPECT_TRUE(Has(Texts(Draw({scaled}, o)), "1.3"));
  // In dB the largest value is then the edge.
  o.db = true;
  l = LayOutComparisonPlot({scaled}, o);
  EXPECT_DOUBLE_EQ(PlotRadius(l, o, 1.23), l.radius);

  // A damaged file's huge value keeps the ring count small.
  PlotTrace huge = Constant(1);
  huge.field[3] = 1e30;
  o.db = false;
  auto ops = Draw({huge}, o, &l);
  EXPECT_LE(
      std::count_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::Text; }),
      40);
}

TEST(ComparisonPlot, HalfPowerPointsOfTheFirstPatternAreMarked) {
  // cos^2 lobe at 90: half power at 90 -+ 32.765 degrees, 0.7071 of the edge.
  PlotTrace first = Lobe(90), second = Lobe(200);
  PlotLayout l;
  auto ops = Draw({first, second}, {}, &l);
  double h = std::acos(std::pow(0.5, 0.25)) * 180 / kPi;
  for (double az : {90 - h, 90 + h}) {
    SCOPED_TRACE(az);
    // Linear interpolation between whole degrees moves the point a little.
    double r = l.radius / std::sqrt(2.0), a = az * kPi / 180;
    double x = l.cx + r * std::sin(a), y = l.cy - r * std::cos(a);
    // The diamond's top corner starts its first line.
    auto top = std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) {
      return op.kind == DrawOp::Kind::Line && op.width == 2 && std::abs(op.x - x) < 30 &&
             std::abs(op.y - (y - 110)) < 30;
    });
    ASSERT_NE(top, ops.end());
    EXPECT_EQ(top->color, StyleFor(0).color);
  }
  // An omni first pattern has none and no note.
  auto texts = Texts(Draw({Constant(1), first}, {}));
  EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.rfind("half-power points", 0) == 0; }));
}

TEST(ComparisonPlot, TraceStylesAreDistinctAndDashesRunAsTheyShould) {
  std::set<std::tuple<int, int, int, std::vector<double>>> seen;
  for (std::size_t i = 0; i < 49; ++i) {
    TraceStyle s = StyleFor(i);
    EXPECT_TRUE(seen.insert({s.color.r, s.color.g, s.color.b, s.dashes}).second) << i;
    EXPECT_FALSE(s.color.r > 200 && s.color.g > 200) << "too pale on white: " << i;
  }
  EXPECT_TRUE(StyleFor(0).dashes.empty());  // the first pattern solid

  // The legend sample of pattern 2 is 800 twips of its dash pattern (300 on, 150 off).
  PlotLayout l;
  auto ops = Draw({Lobe(0), Lobe(100)}, {}, &l);
  std::vector<std::pair<double, double>> pieces;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::Line && op.color == StyleFor(1).color && op.y > l.legendTop && op.y == op.y2)
      pieces.push_back({op.x, op.x2});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].second - pieces[0].first, 300, 1e-6);
  EXPECT_NEAR(pieces[1].first - pieces[0].second, 150, 1e-6);
  EXPECT_NEAR(pieces[1].second - pieces[1].first, 300, 1e-6);
}

TEST(ComparisonPlot, ZerosAndNegativesSitAtTheCentreOnEitherScale) {
  PlotTrace t = Constant(0);
  t.field[10] = -1;
  for (bool db : {false, true}) {
    PlotOptions o;
    o.db = db;
    PlotLayout l;
    auto ops = Draw({t}, o, &l);
    for (const DrawOp& op : ops)
      if (op.kind == DrawOp::Kind::Line && op.width == 3 && op.y < l.legendTop) {
        EXPECT_NEAR(op.x, l.cx, 1e-9);
        EXPECT_NEAR(op.y, l.cy, 1e-9);
      }
  }
}

}  // namespace
}  // namespace vantrel
