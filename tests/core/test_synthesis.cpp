// Panels round a tower and bays on a mast, against figures worked out
// independently of the code (by hand or with a separate script).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <thread>
#include <vector>

#include "core/analysis/ElevationAnalysis.h"
#include "core/analysis/PatternAnalysis.h"
#include "core/design/Parallel.h"
#include "core/design/Synthesis.h"

namespace vantrel {
namespace {

AzimuthDesign Panels(std::initializer_list<Panel> panels, double mhz = 98.7) {
  AzimuthDesign d;
  d.frequencyMHz = mhz;
  d.horizontal = CardioidElement();
  d.panels = panels;
  return d;
}

TEST(AzimuthSynthesis, ThreeCardioidPanelsRoundATower) {
  PatternDocument doc;
  std::string error;
  ASSERT_TRUE(SynthesiseAzimuth(Panels({{0, 0.5, 1, 0}, {120, 0.5, 1, 0}, {240, 0.5, 1, 0}}), doc, error));
  std::span<const double> h(doc.HorizontalField.data(), kAzimuths);
  auto a = AnalysePattern(h);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->maximum, 1);
  EXPECT_EQ(a->beamAxis, 60);
  EXPECT_NEAR(a->minimum, 0.7511, 5e-5);
  EXPECT_EQ(a->minimumRun.Centre(), 0);
  EXPECT_NEAR(20 * std::log10(1 / a->minimum), 2.486, 5e-4);
  double sum = 0;
  for (double v : h) sum += v * v;
  EXPECT_NEAR(std::sqrt(sum / kAzimuths), 0.8797, 5e-5);
  EXPECT_TRUE(std::all_of(doc.VerticalField.begin(), doc.VerticalField.begin() + kAzimuths,
                          [](double v) { return v == 0; }));
  EXPECT_EQ(doc.HorizontalField[360], doc.HorizontalField[0]);
}

TEST(AzimuthSynthesis, CasesWithKnownAnswers) {
  const AzimuthElement cardioid = CardioidElement();
  // One panel anywhere gives the element turned to its face (its offset only
  // shifts the phase).
  for (double face : {0.0, 37.0, 200.0}) {
    SCOPED_TRACE(face);
    PatternDocument doc;
    std::string error;
    ASSERT_TRUE(SynthesiseAzimuth(Panels({{face, 1.3, 0.4, 25}}), doc, error));
    for (int az = 0; az < kAzimuths; az += 7)
      EXPECT_NEAR(doc.HorizontalField[static_cast<std::size_t>(az)], ElementField(cardioid, az - face),
                  1e-12);
  }
  // Turning every face by 30 degrees turns the pattern by 30.
  PatternDocument base, turned;
  std::string error;
  ASSERT_TRUE(
      SynthesiseAzimuth(Panels({{0, 0.6, 1, 0}, {90, 0.6, 0.5, 40}, {180, 0.6, 1, -10}}), base, error));
  ASSERT_TRUE(
      SynthesiseAzimuth(Panels({{30, 0.6, 1, 0}, {120, 0.6, 0.5, 40}, {210, 0.6, 1, -10}}), turned, error));
  for (int az = 0; az < kAzimuths; ++az)
    EXPECT_NEAR(turned.HorizontalField[static_cast<std::size_t>((az + 30) % 360)],
                base.HorizontalField[static_cast<std::size_t>(az)], 1e-12);
  // Two isotropic points half a wavelength apart, fed in phase: a null end-on
  // (cos of pi/2 cos phi), the maximum broadside.
  AzimuthDesign pair =
      Panels({{90, 0.25 * kSpeedOfLight / 100e6, 1, 0}, {270, 0.25 * kSpeedOfLight / 100e6, 1, 0}}, 100);
  pair.horizontal.fill(1);
  PatternDocument doc;
  ASSERT_TRUE(SynthesiseAzimuth(pair, doc, error));
  for (int az : {0, 30, 60, 90})
    EXPECT_NEAR(doc.HorizontalField[static_cast<std::size_t>(az)],
                std::fabs(std::cos(std::numbers::pi / 2 * std::sin(az * std::numbers::pi / 180))), 1e-12);
}

TEST(AzimuthSynthesis, PanelsThatCancelAreRefused) {
  AzimuthDesign d = Panels({{0, 0, 1, 0}, {0, 0, 1, 180}});
  PatternDocument doc;
  std::string error;
  EXPECT_FALSE(SynthesiseAzimuth(d, doc, error));
  EXPECT_NE(error.find("cancel"), std::string::npos);
}

ElevationDesign Bays(int n, double spacing, double tilt) {
  ElevationDesign d;
  d.spacing = spacing;
  d.tilt = tilt;
  d.bays.assign(static_cast<std::size_t>(n), Bay{});
  return d;
}

TEST(ElevationSynthesis, SixBaysWithTiltAndNullFill) {
  ElevationDesign d = Bays(6, 0.9, 0.75);
  d.bays[0].amplitude = d.bays[1].amplitude = std::sqrt(0.5);  // the bottom two at half power
  ElevationCut cut;
  std::string error;
  ASSERT_TRUE(SynthesiseElevation(d, cut, error));
  auto f = AnalyseElevation(cut);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->beamTilt, 0.741, 5e-4);
  ASSERT_TRUE(f->halfPowerBeamwidth);
  EXPECT_NEAR(*f->halfPowerBeamwidth, 9.85, 5e-3);
  ASSERT_TRUE(f->firstNull);
  EXPECT_NEAR(f->firstNull->depression, 12.11, 5e-3);
  EXPECT_NEAR(f->firstNull->fillPercent, 7.23, 5e-3);
  ASSERT_TRUE(f->horizonField);
  EXPECT_NEAR(*f->horizonField, 0.9926, 5e-5);
}

TEST(ElevationSynthesis, UniformArrays) {
  struct Case {
    int bays;
    double spacing, firstNull;  // asin(1 / (N d)), the array factor's first zero
  } cases[] = {{8, 1, 7.18}, {4, 0.5, 30}, {2, 1, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bays);
    ElevationDesign d = Bays(c.bays, c.spacing, 0);
    // The cos element keeps the grating lobes at +-90 below the beam; its own
    // zeros lie only there, so the nulls are the array factor's.
    ElevationCut cut;
    std::string error;
    ASSERT_TRUE(SynthesiseElevation(d, cut, error));
    auto f = AnalyseElevation(cut);
    ASSERT_TRUE(f && f->firstNull);
    EXPECT_NEAR(f->firstNull->depression, c.firstNull, 5e-3);
    EXPECT_NEAR(f->firstNull->fillPercent, 0, 0.05);  // the grid steps past the exact zero
    EXPECT_NEAR(f->beamTilt, 0, 1e-9);
  }
}

TEST(ElevationSynthesis, DirectivityOfKnownCuts) {
  // A single cos element: D = 2 / integral cos^3 = 2 / (4/3) = 1.5.
  ElevationCut cut;
  std::string error;
  ASSERT_TRUE(SynthesiseElevation(Bays(1, 1, 0), cut, error));
  auto d = VerticalDirectivity(cut);
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->ratio, 1.5, 1e-4);
  EXPECT_NEAR(d->dbd, 10 * std::log10(1.5) - 2.15, 1e-4);
  // Isotropic: integral cos = 2, D = 1.
  ElevationCut flat;
  for (int i = -90; i <= 90; ++i) flat.points.push_back({static_cast<double>(i), 0.5});
  d = VerticalDirectivity(flat);
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->ratio, 1, 1e-3);
}

// The large designs are computed in parts on several threads: every azimuth and
// every depression must still be the model's, wherever a part begins or ends.
TEST(AzimuthSynthesis, SixtyFourPanelsFollowTheModelAtEveryAzimuth) {
  AzimuthDesign d = Panels({});
  for (int i = 0; i < 64; ++i) d.panels.push_back({i * 5.625 + 0.3, 0.4 + 0.02 * i, 1 - 0.01 * i, 11.0 * i});
  PatternDocument doc;
  std::string error;
  ASSERT_TRUE(SynthesiseAzimuth(d, doc, error));
  const double k = 2 * std::numbers::pi * d.frequencyMHz * 1e6 / kSpeedOfLight, rad = std::numbers::pi / 180;
  std::vector<double> model(kAzimuths);
  for (std::size_t az = 0; az < kAzimuths; ++az) {
    std::complex<double> sum;
    for (const Panel& p : d.panels) {
      const double off = static_cast<double>(az) - p.azimuth;
      sum += p.amplitude * ElementField(d.horizontal, off) *
             std::polar(1.0, p.phase * rad + k * p.radius * std::cos(off * rad));
    }
    model[az] = std::abs(sum);
  }
  const double top = *std::max_element(model.begin(), model.end());
  for (std::size_t az = 0; az < kAzimuths; ++az)
    EXPECT_NEAR(doc.HorizontalField[az], model[az] / top, 1e-9) << az;
}

TEST(ElevationSynthesis, SixtyFourBaysFollowTheModelAtEveryDepression) {
  ElevationDesign d = Bays(64, 0.85, 1.5);
  for (std::size_t n = 0; n < d.bays.size(); ++n)
    d.bays[n] = {0.5 + 0.5 * std::sin(0.1 * static_cast<double>(n)), 3.0 * static_cast<double>(n % 5)};
  ElevationCut cut;
  std::string error;
  ASSERT_TRUE(SynthesiseElevation(d, cut, error));
  ASSERT_EQ(cut.points.size(), 18001u);
  std::vector<double> model(cut.points.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(cut.points[i].depression, -90 + static_cast<double>(i) * kElevationStep);
    model[i] = BayArrayField(d, cut.points[i].depression);
  }
  const double top = *std::max_element(model.begin(), model.end());
  for (std::size_t i = 0; i < model.size(); ++i) EXPECT_NEAR(cut.points[i].field, model[i] / top, 1e-9) << i;
  // The directivity takes such a cut's cosines from a table: they are the ones the
  // trapezoids over its points give.
  double integral = 0;
  const double rad = std::numbers::pi / 180;
  for (std::size_t i = 1; i < cut.points.size(); ++i) {
    const ElevationPoint &a = cut.points[i - 1], &b = cut.points[i];
    integral += (a.field * a.field * std::cos(a.depression * rad) +
                 b.field * b.field * std::cos(b.depression * rad)) /
                2 * (b.depression - a.depression) * rad;
  }
  auto directivity = VerticalDirectivity(cut);
  ASSERT_TRUE(directivity);
  EXPECT_DOUBLE_EQ(directivity->ratio, 2 / integral);
}

TEST(Parallel, EveryPartRunsOnceFromConcurrentAndNestedCallers) {
  constexpr std::size_t kParts = 37;
  auto runOnce = [] {
    std::vector<std::atomic<int>> runs(kParts);
    ForEachPart(kParts, [&](std::size_t k) {
      runs[k]++;
      // A job started from inside one runs on its own thread.
      if (k == 5) ForEachPart(3, [&](std::size_t j) { runs[j + 10]++; });
    });
    bool each = true;
    for (std::size_t k = 0; k < kParts; ++k) each = each && runs[k] == (k >= 10 && k < 13 ? 2 : 1);
    return each;
  };
  std::atomic<int> failed{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&] {
      for (int r = 0; r < 50; ++r)
        if (!runOnce()) ++failed;
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace vantrel
