#include "core/analysis/PatternAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/ops/Statistics.h"

namespace vantrel {
namespace {

constexpr int kTurn = 360;

double At(std::span<const double> field, int azimuth) {
  return field[static_cast<std::size_t>(((azimuth % kTurn) + kTurn) % kTurn)];
}

// Degrees from the maximum to where the field first falls to `level`, walking in
// `step` (+1 clockwise, -1 anticlockwise), interpolated in field between the last
// whole degree above the level and the first one at or below it.
std::optional<double> WalkToLevel(std::span<const double> field, int from, int step, double level) {
  double previous = At(field, from);
  for (int k = 1; k < kTurn; ++k) {
    double f = At(field, from + step * k);
    if (f <= level) return (k - 1) + (previous - level) / (previous - f);
    previous = f;
  }
  return std::nullopt;
}

double Db(double ratio) { return 20 * std::log10(ratio); }

std::optional<double> RatioDb(double maximum, double other) {
  if (!(other > 0)) return std::nullopt;
  return Db(maximum / other);
}

// Local minima as runs of equal values, so that a flat null counts once; a run is
// reported at its middle degree (the earlier of two middles).
std::vector<PatternNull> FindNulls(std::span<const double> field, double maximum) {
  std::vector<PatternNull> nulls;
  int start = -1;
  for (int a = 0; a < kTurn; ++a)
    if (At(field, a) != At(field, a - 1)) {
      start = a;
      break;
    }
  if (start < 0) return nulls;  // a constant pattern has no minimum to speak of
  const double threshold = maximum * std::pow(10.0, -10.0 / 20);
  for (int i = start; i < start + kTurn;) {
    double v = At(field, i);
    int j = i;
    while (j + 1 < start + kTurn && At(field, j + 1) == v) ++j;
    if (At(field, i - 1) > v && At(field, j + 1) > v && v < threshold) {
      PatternNull n;
      n.azimuth = (i + (j - i) / 2) % kTurn;
      if (v > 0) n.depthDb = Db(maximum / v);
      nulls.push_back(n);
    }
    i = j + 1;
  }
  std::sort(nulls.begin(), nulls.end(),
            [](const PatternNull& a, const PatternNull& b) { return a.azimuth < b.azimuth; });
  return nulls;
}

}  // namespace

std::optional<LobeWidth> LobeWidthAt(std::span<const double> field, int maximumAzimuth, double level) {
  std::optional<double> right = WalkToLevel(field, maximumAzimuth, +1, level);
  if (!right) return std::nullopt;
  std::optional<double> left = WalkToLevel(field, maximumAzimuth, -1, level);
  if (!left) return std::nullopt;
  LobeWidth w;
  w.width = *left + *right;
  w.rightAzimuth = std::fmod(maximumAzimuth + *right, kTurn);
  w.leftAzimuth = std::fmod(maximumAzimuth - *left + kTurn, kTurn);
  return w;
}

std::optional<PatternAnalysis> AnalysePattern(std::span<const double> field) {
  for (int a = 0; a < kTurn; ++a)
    if (!std::isfinite(At(field, a))) return std::nullopt;
  PatternStatistics s = ComputeStatistics(field);
  if (!(s.maximum > 0)) return std::nullopt;

  PatternAnalysis r;
  r.maximum = s.maximum;
  r.maximumAzimuth = s.maximumAzimuth;
  r.halfPower = LobeWidthAt(field, s.maximumAzimuth, s.maximum / std::sqrt(2.0));
  r.tenDb = LobeWidthAt(field, s.maximumAzimuth, s.maximum * std::pow(10.0, -10.0 / 20));
  r.frontToBackDb = RatioDb(s.maximum, At(field, s.maximumAzimuth + 180));
  double rear = At(field, s.maximumAzimuth + 90);
  for (int k = 90; k <= 270; ++k) rear = std::max(rear, At(field, s.maximumAzimuth + k));
  r.frontToRearDb = RatioDb(s.maximum, rear);
  r.circularityDb = RatioDb(s.maximum, s.minimum);
  // Relative to the maximum, so that neither tiny nor huge values under- or overflow.
  double sum = 0;
  for (int a = 0; a < kTurn; ++a) sum += (At(field, a) / s.maximum) * (At(field, a) / s.maximum);
  r.directivityDb = -Db(std::sqrt(sum / kTurn));
  r.nulls = FindNulls(field, s.maximum);
  return r;
}

}  // namespace vantrel
