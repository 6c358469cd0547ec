#pragma once
// The figures engineers compare antennas by: beamwidths, front-to-back and
// front-to-rear ratios, circularity, azimuth-plane directivity and the nulls of
// one component. All are computed from azimuths 0..359 (never the closing copy)
// and measured from the beam axis, the centre of the maximum's run of equal
// values, so that none of them changes when the pattern is turned or mirrored.
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// The lobe round the beam axis, between the two azimuths where the field first
// falls to a level walking outward from the maximum's run, clockwise and
// anticlockwise.
struct LobeWidth {
  double width = 0;         // degrees, leftAzimuth clockwise to rightAzimuth
  double leftAzimuth = 0;   // 0 <= a < 360, reached walking anticlockwise
  double rightAzimuth = 0;  // 0 <= a < 360, reached walking clockwise
};

// A run of equal values, clockwise from `from` to `to` (to < from when it
// crosses north; from == to for a single degree; the whole circle for a
// constant pattern is from 0 to 359).
struct AzimuthRun {
  int from = 0;
  int to = 0;
  int Length() const { return (to - from + 360) % 360 + 1; }
  // The middle of the run, a half degree for an even length, 0 <= c < 360.
  double Centre() const;
};

struct PatternNull {
  double azimuth = 0;  // the centre of the null's run, whole or half degree
  // dB below the maximum, above 10; nothing when the field there is 0 or below
  // (infinitely deep).
  std::optional<double> depthDb;
};

struct PatternAnalysis {
  double maximum = 0;
  double minimum = 0;
  // Every value equal (an omnidirectional pattern): there is no beam, and no
  // azimuth of the maximum or minimum to name.
  bool constant = false;
  double beamAxis = 0;                  // centre of the main beam's maximum run
  AzimuthRun maximumRun;                // the main beam's run of the maximum
  AzimuthRun minimumRun;                // the minimum's run (the first clockwise from north)
  std::optional<LobeWidth> halfPower;   // at maximum / sqrt(2); none for an omni
  std::optional<LobeWidth> tenDb;       // at maximum x 10^(-10/20)
  std::optional<double> frontToBackDb;  // none when the field opposite is 0 or below
  std::optional<double> frontToRearDb;  // none when the whole rear half is 0 or below
  std::optional<double> circularityDb;  // none when the minimum is 0 or below
  double directivityDb = 0;             // 20 log10(maximum / RMS)
  std::vector<PatternNull> nulls;       // in azimuth order
};

// The field a component must exceed somewhere to be there at all: a .PAT file's
// vertical component is 1E-09 everywhere, and a one-pattern format leaves the
// other component at 0.
inline constexpr double kAbsentField = 1e-9;

// Nothing when the component is absent (no value above 1E-09), or when a value is
// not a finite number (a damaged file): such a component has no figures.
std::optional<PatternAnalysis> AnalysePattern(std::span<const double> field);

// The field at a whole or fractional azimuth, linear in field between the whole
// degrees on either side, across 0/360.
double FieldAt(std::span<const double> field, double azimuth);

// Every run of the value `value` (exact), clockwise from the first one that starts
// at or after north.
std::vector<AzimuthRun> RunsOf(std::span<const double> field, double value);

// The lobe at `level` round the run `run`; nothing when the field never falls to
// the level. Exposed for the plot's half-power marks.
std::optional<LobeWidth> LobeWidthAt(std::span<const double> field, const AzimuthRun& run, double level);

// The values below 0 of a component: how many and the smallest.
struct NegativeValues {
  int count = 0;
  double smallest = 0;
};
NegativeValues CountNegative(std::span<const double> field);

}  // namespace vantrel
