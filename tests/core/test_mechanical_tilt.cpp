// The azimuth pattern of a tipped antenna, from its elevation cut, against the
// rotation worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/ops/DocumentOps.h"

namespace vantrel {
namespace {

// A cut linear in depression, so that interpolation between its points is exact:
// 0.5 + d/200 for d in -90..90, largest 0.95 at 90.
PatternDocument TiltFixture() {
  PatternDocument doc;
  doc.KeepsDbTexts = false;
  for (std::size_t i = 0; i < kAzimuths; ++i) doc.HorizontalField[i] = doc.VerticalField[i] = 0.8;
  ElevationCut cut;
  for (int d = -90; d <= 90; d += 3) cut.points.push_back({static_cast<double>(d), 0.5 + d / 200.0});
  doc.ElevationCuts.push_back(cut);
  return doc;
}

double Expected(double tilt, double toward, double depression, int az) {
  const double r = std::numbers::pi / 180;
  double d = std::asin(std::sin(depression * r) * std::cos(tilt * r) -
                       std::cos(depression * r) * std::sin(tilt * r) * std::cos((az - toward) * r)) /
             r;
  return 0.8 * (0.5 + d / 200) / 0.95;
}

TEST(MechanicalTilt, TheRotationOfTheSightLine) {
  struct Case {
    TiltBy tilt;
    int azimuth;
    double ownDepression;  // what the antenna itself sees, by hand
  } cases[] = {
      {{2, 90, 0}, 90, -2},   // toward the tilt the horizon is 2 above the antenna's own
      {{2, 90, 0}, 270, 2},   // behind it, 2 below
      {{2, 90, 0}, 0, 0},     // across it, the horizon stays
      {{2, 90, 5}, 90, 3},    // 5 down toward the tilt: 3 in the antenna's frame
      {{0, 0, 10}, 123, 10},  // untilted: the depression as given
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.azimuth);
    PatternDocument doc = TiltFixture();
    TiltPattern(doc, c.tilt);
    const auto i = static_cast<std::size_t>(c.azimuth);
    EXPECT_NEAR(doc.HorizontalField[i], 0.8 * (0.5 + c.ownDepression / 200) / 0.95, 1e-12);
    EXPECT_NEAR(doc.VerticalField[i], doc.HorizontalField[i], 1e-15);
  }
  // Every azimuth, against the formula.
  PatternDocument doc = TiltFixture();
  TiltPattern(doc, {7, 200, 3});
  for (int az = 0; az < kAzimuths; ++az)
    EXPECT_NEAR(doc.HorizontalField[static_cast<std::size_t>(az)], Expected(7, 200, 3, az), 1e-12);
  EXPECT_EQ(doc.HorizontalField[360], doc.HorizontalField[0]);
}

TEST(MechanicalTilt, WithoutACutTheDocumentStays) {
  PatternDocument doc = TiltFixture();
  doc.ElevationCuts.clear();
  TiltPattern(doc, {5, 0, 0});
  EXPECT_EQ(doc.HorizontalField[0], 0.8);
}

}  // namespace
}  // namespace vantrel
