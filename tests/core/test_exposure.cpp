// The far-field exposure estimate and the limits it is held against, with figures
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/design/Exposure.h"

namespace vantrel {
namespace {

TEST(Exposure, LimitsOfEachFrequencyRange) {
  struct Case {
    double mhz, general, occupational;  // uW/cm^2
  } cases[] = {
      {0.5, 100000, 100000}, {2, 180000.0 / 4, 100000}, {10, 1800, 9000},   {98.1, 200, 1000},
      {300, 200, 1000},      {600, 400, 2000},          {3000, 1000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mhz);
    auto l = MpeLimits(c.mhz);
    ASSERT_TRUE(l);
    EXPECT_NEAR(l->general, c.general, 1e-9 * c.general);
    EXPECT_NEAR(l->occupational, c.occupational, 1e-9 * c.occupational);
  }
  EXPECT_FALSE(MpeLimits(0.2));
  EXPECT_FALSE(MpeLimits(2e5));
}

TEST(Exposure, WorstCaseAtTheBase) {
  // 2.56 x 1.64 x 100 kW / (4 pi 98^2) = 3.4787 W/m^2 = 347.87 uW/cm^2.
  ExposureInput in{50, 50, 100};
  ExposureResult r = ExposureTable(in, *MpeLimits(98.1), 5, 100);
  EXPECT_NEAR(r.rows.front().density, 347.87, 0.005);
  EXPECT_EQ(r.maximum.distance, 0);
  EXPECT_NEAR(r.percentGeneral, 173.9, 0.05);
  EXPECT_TRUE(r.Exceeded());
  ASSERT_EQ(r.rows.size(), 21U);
  EXPECT_NEAR(r.rows[20].depression, std::atan2(98, 100) * 180 / std::numbers::pi, 1e-12);
  // Without the reflection (factor 1) the density is 1/2.56 of it.
  in.reflection = 1;
  EXPECT_NEAR(ExposureAt(in, 0).density, 347.87 / 2.56, 0.005);
}

TEST(Exposure, TheElevationCutShapesTheDensity) {
  // A cut that is 1 down to 40 degrees and 0.1 below 50: the points near the base
  // (steeper than 50) get 1 % of the power.
  ElevationCut cut;
  cut.points = {{-90, 0.5}, {0, 1}, {40, 1}, {50, 0.1}, {90, 0.1}};
  ExposureInput in{10, 0, 52};
  in.horizontalCut = &cut;
  ExposurePoint base = ExposureAt(in, 0), far = ExposureAt(in, 100);
  EXPECT_NEAR(base.fieldH, 0.1, 1e-12);
  EXPECT_NEAR(base.density, 2.56 * 1.64 * 10000 * 0.01 / (4 * std::numbers::pi * 2500) * 100, 1e-9);
  EXPECT_NEAR(far.fieldH, 1, 1e-12);  // atan(50/100) = 26.6 degrees
  // The maximum is found between rows too: here just past where the beam reaches the ground.
  ExposureResult r = ExposureTable(in, *MpeLimits(98), 50, 200);
  EXPECT_GT(r.maximum.density, r.rows[1].density);
  EXPECT_GT(r.maximum.distance, 41.9);  // 50 / tan(50) = 41.95 m
  EXPECT_LT(r.maximum.distance, 60);    // 50 / tan(40) = 59.6 m
}

}  // namespace
}  // namespace vantrel
