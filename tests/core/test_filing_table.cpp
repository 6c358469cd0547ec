// The filing tabulation: which maxima and minima it lists, where, and the ERP a
// reviewer recomputes from the printed field.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/analysis/Engineering.h"

namespace vantrel {
namespace {

using Field = std::array<double, 360>;

// Linear in field between (azimuth, field) points, round the circle.
Field Between(std::vector<std::pair<int, double>> points) {
  Field f{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto [a0, y0] = points[i];
    auto [a1, y1] = points[(i + 1) % points.size()];
    const int span = (a1 - a0 + 360) % 360;
    for (int k = 0; k < span; ++k) f[static_cast<std::size_t>((a0 + k) % 360)] = y0 + (y1 - y0) * k / span;
  }
  return f;
}

// Three lobes and three nulls, a flat null over 89-90 and a 0.2 dB ripple at
// 111/112 on the flank of the second lobe (tests/data/engineering/three-lobes.pat).
Field ThreeLobes() {
  Field f = Between({{30, 1.0}, {89, 0.15}, {90, 0.15}, {150, 0.8}, {200, 0.3}, {260, 0.7}, {330, 0.5}});
  f[111] = 0.40;
  f[112] = 0.39;
  return f;
}

using Found = std::vector<std::pair<int, bool>>;  // azimuth, maximum

Found Extremes(const Field& f, double db) {
  Found out;
  for (const PatternExtreme& e : LocalExtremes(f, db)) out.emplace_back(e.azimuth, e.maximum);
  return out;
}

TEST(FilingTable, ListsTheMaximaAndMinimaThatStandOut) {
  const double dip = 0.7 / std::pow(10.0, 0.5 / 20);  // exactly 0.5 dB under the lobe at 180
  Field seam{};
  seam.fill(0.5);
  for (int a : {358, 359, 0, 1}) seam[static_cast<std::size_t>(a)] = 1.0;
  seam[180] = 0.2;
  Field flat{};
  flat.fill(0.7);
  struct Case {
    const char* name;
    Field field;
    double db;
    Found expected;
  } cases[] = {
      // The ripple is passed over; the 89-90 null goes to the later degree.
      {"lobes at 0.5 dB",
       ThreeLobes(),
       0.5,
       {{30, true}, {90, false}, {150, true}, {200, false}, {260, true}, {330, false}}},
      {"every extremum at 0 dB",
       ThreeLobes(),
       0,
       {{30, true},
        {90, false},
        {111, true},
        {112, false},
        {150, true},
        {200, false},
        {260, true},
        {330, false}}},
      // 0.8 over 0.3 is 8.5 dB: the second lobe and its nulls go, the deep null stays.
      {"only deep ones at 10 dB", ThreeLobes(), 10, {{30, true}, {90, false}}},
      // Nothing varies by 20 dB: the main beam and the minimum are still given.
      {"nothing that large", ThreeLobes(), 20, {{30, true}, {90, false}}},
      {"a dip of exactly the prominence",
       Between({{0, 1.0}, {90, 0.5}, {180, 0.7}, {200, dip}, {220, 0.75}, {270, 0.5}}),
       0.5,
       {{0, true}, {90, false}, {180, true}, {200, false}, {220, true}, {270, false}}},
      // Just under it, the higher of the two small lobes is the one kept.
      {"a dip just under it",
       Between({{0, 1.0}, {90, 0.5}, {180, 0.7}, {200, dip * 1.001}, {220, 0.75}, {270, 0.5}}),
       0.5,
       {{0, true}, {90, false}, {220, true}, {270, false}}},
      // A maximum over 358-1 is given at 0, the later middle degree; the flat
      // 0.5 between is no extreme.
      {"a run across north", seam, 0.5, {{0, true}, {180, false}}},
      {"a constant pattern", flat, 0.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extremes(c.field, c.db), c.expected);
  }

  // The same lobes wherever the pattern points: turned by 37 degrees, every
  // extreme turns with it.
  Field turned{};
  for (int a = 0; a < 360; ++a)
    turned[static_cast<std::size_t>((a + 37) % 360)] = ThreeLobes()[static_cast<std::size_t>(a)];
  Found expected;
  for (auto [a, max] : Extremes(ThreeLobes(), 0)) expected.emplace_back((a + 37) % 360, max);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Extremes(turned, 0), expected);
}

TEST(FilingTable, RowsOnTheStepAndExtremesOffIt) {
  const Field f = ThreeLobes();
  Field h = f, v{};
  v.fill(0.1);
  const std::vector<TableRow> rows = FilingTable(f, h, v, 30, 1.0, 0.5);
  std::vector<std::pair<int, bool>> got;  // azimuth, additional
  for (const TableRow& r : rows) got.emplace_back(r.azimuth, r.additional);
  // 12 rows on the step; 30, 150 and 330 are extremes on it, 90 too; 200 and 260 are off it.
  const std::vector<std::pair<int, bool>> want = {
      {0, false},  {30, false},  {60, false},  {90, false}, {120, false}, {150, false}, {180, false},
      {200, true}, {210, false}, {240, false}, {260, true}, {270, false}, {300, false}, {330, false}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(rows[1].extreme, Extreme::Maximum);
  EXPECT_EQ(rows[3].extreme, Extreme::Minimum);
  EXPECT_EQ(rows[0].extreme, Extreme::None);
  EXPECT_EQ(rows[7].vertical, 0.1);

  // ERP from the field as printed: 0.5286 is printed 0.529, so 6 kW gives
  // 6 x 0.529^2 = 1.679 kW (not 1.676 from the unrounded field).
  EXPECT_EQ(TabulatedField(0.5285714), 0.529);
  EXPECT_NEAR(TabulatedErpKw(6, 0.5285714), 1.679046, 1e-12);
}

}  // namespace
}  // namespace vantrel
