// Beamwidths, front-to-back/rear, circularity, directivity and nulls on hand-made
// patterns whose figures are known in closed form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "core/analysis/PatternAnalysis.h"

namespace vantrel {
namespace {

using Field = std::array<double, 361>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // "expect nothing"

double Rad(double deg) { return deg * kPi / 180; }
// Signed angle from `centre` to `a`, -180 < d <= 180.
double Offset(int a, double centre) {
  double d = std::fmod(a - centre + 540.0, 360.0) - 180;
  return d == -180 ? 180 : d;
}

Field Make(const std::function<double(int)>& f) {
  Field out{};
  for (int a = 0; a < 360; ++a) out[static_cast<std::size_t>(a)] = f(a);
  out[360] = 12345;  // the closing copy never counts
  return out;
}

// cos^4 of the offset inside +-90 degrees, a floor behind: half power at
// acos(2^(-1/8)) = 23.4791 degrees each side, -10 dB at acos(10^(-1/8)) = 41.3903.
Field CosineLobe(double centre, double floor = 0.05) {
  return Make([=](int a) {
    double d = Offset(a, centre);
    double c = std::abs(d) < 90 ? std::pow(std::cos(Rad(d)), 4) : 0;
    return std::max(c, floor);
  });
}
const double kHalfPowerHalfWidth = std::acos(std::pow(2.0, -1.0 / 8)) * 180 / kPi;
const double kTenDbHalfWidth = std::acos(std::pow(10.0, -1.0 / 8)) * 180 / kPi;

struct Case {
  const char* name;
  Field field;
  double beamAxis;
  double halfPower, left, right;  // kNone: no beamwidth
  double tenDb;
  double frontToBack, frontToRear, circularity, directivity;  // kNone: null
  std::vector<std::pair<double, double>> nulls;               // depth kNone: infinitely deep
  double tolerance = 0.01;
};

void ExpectMaybe(const std::optional<double>& got, double want, double tol, const char* what) {
  SCOPED_TRACE(what);
  if (std::isnan(want)) {
    EXPECT_FALSE(got.has_value()) << *got;
  } else {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(*got, want, tol);
  }
}

std::optional<double> Width(const std::optional<LobeWidth>& w) {
  return w ? std::optional<double>(w->width) : std::nullopt;
}

double Db(double r) { return 20 * std::log10(r); }

// 20 log10(max / RMS) straight from the definition.
double DirectivityOf(const Field& f) {
  double m = 0, sum = 0;
  for (int a = 0; a < 360; ++a) m = std::max(m, f[static_cast<std::size_t>(a)]);
  for (int a = 0; a < 360; ++a) sum += f[static_cast<std::size_t>(a)] * f[static_cast<std::size_t>(a)];
  return Db(m / std::sqrt(sum / 360));
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const double hp = kHalfPowerHalfWidth, ten = kTenDbHalfWidth;
  {
    Field f = CosineLobe(100);
    cases.push_back({"cosine lobe at 100",
                     f,
                     100,
                     2 * hp,
                     100 - hp,
                     100 + hp,
                     2 * ten,
                     Db(1 / 0.05),
                     Db(1 / 0.05),
                     Db(1 / 0.05),
                     DirectivityOf(f),
                     {{280, Db(20)}}});
  }
  {
    // The same lobe centred on 355 straddles north: the walk crosses 0/360.
    Field f = CosineLobe(355);
    cases.push_back({"lobe straddling 0/360",
                     f,
                     355,
                     2 * hp,
                     355 - hp,
                     355 + hp - 360,
                     2 * ten,
                     Db(1 / 0.05),
                     Db(1 / 0.05),
                     Db(1 / 0.05),
                     DirectivityOf(f),
                     {{175, Db(20)}}});
  }
  {
    // Nearly omni: 1 +- 0.1, never down 3 dB.
    Field f = Make([](int a) { return 0.95 + 0.05 * std::cos(Rad(2 * a)); });
    cases.push_back({"omni with ripple", f, 0, kNone, 0, 0, kNone, 0, 0, Db(1 / 0.9), DirectivityOf(f), {}});
  }
  {
    Field f = Make([](int) { return 0.5; });
    cases.push_back({"constant", f, 179.5, kNone, 0, 0, kNone, 0, 0, 0, 0, {}});
  }
  {
    // Cardioid (1 + cos)/2 with an exact zero behind: no F/B, no circularity, an
    // infinitely deep null; the rear half's largest value is 0.5 at 90 and 270.
    // Half power where cos = sqrt(2) - 1.
    Field f = Make([](int a) { return a == 180 ? 0.0 : (1 + std::cos(Rad(a))) / 2; });
    double h = std::acos(std::sqrt(2.0) - 1) * 180 / kPi;
    double t = std::acos(2 * std::pow(10.0, -0.5) - 1) * 180 / kPi;
    cases.push_back({"cardioid with a zero behind",
                     f,
                     0,
                     2 * h,
                     360 - h,
                     h,
                     2 * t,
                     kNone,
                     Db(2),
                     kNone,
                     DirectivityOf(f),
                     {{180, kNone}},
                     0.02});
  }
  {
    // Two equal maxima, at 40 (narrow lobe) and 220 (wide cos^2 lobe): the main
    // beam is the one with the wider half-power lobe, and its back is the other
    // lobe. Half power where cos^2 = 1/sqrt(2), -10 dB where cos^2 = 10^(-1/2).
    Field narrow = CosineLobe(40, 0), wide = Make([](int a) {
                                        double d = Offset(a, 220);
                                        return std::abs(d) < 90 ? std::pow(std::cos(Rad(d)), 2) : 0;
                                      });
    Field f = Make([&](int a) {
      return std::max({narrow[static_cast<std::size_t>(a)], wide[static_cast<std::size_t>(a)], 0.01});
    });
    const double whp = std::acos(std::pow(2.0, -0.25)) * 180 / kPi;
    const double wten = std::acos(std::pow(10.0, -0.25)) * 180 / kPi;
    Case c{"two equal maxima", f, 220, 2 * whp, 220 - whp,        220 + whp,
           2 * wten,           0, 0,   Db(100), DirectivityOf(f), {{123.5, Db(100)}, {316.5, Db(100)}}};
    c.tolerance = 0.02;
    cases.push_back(c);
  }
  {
    // One degree wide: interpolation between whole degrees gives the width.
    // Half power: 1 - (1 - 0.5) t = 0.7071 -> t = 0.5858 each side; -10 dB: one
    // whole degree then (0.5 - 0.3162) / 0.4 = 0.4594.
    Field f = Make([](int a) { return a == 200 ? 1.0 : (a == 199 || a == 201) ? 0.5 : 0.1; });
    double t = (1 - 1 / std::sqrt(2.0)) / 0.5;
    double u = 1 + (0.5 - std::pow(10.0, -0.5)) / 0.4;
    Case c{"lobe under 2 degrees", f,         200, 2 * t, 200 - t, 200 + t, 2 * u, 20, 20, 20,
           DirectivityOf(f),       {{20, 20}}};
    c.tolerance = 1e-9;
    cases.push_back(c);
  }
  return cases;
}

TEST(PatternAnalysis, KnownFigures) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto r = AnalysePattern(c.field);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->beamAxis, c.beamAxis);
    ExpectMaybe(Width(r->halfPower), c.halfPower, c.tolerance, "half-power beamwidth");
    if (r->halfPower && !std::isnan(c.halfPower)) {
      EXPECT_NEAR(r->halfPower->leftAzimuth, c.left, c.tolerance);
      EXPECT_NEAR(r->halfPower->rightAzimuth, c.right, c.tolerance);
    }
    ExpectMaybe(Width(r->tenDb), c.tenDb, c.tolerance, "-10 dB beamwidth");
    ExpectMaybe(r->frontToBackDb, c.frontToBack, 1e-9, "front-to-back");
    ExpectMaybe(r->frontToRearDb, c.frontToRear, 1e-9, "front-to-rear");
    ExpectMaybe(r->circularityDb, c.circularity, 1e-9, "circularity");
    EXPECT_NEAR(r->directivityDb, c.directivity, 1e-9);
    ASSERT_EQ(r->nulls.size(), c.nulls.size());
    for (std::size_t i = 0; i < c.nulls.size(); ++i) {
      EXPECT_EQ(r->nulls[i].azimuth, c.nulls[i].first);
      ExpectMaybe(r->nulls[i].depthDb, c.nulls[i].second, 1e-9, "null depth");
    }
  }
}

TEST(PatternAnalysis, NullsAreDeepLocalMinimaOnePerFlatRun) {
  // A flat 11 degree null at -26 dB (reported at its middle), a single-degree
  // null at -12 dB, a dip to -6 dB that is no null, and a flat floor across
  // north whose middle is 0.
  Field f = Make([](int a) {
    if (a >= 170 && a <= 180) return 0.05;
    if (a == 90) return 0.25;
    if (a == 270) return 0.5;
    if (a >= 350 || a <= 10) return 0.2;
    return 1.0 - 0.001 * std::abs(Offset(a, 45));
  });
  auto r = AnalysePattern(f);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->nulls.size(), 3u);
  EXPECT_EQ(r->nulls[0].azimuth, 0);
  EXPECT_NEAR(*r->nulls[0].depthDb, Db(1 / 0.2), 1e-9);
  EXPECT_EQ(r->nulls[1].azimuth, 90);
  EXPECT_NEAR(*r->nulls[1].depthDb, Db(1 / 0.25), 1e-9);
  EXPECT_EQ(r->nulls[2].azimuth, 175);
  EXPECT_NEAR(*r->nulls[2].depthDb, Db(1 / 0.05), 1e-9);
}

TEST(PatternAnalysis, DirectivityOfOneSpikeOverHalf) {
  // rms sqrt((1 + 359 x 0.25) / 360) = 0.502079: 5.9846 dB, the power factor
  // 360 / 90.75 of the exports in dB.
  Field f = Make([](int a) { return a == 7 ? 1.0 : 0.5; });
  auto r = AnalysePattern(f);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->directivityDb, -Db(std::sqrt((1 + 359 * 0.25) / 360)), 1e-12);
  EXPECT_NEAR(r->directivityDb, 10 * std::log10(360 / 90.75), 1e-12);
}

TEST(PatternAnalysis, NoFiguresWithoutAPositiveFiniteMaximum) {
  struct NoCase {
    const char* name;
    Field field;
  } cases[] = {
      {"all zero (the empty component of a one-pattern format)", Make([](int) { return 0.0; })},
      {"1E-09 everywhere (a .PAT file's vertical component)", Make([](int) { return 1e-9; })},
      {"all negative", Make([](int a) { return -0.1 - a * 0.001; })},
      {"an overflowed value", Make([](int a) { return a == 3 ? HUGE_VAL : 0.5; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(AnalysePattern(c.field).has_value());
  }
}

TEST(PatternAnalysis, FieldFallingExactlyToTheLevelEndsTheLobeThere) {
  // 0.5 at 10 degrees either side of the maximum is the level itself: width 20.
  Field f = Make([](int a) {
    int d = std::abs(static_cast<int>(Offset(a, 50)));
    return d < 10 ? 1.0 : d == 10 ? 0.5 : 0.2;
  });
  auto w = LobeWidthAt(f, AzimuthRun{41, 59}, 0.5);
  ASSERT_TRUE(w);
  EXPECT_DOUBLE_EQ(w->width, 20);
  EXPECT_DOUBLE_EQ(w->leftAzimuth, 40);
  EXPECT_DOUBLE_EQ(w->rightAzimuth, 60);
}

TEST(PatternAnalysis, NegativeFieldBehindGivesNoFrontToBack) {
  Field f = Make([](int a) { return a == 180 ? -0.2 : 1.0 - a * 0.001; });
  auto r = AnalysePattern(f);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->frontToBackDb);
  EXPECT_FALSE(r->circularityDb);
  ASSERT_EQ(r->nulls.size(), 1u);
  EXPECT_EQ(r->nulls[0].azimuth, 180);
  EXPECT_FALSE(r->nulls[0].depthDb);
}

}  // namespace
}  // namespace vantrel
