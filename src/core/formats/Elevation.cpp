#include "core/formats/Elevation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/model/NumberText.h"

namespace vantrel {
namespace {

// Any angle into (-180, 180].
double Folded(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  return a;
}

double CircularDistance(double a, double b) {
  double d = std::fabs(std::fmod(a - b, 360.0));
  return std::min(d, 360 - d);
}

double Interpolated(const ElevationPoint& p0, const ElevationPoint& p1, double x, double a0, double a1) {
  double t = a1 > a0 ? (x - a0) / (a1 - a0) : 0;
  return p0.field + (p1.field - p0.field) * t;
}

}  // namespace

double DepressionFromMsi(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

double MsiFromDepression(double depression) {
  double a = std::fmod(depression, 360.0);
  return a < 0 ? a + 360 : a;
}

ElevationCut MakeElevationCut(std::string label, std::vector<ElevationPoint> points) {
  ElevationCut cut;
  cut.label = std::move(label);
  for (ElevationPoint& p : points) p.depression = Folded(p.depression);
  // Sorted keeping the file's order among equal angles, so the first one written stays.
  std::stable_sort(points.begin(), points.end(), [](const ElevationPoint& a, const ElevationPoint& b) {
    return a.depression < b.depression;
  });
  for (const ElevationPoint& p : points)
    if (cut.points.empty() || cut.points.back().depression != p.depression) cut.points.push_back(p);
  return cut;
}

bool ElevationCutClosed(const ElevationCut& cut) {
  const auto& p = cut.points;
  if (p.size() < 2) return false;
  double widest = 0;
  for (std::size_t i = 1; i < p.size(); ++i) widest = std::max(widest, p[i].depression - p[i - 1].depression);
  return p.front().depression + 360 - p.back().depression <= widest + 1e-9;
}

std::optional<double> FieldAtDepression(const ElevationCut& cut, double depression) {
  const auto& p = cut.points;
  if (p.empty()) return std::nullopt;
  double d = Folded(depression);
  auto it = std::lower_bound(p.begin(), p.end(), d,
                             [](const ElevationPoint& q, double x) { return q.depression < x; });
  if (it != p.end() && it->depression == d) return it->field;
  if (it != p.begin() && it != p.end()) {
    const ElevationPoint& before = *(it - 1);
    return Interpolated(before, *it, d, before.depression, it->depression);
  }
  if (!ElevationCutClosed(cut)) return std::nullopt;
  // Across the horizon behind: from the last point round to the first.
  double x = d < p.front().depression ? d + 360 : d;
  return Interpolated(p.back(), p.front(), x, p.back().depression, p.front().depression + 360);
}

double FieldAtDepressionOrEnd(const ElevationCut& cut, double depression, bool& held) {
  if (std::optional<double> v = FieldAtDepression(cut, depression)) return *v;
  if (cut.points.empty()) return 0;
  held = true;
  double toFirst = CircularDistance(depression, cut.points.front().depression);
  double toLast = CircularDistance(depression, cut.points.back().depression);
  return toFirst <= toLast ? cut.points.front().field : cut.points.back().field;
}

std::optional<std::size_t> MainElevationCut(const std::vector<ElevationCut>& cuts,
                                            ElevationPolarisation polarisation) {
  std::optional<std::size_t> best;
  double bestDistance = 0;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    if (polarisation != ElevationPolarisation::Unknown && cuts[i].polarisation != polarisation) continue;
    double distance = CircularDistance(cuts[i].azimuth.value_or(0), 0);
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

ElevationCut WholePlane(const std::vector<ElevationCut>& cuts, std::size_t front) {
  const ElevationCut& f = cuts[front];
  if (ElevationCutClosed(f) || !f.azimuth) return f;
  const ElevationCut* back = nullptr;
  for (std::size_t j = 0; j < cuts.size() && !back; ++j)
    if (j != front && cuts[j].azimuth && cuts[j].polarisation == f.polarisation &&
        CircularDistance(*cuts[j].azimuth, *f.azimuth + 180) < 1e-6)
      back = &cuts[j];
  if (!back) return f;
  std::vector<ElevationPoint> points;
  for (const ElevationPoint& p : f.points)
    if (std::fabs(p.depression) <= 90) points.push_back(p);
  for (const ElevationPoint& p : back->points)
    if (std::fabs(p.depression) <= 90) points.push_back({180 - p.depression, p.field});
  ElevationCut plane = MakeElevationCut(f.label + " and " + back->label, std::move(points));
  plane.azimuth = f.azimuth;
  plane.polarisation = f.polarisation;
  return plane;
}

std::vector<ElevationCut> HalfPlaneSlices(const std::vector<ElevationCut>& cuts) {
  // The azimuths that have a slice, in millionths of a degree, by polarisation.
  auto key = [](ElevationPolarisation polarisation, double azimuth) {
    double a = std::fmod(azimuth, 360.0);
    if (a < 0) a += 360;
    return std::make_pair(static_cast<int>(polarisation), std::llround(a * 1e6) % 360000000LL);
  };
  std::set<std::pair<int, long long>> present;
  for (const ElevationCut& c : cuts)
    if (c.azimuth) present.insert(key(c.polarisation, *c.azimuth));

  std::vector<ElevationCut> slices;
  for (const ElevationCut& c : cuts) {
    double azimuth = c.azimuth.value_or(0);
    ElevationCut front;
    front.label = c.label;
    front.azimuth = azimuth;
    front.polarisation = c.polarisation;
    bool beyond = false;
    for (const ElevationPoint& p : c.points) {
      if (std::fabs(p.depression) <= 90) front.points.push_back(p);
      beyond = beyond || std::fabs(p.depression) > 90;
    }
    if (!front.points.empty()) slices.push_back(std::move(front));
    if (!beyond) continue;
    double opposite = std::fmod(azimuth + 180, 360.0);
    if (present.count(key(c.polarisation, opposite))) continue;
    std::vector<ElevationPoint> far;
    for (const ElevationPoint& p : c.points)
      if (std::fabs(p.depression) >= 90) far.push_back({180 - p.depression, p.field});
    ElevationCut back = MakeElevationCut(c.label + " (far side)", std::move(far));
    back.azimuth = opposite;
    back.polarisation = c.polarisation;
    slices.push_back(std::move(back));
  }
  return slices;
}

std::string DepressionRangeText(double from, double to) {
  return "depression " + NumberText(from) + ".." + NumberText(to) + " degrees";
}

}  // namespace vantrel
