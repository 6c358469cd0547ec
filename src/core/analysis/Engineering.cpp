#include "core/analysis/Engineering.h"

#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"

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
  c.maxToMin.maximum = a->maximum;
  c.maxToMin.minimum = a->minimum;
  c.maxToMin.maximumRun = a->maximumRun;
  c.maxToMin.minimumRun = a->minimumRun;
  c.maxToMin.constant = a->constant;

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
    c.change10.changes = true;
    c.change10.fromAzimuth = from;
    c.change10.toAzimuth = (from + 10) % kTurn;
  }
  if (!infinite) c.change10.valueDb = std::max(worst, 0.0);
  c.change10.pass = c.change10.valueDb && *c.change10.valueDb <= maxChangeDb;
  return c;
}

std::vector<PatternExtreme> LocalExtremes(std::span<const double> field, double minProminenceDb) {
  std::optional<PatternAnalysis> a = AnalysePattern(field);
  if (!a || a->maximum == a->minimum) return {};
  // Each side of a kept extreme must differ from it by this factor in field; the
  // tolerance lets a difference of exactly minProminenceDb count.
  const double k = std::pow(10.0, minProminenceDb / 20) * (1 - 1e-12);
  struct Candidate {
    bool maximum;
    int from, to;  // unwrapped azimuths
    double value;
  };
  auto place = [](const Candidate& c) {
    PatternExtreme e;
    e.run = {((c.from % kTurn) + kTurn) % kTurn, ((c.to % kTurn) + kTurn) % kTurn};
    e.azimuth = (e.run.from + e.run.Length() / 2) % kTurn;
    e.maximum = c.maximum;
    return e;
  };
  // Walk once round from the main beam, which nothing exceeds: a candidate
  // maximum is confirmed once the field has fallen far enough below it, and the
  // lowest point after it becomes the candidate minimum, and so on.
  const int start = a->maximumRun.from;
  Candidate c{true, start, start, At(field, start)};
  std::vector<PatternExtreme> out;
  for (int i = start + 1; i < start + kTurn; ++i) {
    const double v = At(field, i);
    const bool beyond = c.maximum ? v > c.value : v < c.value;
    if (beyond) {
      c = {c.maximum, i, i, v};
    } else if (v == c.value && c.to == i - 1) {
      c.to = i;
    } else if (c.maximum ? (v < c.value && v * k <= c.value) : (v > c.value && c.value * k <= v)) {
      out.push_back(place(c));
      c = {!c.maximum, i, i, v};
    }
  }
  // Back at the main beam: the last minimum is confirmed by it whenever a maximum
  // was, since that maximum already fell far enough to reach it.
  if (!c.maximum && c.value * k <= a->maximum) out.push_back(place(c));
  if (out.empty()) {
    Candidate top{true, a->maximumRun.from, a->maximumRun.from + a->maximumRun.Length() - 1, a->maximum};
    Candidate low{false, a->minimumRun.from, a->minimumRun.from + a->minimumRun.Length() - 1, a->minimum};
    out = {place(top), place(low)};
  }
  std::sort(out.begin(), out.end(),
            [](const PatternExtreme& x, const PatternExtreme& y) { return x.azimuth < y.azimuth; });
  return out;
}

double TabulatedField(double relative) { return ReadNumber(FixedText(relative, 3)); }

double TabulatedErpKw(double erpKw, double relative) {
  const double f = TabulatedField(relative);
  return erpKw * f * f;
}

std::vector<TableRow> FilingTable(std::span<const double> field, std::span<const double> horizontal,
                                  std::span<const double> vertical, int step, double reference,
                                  double minProminenceDb) {
  const double by = reference > 0 ? reference : 1;
  auto row = [&](int a) {
    TableRow r;
    r.azimuth = a;
    r.field = At(field, a) / by;
    r.horizontal = At(horizontal, a) / by;
    r.vertical = At(vertical, a) / by;
    return r;
  };
  std::vector<TableRow> rows;
  for (int a = 0; a < kTurn; a += step) rows.push_back(row(a));
  for (const PatternExtreme& e : LocalExtremes(field, minProminenceDb)) {
    auto on =
        std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.azimuth == e.azimuth; });
    if (on == rows.end()) {
      rows.push_back(row(e.azimuth));
      on = rows.end() - 1;
      on->additional = true;
    }
    on->extreme = e.maximum ? Extreme::Maximum : Extreme::Minimum;
  }
  std::sort(rows.begin(), rows.end(),
            [](const TableRow& x, const TableRow& y) { return x.azimuth < y.azimuth; });
  return rows;
}

Comparison ComparePatterns(std::span<const double> measured, std::span<const double> licensed,
                           double minRmsPercent) {
  Comparison c;
  c.minRmsPercent = minRmsPercent;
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
  // A pattern at exactly the percentage passes, whatever the last bit of the sums.
  c.rmsPass = lr > 0 && c.rmsPercent >= minRmsPercent * (1 - 1e-12);
  return c;
}

}  // namespace vantrel
