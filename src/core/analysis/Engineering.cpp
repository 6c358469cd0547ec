#include "core/analysis/Engineering.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr int kTurn = 360;

double At(std::span<const double> f, int a) {
  return f[static_cast<std::size_t>(((a % kTurn) + kTurn) % kTurn)];
}

double Rms(std::span<const double> f) {
  double sum = 0;
  for (int a = 0; a < kTurn; ++a) sum += At(f, a) * At(f, a);
  return std::sqrt(sum / kTurn);
}

// Runs of the azimuths where `inside` holds, clockwise from north; one run
// crossing north stays whole.
std::vector<AzimuthRun> RunsWhere(const std::array<bool, kTurn>& inside) {
  std::array<double, kTurn> marks{};
  for (std::size_t a = 0; a < marks.size(); ++a) marks[a] = inside[a] ? 1 : 0;
  bool any = std::find(inside.begin(), inside.end(), true) != inside.end();
  return any ? RunsOf(marks, 1) : std::vector<AzimuthRun>{};
}

}  // namespace

std::optional<DirectionalCheck> CheckDirectional(std::span<const double> field, double maxRatioDb,
                                                 double maxChangeDb) {
  std::optional<PatternAnalysis> a = AnalysePattern(field);
  if (!a) return std::nullopt;
  DirectionalCheck c;
  c.maxToMin.limitDb = maxRatioDb;
  c.maxToMin.valueDb = a->circularityDb;
  c.maxToMin.pass = a->circularityDb && *a->circularityDb <= maxRatioDb;
  c.maxToMin.maximumAzimuth = a->beamAxis;
  c.maxToMin.minimumAzimuth = a->minimumRun.Centre();

  c.change10.limitDb = maxChangeDb;
  double worst = -1;
  bool infinite = false;
  for (int from = 0; from < kTurn && !infinite; ++from) {
    double f1 = At(field, from), f2 = At(field, from + 10);
    if (f1 == f2) continue;
    if (!(f1 > 0) || !(f2 > 0)) {
      infinite = true;
    } else {
      // Larger over smaller, so that a rise and the same fall give the same figure
      // and the first of them counts.
      double d = 20 * std::log10(std::max(f1, f2) / std::min(f1, f2));
      if (d <= worst) continue;
      worst = d;
    }
    c.change10.fromAzimuth = from;
    c.change10.toAzimuth = (from + 10) % kTurn;
  }
  if (!infinite) c.change10.valueDb = std::max(worst, 0.0);
  c.change10.pass = c.change10.valueDb && *c.change10.valueDb <= maxChangeDb;
  return c;
}

std::vector<TableRow> FilingTable(std::span<const double> field, int step, double reference) {
  std::vector<TableRow> rows;
  const double by = reference > 0 ? reference : 1;
  for (int a = 0; a < kTurn; a += step) rows.push_back({static_cast<double>(a), At(field, a) / by, false});
  double maximum = At(field, 0), minimum = At(field, 0);
  for (int a = 0; a < kTurn; ++a) {
    maximum = std::max(maximum, At(field, a));
    minimum = std::min(minimum, At(field, a));
  }
  // A constant component has no maximum or minimum to list.
  if (maximum != minimum)
    for (double value : {maximum, minimum})
      for (const AzimuthRun& run : RunsOf(field, value)) {
        const double centre = run.Centre();
        auto on =
            std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.azimuth == centre; });
        if (on == rows.end()) rows.push_back({centre, value / by, true});
      }
  std::sort(rows.begin(), rows.end(),
            [](const TableRow& x, const TableRow& y) { return x.azimuth < y.azimuth; });
  return rows;
}

Comparison ComparePatterns(std::span<const double> measured, std::span<const double> licensed) {
  Comparison c;
  std::array<bool, kTurn> excess{};
  double worstRatio = 0;
  for (int a = 0; a < kTurn; ++a) {
    const double m = At(measured, a), l = At(licensed, a);
    if (m > 0) c.scale = std::min(c.scale, std::max(l, 0.0) / m);
    if (!(m > l)) continue;
    excess[static_cast<std::size_t>(a)] = true;
    ++c.excessCount;
    // The worst is the largest ratio; against a licensed field of 0 or below it is unbounded.
    const double ratio = l > 0 ? m / l : HUGE_VAL;
    if (!c.worstAzimuth || ratio > worstRatio) {
      worstRatio = ratio;
      c.worstAzimuth = a;
      c.worstMeasured = m;
      c.worstLicensed = l;
    }
  }
  c.excessRuns = RunsWhere(excess);
  if (c.worstAzimuth && c.worstLicensed > 0) c.worstDb = 20 * std::log10(worstRatio);
  const double lr = Rms(licensed);
  c.rmsPercent = lr > 0 ? 100 * Rms(measured) / lr : 0;
  c.scaledRmsPercent = c.rmsPercent * c.scale;
  return c;
}

}  // namespace vantrel
