#include "core/ops/Statistics.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The RMS of values whose squares overflow (values near the largest double): each
// value is divided by the largest magnitude first, so the sum stays small and the
// result is finite whenever the values are. Only used when the plain sum overflows,
// so every other pattern keeps its RMS to the last bit.
double RmsWithoutOverflow(std::span<const double> field) {
  double largest = 0;
  for (std::size_t a = 0; a < 360; ++a) largest = std::max(largest, std::fabs(field[a]));
  if (!std::isfinite(largest) || largest == 0) return std::sqrt(largest * largest);
  double sum = 0;
  for (std::size_t a = 0; a < 360; ++a) {
    const double r = field[a] / largest;
    sum += r * r;
  }
  return largest * std::sqrt(sum / 360);
}

}  // namespace

PatternStatistics ComputeStatistics(std::span<const double> field) {
  PatternStatistics s;
  double sum = 0;
  double maximum = 0, minimum = field[0];
  int maxAz = 0, minAz = 0;
  for (int a = 0; a < 360; ++a) {
    double f = field[static_cast<std::size_t>(a)];
    sum += f * f;
    if (f > maximum) {
      maximum = f;
      maxAz = a;
    }
    if (f < minimum) {
      minimum = f;
      minAz = a;
    }
  }
  s.rms = std::sqrt(sum / 360);
  if (std::isinf(sum)) s.rms = RmsWithoutOverflow(field);
  s.maximum = maximum;
  s.maximumAzimuth = maxAz;
  s.minimum = minimum;
  s.minimumAzimuth = minAz;
  return s;
}

std::optional<NormalisedPattern> ComputeNormalised(std::span<const double> field) {
  double m = 0;
  for (int a = 0; a < 360; ++a) {
    double f = field[static_cast<std::size_t>(a)];
    if (f > m) m = f;
  }
  if (!(m > 0) || !std::isfinite(m)) return std::nullopt;
  NormalisedPattern p;
  double sum = 0;
  for (std::size_t a = 0; a < 360; ++a) {
    p.n[a] = field[a] / m;
    sum += p.n[a] * p.n[a];
  }
  p.rms = std::sqrt(sum / 360);
  p.PowerFactor = (1 / p.rms) * (1 / p.rms);
  return p;
}

double ComputePlotScale(const PatternStatistics& horizontal, const PatternStatistics& vertical) {
  return (vertical.maximum > 1 || horizontal.maximum > 1) ? 0.5 : 1.0;
}

}  // namespace vantrel
