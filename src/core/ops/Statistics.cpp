#include "core/ops/Statistics.h"

#include <cmath>

namespace vantrel {

PatternStatistics ComputeStatistics(std::span<const double> field) {
  PatternStatistics s;
  double sum = 0;
  double maximum = 0, minimum = 99999999999.0;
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
