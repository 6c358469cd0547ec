#pragma once
// The figures engineers compare antennas by: beamwidths, front-to-back and
// front-to-rear ratios, circularity, azimuth-plane directivity and the nulls of
// one component. All are computed from azimuths 0..359 (never the closing copy).
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// The lobe that holds the maximum, between the two azimuths where the field first
// falls to a level walking outward from the maximum, clockwise and anticlockwise.
struct LobeWidth {
  double width = 0;         // degrees, leftAzimuth clockwise to rightAzimuth
  double leftAzimuth = 0;   // 0 <= a < 360, reached walking anticlockwise
  double rightAzimuth = 0;  // 0 <= a < 360, reached walking clockwise
};

struct PatternNull {
  int azimuth = 0;
  // dB below the maximum, above 10; nothing when the field there is 0 or below
  // (infinitely deep).
  std::optional<double> depthDb;
};

struct PatternAnalysis {
  double maximum = 0;
  int maximumAzimuth = 0;               // the lowest azimuth holding the maximum
  std::optional<LobeWidth> halfPower;   // at maximum / sqrt(2); none for an omni
  std::optional<LobeWidth> tenDb;       // at maximum x 10^(-10/20)
  std::optional<double> frontToBackDb;  // none when the field opposite is 0 or below
  std::optional<double> frontToRearDb;  // none when the whole rear half is 0 or below
  std::optional<double> circularityDb;  // none when the minimum is 0 or below
  double directivityDb = 0;             // 20 log10(maximum / RMS)
  std::vector<PatternNull> nulls;       // in azimuth order
};

// Nothing when the component's maximum is 0 or below, or when a value is not a
// finite number (a damaged file): such a component has no figures.
std::optional<PatternAnalysis> AnalysePattern(std::span<const double> field);

// The lobe at `level` round the maximum at `maximumAzimuth`; nothing when the
// field never falls to the level. Exposed for the plot's half-power marks.
std::optional<LobeWidth> LobeWidthAt(std::span<const double> field, int maximumAzimuth, double level);

}  // namespace vantrel
