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
// A directional antenna's measured composite RMS against the authorized one.
inline constexpr double kMinRmsPercent = 85;

struct MaxToMinResult {
  std::optional<double> valueDb;  // none when the minimum is 0 or below (infinite)
  double limitDb = kMaxToMinLimitDb;
  bool pass = false;
  double maximumAzimuth = 0;  // the centre of the main beam's run
  double minimumAzimuth = 0;  // the centre of the minimum's run
  double maximum = 0, minimum = 0;
  AzimuthRun maximumRun, minimumRun;
  bool constant = false;  // every value equal: no azimuth to name
};

struct Change10Result {
  std::optional<double> valueDb;  // none when a field 10 degrees from another is 0 or below
  double limitDb = kChange10LimitDb;
  bool pass = false;
  int fromAzimuth = 0;  // the two azimuths 10 degrees apart with the largest change
  int toAzimuth = 0;
  bool changes = false;  // false when no two azimuths 10 degrees apart differ: none to name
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

// A local maximum or minimum of a component, counted once for a run of equal
// values and placed at a whole degree: the run's centre, or for a run of even
// length the later (clockwise) of its two middle degrees.
struct PatternExtreme {
  AzimuthRun run;
  int azimuth = 0;
  bool maximum = false;
};

// The maxima and minima that stand out by at least `minProminenceDb`: a maximum
// is kept when the field falls at least that far below it on both sides before
// it rises above it again, a minimum when the field rises that far above it on
// both sides. Ripple smaller than that is passed over, so a lobe with a ripple on
// its flank still shows once, at its top. A pattern that never varies that much
// gives its main beam and its first minimum; a constant one gives nothing.
// Clockwise from north.
std::vector<PatternExtreme> LocalExtremes(std::span<const double> field, double minProminenceDb);

enum class Extreme { None, Maximum, Minimum };

struct TableRow {
  int azimuth = 0;
  double field = 0;       // the tabulated component, relative to the reference
  double horizontal = 0;  // both components on the same reference
  double vertical = 0;
  Extreme extreme = Extreme::None;
  bool additional = false;  // a maximum or minimum off the step
};

// A relative field as the table prints it, to three decimals: ERP is computed
// from this so that a reviewer recomputing it from the printed field gets the
// same figure.
double TabulatedField(double relative);
// erpKw x the tabulated field squared.
double TabulatedErpKw(double erpKw, double relative);

// One row every `step` degrees from 0, and one for each maximum and minimum of
// `field` (LocalExtremes) that is not on the step, flagged as additional, in
// azimuth order. Fields are divided by `reference` (the composite maximum).
std::vector<TableRow> FilingTable(std::span<const double> field, std::span<const double> horizontal,
                                  std::span<const double> vertical, int step, double reference,
                                  double minProminenceDb);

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
  double minRmsPercent = kMinRmsPercent;
  bool rmsPass = false;  // rmsPercent >= minRmsPercent
  bool WithinLicensed() const { return excessCount == 0; }
  bool Pass() const { return WithinLicensed() && rmsPass; }
};

// Both patterns must be there (a value above 1E-09): a percentage of an absent
// pattern means nothing, so the caller refuses it first.
Comparison ComparePatterns(std::span<const double> measured, std::span<const double> licensed,
                           double minRmsPercent = kMinRmsPercent);

}  // namespace vantrel
