#pragma once
// RMS, maximum and minimum of a component, its normalised form and the plot scale.
#include <array>
#include <optional>
#include <span>

namespace vantrel {

struct PatternStatistics {
  double rms = 0;
  double maximum = 0;
  int maximumAzimuth = 0;  // 0 when the maximum stayed at its start value 0
  double minimum = 0;
  int minimumAzimuth = 0;
};

struct NormalisedPattern {
  std::array<double, 360> n{};
  double rms = 0;
  double PowerFactor = 0;
};

// `field` holds at least 360 values; only 0..359 count.
PatternStatistics ComputeStatistics(std::span<const double> field);
// Nothing when the maximum is 0 or below: such a component cannot be normalised.
std::optional<NormalisedPattern> ComputeNormalised(std::span<const double> field);
// 0.5 when either maximum is strictly above 1, else 1.
double ComputePlotScale(const PatternStatistics& horizontal, const PatternStatistics& vertical);

}  // namespace vantrel
