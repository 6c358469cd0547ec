#pragma once
// The answers a filing needs from a pattern: the directional-antenna limits of
// 47 CFR 73.316(b)(1) and (b)(2), the tabulation with ERP, and a measured
// pattern set against the licensed one.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/PatternAnalysis.h"

namespace vantrel {

// 47 CFR 73.316(b)(1): maximum to minimum radiation in the horizontal plane.
inline constexpr double kMaxToMinLimitDb = 15;
// 47 CFR 73.316(b)(2): change per 10 degrees of azimuth.
inline constexpr double kChange10LimitDb = 2;

struct MaxToMinResult {
  std::optional<double> valueDb;  // none when the minimum is 0 or below (infinite)
  double limitDb = kMaxToMinLimitDb;
  bool pass = false;
  double maximumAzimuth = 0;  // the centre of the main beam's run
  double minimumAzimuth = 0;  // the centre of the minimum's run
};

struct Change10Result {
  std::optional<double> valueDb;  // none when a field 10 degrees from another is 0 or below
  double limitDb = kChange10LimitDb;
  bool pass = false;
  int fromAzimuth = 0;  // the two azimuths 10 degrees apart with the largest change
  int toAzimuth = 0;
};

struct DirectionalCheck {
  MaxToMinResult maxToMin;
  Change10Result change10;
  bool Pass() const { return maxToMin.pass && change10.pass; }
};

// Nothing for a pattern without figures (absent, or not finite).
std::optional<DirectionalCheck> CheckDirectional(std::span<const double> field,
                                                 double maxRatioDb = kMaxToMinLimitDb,
                                                 double maxChangeDb = kChange10LimitDb);

struct TableRow {
  double azimuth = 0;       // whole, or a half degree for a run's centre
  double field = 0;         // relative to the reference
  bool additional = false;  // a maximum or minimum off the step
};

// One row every `step` degrees from 0, and one for each run of the component's
// maximum and minimum at the run's centre (flagged when it is not on the step),
// in azimuth order. Fields are divided by `reference` (the composite maximum).
std::vector<TableRow> FilingTable(std::span<const double> field, int step, double reference);

struct Comparison {
  std::vector<AzimuthRun> excessRuns;  // where measured > licensed, clockwise from north
  int excessCount = 0;
  // The worst excess: the azimuth, both fields and their ratio in dB (none when
  // the licensed field there is 0 or below).
  std::optional<int> worstAzimuth;
  std::optional<double> worstDb;
  double worstMeasured = 0, worstLicensed = 0;
  double rmsPercent = 0;        // measured RMS as a percentage of the licensed RMS
  double scale = 1;             // the largest k <= 1 with k x measured <= licensed everywhere
  double scaledRmsPercent = 0;  // rmsPercent x scale
};

Comparison ComparePatterns(std::span<const double> measured, std::span<const double> licensed);

}  // namespace vantrel
