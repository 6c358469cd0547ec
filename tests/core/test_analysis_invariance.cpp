// Every figure of a pattern stays the same when the pattern is turned by whole
// degrees or mirrored: the beam is found by its shape, never by where north is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/analysis/PatternAnalysis.h"

namespace vantrel {
namespace {

using Field = std::array<double, 360>;
constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180; }
double Db(double r) { return 20 * std::log10(r); }
// Signed angle from `centre` to `a`, -180 < d <= 180.
double Offset(int a, double centre) {
  double d = std::fmod(a - centre + 540.0, 360.0) - 180;
  return d == -180 ? 180 : d;
}

Field Make(const std::function<double(int)>& f) {
  Field out{};
  for (int a = 0; a < 360; ++a) out[static_cast<std::size_t>(a)] = f(a);
  return out;
}

Field CosineLobe(double centre, int power, double floor) {
  return Make([=](int a) {
    double d = Offset(a, centre);
    return std::max(std::abs(d) < 90 ? std::pow(std::cos(Rad(d)), power) : 0.0, floor);
  });
}

Field Rotated(const Field& f, int r) {
  Field out{};
  for (int a = 0; a < 360; ++a) out[static_cast<std::size_t>((a + r) % 360)] = f[static_cast<std::size_t>(a)];
  return out;
}

Field Mirrored(const Field& f) {
  Field out{};
  for (int a = 0; a < 360; ++a)
    out[static_cast<std::size_t>((360 - a) % 360)] = f[static_cast<std::size_t>(a)];
  return out;
}

struct Hard {
  const char* name;
  Field field;
};

std::vector<Hard> HardPatterns() {
  std::vector<Hard> out;
  out.push_back({"lobe across 0/360", CosineLobe(352, 4, 0.05)});
  out.push_back({"flat top 40-60, null at 230", Make([](int a) {
                   if (a == 230) return 0.01;
                   if (a >= 40 && a <= 60) return 1.0;
                   double d = std::min(std::abs(Offset(a, 40)), std::abs(Offset(a, 60)));
                   return std::max(0.3, std::pow(std::cos(Rad(std::min(d, 89.0))), 2));
                 })});
  Field narrow = CosineLobe(40, 4, 0), wide = CosineLobe(220, 2, 0);
  out.push_back({"two equal maxima", Make([&](int a) {
                   auto i = static_cast<std::size_t>(a);
                   return std::max({narrow[i], wide[i], 0.01});
                 })});
  out.push_back({"zeros behind", Make([](int a) {
                   return std::abs(Offset(a, 200)) <= 12 ? 0.0
                                                         : std::max(0.0, std::cos(Rad(Offset(a, 20) / 2)));
                 })});
  out.push_back({"omni within 1 dB", Make([](int a) { return 1 - 0.05 * (1 + std::sin(Rad(3 * a + 10))); })});
  out.push_back({"deep narrow null",
                 Make([](int a) { return a == 301 ? 1e-4 : 0.6 + 0.4 * std::cos(Rad(Offset(a, 77))); })});
  out.push_back({"cardioid", Make([](int a) { return std::max(0.002, (1 + std::cos(Rad(a - 133))) / 2); })});
  out.push_back({"peanut", Make([](int a) { return std::max(0.03, std::abs(std::cos(Rad(a - 15)))); })});
  {
    // After --scale rms the maximum is well above 1.
    Field f = Make([](int a) { return std::max(0.1, std::pow(std::cos(Rad(Offset(a, 250) / 2)), 6)); });
    double sum = 0;
    for (double v : f) sum += v * v;
    const double rms = std::sqrt(sum / 360);
    for (double& v : f) v /= rms;
    out.push_back({"above 1 after --scale rms", f});
  }
  out.push_back({"even run of the maximum (175-180)", Make([](int a) {
                   return a >= 175 && a <= 180 ? 1.0
                                               : 0.2 + 0.7 * std::pow(std::cos(Rad(Offset(a, 177.5) / 2)), 2);
                 })});
  return out;
}

void ExpectSame(const std::optional<double>& a, const std::optional<double>& b, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(a.has_value(), b.has_value());
  if (a) {
    EXPECT_NEAR(*a, *b, 1e-9);
  }
}

double Width(const std::optional<LobeWidth>& w) { return w ? w->width : -1; }

// The azimuth `a` of the original lands at map(a) in the transformed pattern.
// Where the maximum's runs are a true tie (the omni's three equal crests) the
// axis may be any of them: the figures, checked below, are the same from each.
void ExpectSameFigures(const Field& field, const PatternAnalysis& o, const PatternAnalysis& t,
                       const std::function<double(double)>& map) {
  auto sameAzimuth = [](double x, double y) {
    double d = std::fmod(std::abs(x - y), 360.0);
    return std::min(d, 360 - d) < 1e-9;
  };
  std::vector<AzimuthRun> runs = RunsOf(field, o.maximum);
  const bool unique = std::count_if(runs.begin(), runs.end(), [&](const AzimuthRun& run) {
                        return sameAzimuth(map(run.Centre()), t.beamAxis);
                      }) == 1;
  EXPECT_TRUE(unique) << o.beamAxis << " -> " << t.beamAxis;
  if (runs.size() == 1) {
    EXPECT_TRUE(sameAzimuth(map(o.beamAxis), t.beamAxis));
  }
  EXPECT_EQ(o.maximumRun.Length(), t.maximumRun.Length());
  EXPECT_NEAR(Width(o.halfPower), Width(t.halfPower), 1e-9);
  EXPECT_NEAR(Width(o.tenDb), Width(t.tenDb), 1e-9);
  ExpectSame(o.frontToBackDb, t.frontToBackDb, "front-to-back");
  ExpectSame(o.frontToRearDb, t.frontToRearDb, "front-to-rear");
  ExpectSame(o.circularityDb, t.circularityDb, "circularity");
  EXPECT_NEAR(o.directivityDb, t.directivityDb, 1e-9);
  ASSERT_EQ(o.nulls.size(), t.nulls.size());
  for (const PatternNull& n : o.nulls) {
    auto it = std::find_if(t.nulls.begin(), t.nulls.end(),
                           [&](const PatternNull& m) { return sameAzimuth(map(n.azimuth), m.azimuth); });
    ASSERT_NE(it, t.nulls.end()) << "null at " << n.azimuth;
    ExpectSame(n.depthDb, it->depthDb, "null depth");
  }
}

TEST(AnalysisInvariance, EveryFigureSurvivesRotationAndMirroring) {
  for (const Hard& h : HardPatterns()) {
    SCOPED_TRACE(h.name);
    std::optional<PatternAnalysis> original = AnalysePattern(h.field);
    ASSERT_TRUE(original);
    for (int r = 1; r < 360; ++r) {
      SCOPED_TRACE("rotated by " + std::to_string(r));
      std::optional<PatternAnalysis> turned = AnalysePattern(Rotated(h.field, r));
      ASSERT_TRUE(turned);
      ExpectSameFigures(h.field, *original, *turned, [r](double a) { return a + r; });
    }
    for (int r : {0, 90, 211}) {
      SCOPED_TRACE("mirrored, then rotated by " + std::to_string(r));
      std::optional<PatternAnalysis> mirrored = AnalysePattern(Rotated(Mirrored(h.field), r));
      ASSERT_TRUE(mirrored);
      ExpectSameFigures(h.field, *original, *mirrored, [r](double a) { return 360 - a + r; });
    }
  }
}

TEST(AnalysisInvariance, FiguresAreTakenFromTheCentreOfTheBeam) {
  // A flat top from 40 to 60 with a null at 230: the back is opposite 50, not 40.
  Field flat = Make([](int a) { return a == 230 ? 0.01 : a >= 40 && a <= 60 ? 1.0 : 0.5; });
  auto r = AnalysePattern(flat);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->beamAxis, 50);
  EXPECT_EQ(r->maximumRun.from, 40);
  EXPECT_EQ(r->maximumRun.to, 60);
  EXPECT_NEAR(*r->frontToBackDb, 40.0, 1e-9);
  EXPECT_NEAR(r->halfPower->width, 20 + 2 * (1 - 1 / std::sqrt(2.0)) / 0.5, 1e-9);

  // A run of even length has its axis on a half degree; the back is halfway
  // between the two whole degrees opposite, linear in field.
  Field even = Make([](int a) {
    if (a >= 175 && a <= 180) return 1.0;
    if (a == 357) return 0.1;
    if (a == 358) return 0.3;
    return 0.5;
  });
  r = AnalysePattern(even);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->beamAxis, 177.5);
  EXPECT_NEAR(*r->frontToBackDb, Db(1 / 0.2), 1e-9);
  // Front-to-rear takes the largest field 90 to 270 degrees off the axis.
  EXPECT_NEAR(*r->frontToRearDb, Db(1 / 0.5), 1e-9);
  // A flat null of even length is given at its centre too.
  Field nulls =
      Make([](int a) { return a >= 100 && a <= 103 ? 0.01 : 1.0 - 0.001 * std::abs(Offset(a, 300)); });
  r = AnalysePattern(nulls);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->nulls.size(), 1u);
  EXPECT_EQ(r->nulls[0].azimuth, 101.5);
  EXPECT_EQ(r->minimumRun.from, 100);
  EXPECT_EQ(r->minimumRun.to, 103);
}

TEST(AnalysisInvariance, RunsAcrossNorthAndNegativeValues) {
  Field f = Make([](int a) { return a >= 355 || a <= 4 ? 1.0 : a == 90 ? -0.25 : a == 91 ? -0.5 : 0.3; });
  std::vector<AzimuthRun> runs = RunsOf(f, 1.0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].from, 355);
  EXPECT_EQ(runs[0].to, 4);
  EXPECT_EQ(runs[0].Length(), 10);
  EXPECT_DOUBLE_EQ(runs[0].Centre(), 359.5);
  EXPECT_DOUBLE_EQ(FieldAt(f, 359.5), 1.0);
  EXPECT_DOUBLE_EQ(FieldAt(f, 90.5), -0.375);
  NegativeValues n = CountNegative(f);
  EXPECT_EQ(n.count, 2);
  EXPECT_EQ(n.smallest, -0.5);
  auto r = AnalysePattern(f);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->beamAxis, 359.5);
  EXPECT_FALSE(r->circularityDb) << "a minimum below 0 has no ratio";
}

}  // namespace
}  // namespace vantrel
