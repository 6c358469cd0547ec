// The pattern in 3D from two cuts, and the depression toward a ground point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/design/Pattern3d.h"

namespace vantrel {
namespace {

PatternDocument TwoCuts() {
  PatternDocument doc;
  for (std::size_t i = 0; i < kAzimuths; ++i)
    doc.HorizontalField[i] = 0.5 * (0.6 + 0.4 * std::cos(static_cast<double>(i) * std::numbers::pi / 180));
  ElevationCut cut;
  for (int d = -90; d <= 90; ++d)
    cut.points.push_back({static_cast<double>(d), 2 * std::cos(d * std::numbers::pi / 180)});
  doc.ElevationCuts.push_back(cut);
  return doc;
}

TEST(Pattern3d, BothMethodsKeepTheCuts) {
  std::string error;
  auto cuts = CutsOf(TwoCuts(), error);
  ASSERT_TRUE(cuts) << error;
  for (Method3d m : {Method3d::Product, Method3d::CrossWeighted}) {
    SCOPED_TRACE(static_cast<int>(m));
    for (int az : {0, 45, 90, 180, 300})  // the horizon: the azimuth cut
      EXPECT_NEAR(Field3d(*cuts, az, 0, m), 0.6 + 0.4 * std::cos(az * std::numbers::pi / 180), 1e-9);
    for (int d : {-60, -10, 20, 75})  // the azimuth of the maximum: the elevation cut
      EXPECT_NEAR(Field3d(*cuts, 0, d, m), std::cos(d * std::numbers::pi / 180), 1e-4);
  }
  // Off both cuts the product multiplies; the cross-weighted field is a weighted
  // mean of the two cuts' dB, so it lies between them.
  double h = 0.6 + 0.4 * std::cos(std::numbers::pi / 2), v = std::cos(std::numbers::pi / 4);
  EXPECT_NEAR(Field3d(*cuts, 90, 45, Method3d::Product), h * v, 1e-4);
  double cross = Field3d(*cuts, 90, 45, Method3d::CrossWeighted);
  EXPECT_GE(cross, std::min(h, v) - 1e-4);
  EXPECT_LE(cross, std::max(h, v) + 1e-4);
}

TEST(Pattern3d, GridAndRefusals) {
  std::string error;
  auto cuts = CutsOf(TwoCuts(), error);
  ASSERT_TRUE(cuts);
  std::string csv = Pattern3dCsv(*cuts, 10, Method3d::Product);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 36 * 19);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "azimuth,depression,relative_field,db\r");
  EXPECT_NE(csv.find("\n0.00,0.00,1.00000,0.00\r\n"), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 1 + 36 * 19);
  PatternDocument noCut = TwoCuts();
  noCut.ElevationCuts.clear();
  EXPECT_FALSE(CutsOf(noCut, error));
  EXPECT_NE(error.find("elevation cut"), std::string::npos);
  PatternDocument noAzimuth = TwoCuts();
  noAzimuth.HorizontalField.fill(0);
  EXPECT_FALSE(CutsOf(noAzimuth, error));
}

TEST(Pattern3d, DepressionOnTheFourThirdsEarth) {
  // atan((ht - hr) / d) plus the earth's curvature d / (2 a), for small angles.
  struct Case {
    double height, receive, km;
  } cases[] = {{300, 9.1, 10}, {100, 9.1, 50}, {30, 30, 20}};
  for (const Case& c : cases) {
    double a = kEffectiveEarthRadiusKm * 1000, d = c.km * 1000;
    double approx = (std::atan((c.height - c.receive) / d) + d / (2 * a)) * 180 / std::numbers::pi;
    EXPECT_NEAR(DepressionToward(c.height, c.receive, c.km), approx, 2e-3);
  }
  EXPECT_NEAR(DepressionToward(300, 9.1, 10), 1.7000, 5e-4);
}

}  // namespace
}  // namespace vantrel
