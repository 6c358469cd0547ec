#include "core/analysis/PatternAnalysis.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr int kTurn = 360;

int Wrap(int azimuth) { return ((azimuth % kTurn) + kTurn) % kTurn; }

double At(std::span<const double> field, int azimuth) {
  return field[static_cast<std::size_t>(Wrap(azimuth))];
}

// Degrees from `from` to where the field first falls to `level`, walking in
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

// Power (sum of squares) of the whole degrees above `level` round the run, the
// run included; the whole pattern when the field never falls that low.
double LobePower(std::span<const double> field, const AzimuthRun& run, double level) {
  double sum = 0;
  int n = run.Length();
  for (int k = 0; k < n; ++k) sum += At(field, run.from + k) * At(field, run.from + k);
  for (int k = 1; n + k <= kTurn && At(field, run.to + k) > level; ++k) {
    sum += At(field, run.to + k) * At(field, run.to + k);
    ++n;
  }
  for (int k = 1; n < kTurn && At(field, run.from - k) > level; ++k) {
    sum += At(field, run.from - k) * At(field, run.from - k);
    ++n;
  }
  return sum;
}

std::optional<double> FrontToBack(std::span<const double> field, double maximum, double axis) {
  return RatioDb(maximum, FieldAt(field, axis + 180));
}

// The largest field from 90 to 270 degrees off the axis, both ends included.
std::optional<double> FrontToRear(std::span<const double> field, double maximum, double axis) {
  const double lo = axis + 90, hi = axis + 270;
  double rear = std::max(FieldAt(field, lo), FieldAt(field, hi));
  for (auto a = static_cast<int>(std::ceil(lo)); a <= static_cast<int>(std::floor(hi)); ++a)
    rear = std::max(rear, At(field, a));
  return RatioDb(maximum, rear);
}

bool Close(double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); }

// Of several separate runs of the maximum, the main beam is the one whose
// half-power lobe is widest, then the one whose lobe holds the most power, then
// the one with the larger front-to-back ratio. All three are the same for a turned
// or mirrored copy of the pattern, so the choice follows the pattern.
AzimuthRun MainBeam(std::span<const double> field, double maximum, const std::vector<AzimuthRun>& runs) {
  const double level = maximum / std::sqrt(2.0);
  struct Candidate {
    AzimuthRun run;
    double width, power, frontToBack;
  };
  std::vector<Candidate> candidates;
  for (const AzimuthRun& run : runs) {
    std::optional<LobeWidth> lobe = LobeWidthAt(field, run, level);
    double fb = FieldAt(field, run.Centre() + 180);
    candidates.push_back({run, lobe ? lobe->width : -1.0, LobePower(field, run, level), -fb});
  }
  auto better = [](const Candidate& a, const Candidate& b) {
    if (!Close(a.width, b.width)) return a.width > b.width;
    if (!Close(a.power, b.power)) return a.power > b.power;
    return a.frontToBack > b.frontToBack;
  };
  const Candidate* best = &candidates.front();
  for (const Candidate& c : candidates)
    if (better(c, *best)) best = &c;
  return best->run;
}

// Local minima more than 10 dB down, as runs of equal values so that a flat null
// counts once, each at the centre of its run.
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
      n.azimuth = AzimuthRun{Wrap(i), Wrap(j)}.Centre();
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

double AzimuthRun::Centre() const { return std::fmod(from + (Length() - 1) / 2.0, kTurn); }

double FieldAt(std::span<const double> field, double azimuth) {
  double whole = std::floor(azimuth);
  double t = azimuth - whole;
  auto a = static_cast<int>(whole);
  if (t == 0) return At(field, a);
  return (1 - t) * At(field, a) + t * At(field, a + 1);
}

std::vector<AzimuthRun> RunsOf(std::span<const double> field, double value) {
  std::vector<AzimuthRun> runs;
  int outside = -1;  // an azimuth that does not hold the value
  for (int a = 0; a < kTurn && outside < 0; ++a)
    if (At(field, a) != value) outside = a;
  if (outside < 0) return {AzimuthRun{0, kTurn - 1}};
  for (int i = outside + 1; i <= outside + kTurn; ++i) {
    if (At(field, i) != value) continue;
    int j = i;
    while (At(field, j + 1) == value) ++j;
    runs.push_back({Wrap(i), Wrap(j)});
    i = j;
  }
  std::sort(runs.begin(), runs.end(),
            [](const AzimuthRun& a, const AzimuthRun& b) { return a.from < b.from; });
  return runs;
}

std::optional<LobeWidth> LobeWidthAt(std::span<const double> field, const AzimuthRun& run, double level) {
  std::optional<double> right = WalkToLevel(field, run.to, +1, level);
  if (!right) return std::nullopt;
  std::optional<double> left = WalkToLevel(field, run.from, -1, level);
  if (!left) return std::nullopt;
  LobeWidth w;
  // left + right first: the sum is then the same for the mirror image.
  w.width = (*left + *right) + (run.Length() - 1);
  w.rightAzimuth = std::fmod(run.to + *right, kTurn);
  w.leftAzimuth = std::fmod(run.from - *left + kTurn, kTurn);
  return w;
}

NegativeValues CountNegative(std::span<const double> field) {
  NegativeValues n;
  for (int a = 0; a < kTurn; ++a)
    if (At(field, a) < 0) {
      n.smallest = n.count == 0 ? At(field, a) : std::min(n.smallest, At(field, a));
      ++n.count;
    }
  return n;
}

std::optional<PatternAnalysis> AnalysePattern(std::span<const double> field) {
  double maximum = -HUGE_VAL, minimum = HUGE_VAL;
  for (int a = 0; a < kTurn; ++a) {
    if (!std::isfinite(At(field, a))) return std::nullopt;
    maximum = std::max(maximum, At(field, a));
    minimum = std::min(minimum, At(field, a));
  }
  if (!(maximum > kAbsentField)) return std::nullopt;

  PatternAnalysis r;
  r.maximum = maximum;
  r.minimum = minimum;
  r.constant = maximum == minimum;
  r.maximumRun = MainBeam(field, maximum, RunsOf(field, maximum));
  r.minimumRun = RunsOf(field, minimum).front();
  r.beamAxis = r.maximumRun.Centre();
  r.halfPower = LobeWidthAt(field, r.maximumRun, maximum / std::sqrt(2.0));
  r.tenDb = LobeWidthAt(field, r.maximumRun, maximum * std::pow(10.0, -10.0 / 20));
  r.frontToBackDb = FrontToBack(field, maximum, r.beamAxis);
  r.frontToRearDb = FrontToRear(field, maximum, r.beamAxis);
  r.circularityDb = RatioDb(maximum, minimum);
  // Relative to the maximum, so that neither tiny nor huge values under- or overflow.
  double sum = 0;
  for (int a = 0; a < kTurn; ++a) sum += (At(field, a) / maximum) * (At(field, a) / maximum);
  r.directivityDb = -Db(std::sqrt(sum / kTurn));
  r.nulls = FindNulls(field, maximum);
  return r;
}

}  // namespace vantrel
