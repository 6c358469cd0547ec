#include "core/formats/Resample.h"

#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"

namespace vantrel {

WholeDegrees ResampleToWholeDegrees(std::span<const PatternPoint> points) {
  WholeDegrees out;
  if (points.empty()) return out;
  // The points turned into 0..360 ascend in at most two runs (angles below 0 move
  // up by 360; 360 itself becomes 0): merging the runs sorts them in one pass.
  struct RingPoint {
    double angle;
    double field;
    std::size_t index;  // place in the file, so that the first one written wins
    double written;     // the angle as the file wrote it
  };
  std::vector<RingPoint> ring;
  ring.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    double a = std::fmod(points[i].angle, 360.0);
    if (a < 0) a += 360;
    ring.push_back({a, points[i].field, i, points[i].angle});
  }
  auto byAngle = [](const RingPoint& x, const RingPoint& y) {
    return x.angle < y.angle || (x.angle == y.angle && x.index < y.index);
  };
  if (!std::is_sorted(ring.begin(), ring.end(), byAngle)) {
    auto mid = std::is_sorted_until(ring.begin(), ring.end(), byAngle);
    if (std::is_sorted(mid, ring.end(), byAngle))
      std::inplace_merge(ring.begin(), mid, ring.end(), byAngle);
    else
      std::sort(ring.begin(), ring.end(), byAngle);
  }
  // One direction written twice: keep the first written; note the earliest clash.
  std::size_t kept = 0, clashAt = points.size();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (kept > 0 && ring[kept - 1].angle == ring[i].angle) {
      if (ring[kept - 1].field != ring[i].field && ring[i].index < clashAt) {
        clashAt = ring[i].index;
        double w = ring[i].written;
        out.note = "the values at " + NumberText(w) + " and at the same direction written as " +
                   NumberText(w < 0 ? w + 360 : w - 360) + " differ; the first one written was used";
      }
      continue;
    }
    ring[kept++] = ring[i];
  }
  ring.resize(kept);

  bool exact = ring.size() == 360;
  for (std::size_t i = 0; exact && i < ring.size(); ++i) exact = ring[i].angle == static_cast<double>(i);
  if (exact) {
    for (std::size_t i = 0; i < 360; ++i) out.field[i] = ring[i].field;
    return out;
  }

  // Walk round the ring once: for each whole degree, the points on either side.
  std::size_t n = ring.size();
  std::size_t next = 0;  // first ring point at or after the degree
  for (int d = 0; d < 360; ++d) {
    while (next < n && ring[next].angle < d) ++next;
    if (next < n && ring[next].angle == d) {
      out.field[static_cast<std::size_t>(d)] = ring[next].field;
      continue;
    }
    const RingPoint& after = next < n ? ring[next] : ring[0];
    const RingPoint& before = next > 0 ? ring[next - 1] : ring[n - 1];
    double a0 = before.angle, a1 = after.angle, x = d;
    if (a1 <= a0) a1 += 360;  // across the seam
    if (x < a0) x += 360;
    double t = a1 > a0 ? (x - a0) / (a1 - a0) : 0;
    out.field[static_cast<std::size_t>(d)] = before.field + (after.field - before.field) * t;
  }
  out.resampled = true;
  double lo = points.front().angle, hi = points.back().angle;
  std::string how = std::to_string(points.size()) + " points";
  bool even = points.size() > 1;
  double step = even ? points[1].angle - points[0].angle : 0;
  for (std::size_t i = 1; even && i < points.size(); ++i)
    even = std::fabs(points[i].angle - points[i - 1].angle - step) < 1e-9;
  if (even) how += ", " + NumberText(step) + "-degree steps";
  how += ", " + NumberText(lo) + ".." + NumberText(hi) + " degrees";
  out.how = how;
  return out;
}

double FieldAtAzimuth(std::span<const double> field360, double azimuth) {
  double a = std::fmod(azimuth, 360.0);
  if (a < 0) a += 360;
  double lower = std::floor(a);
  auto i0 = static_cast<std::size_t>(lower) % 360;
  std::size_t i1 = (i0 + 1) % 360;
  double t = a - lower;
  if (t == 0) return field360[i0];
  return field360[i0] + (field360[i1] - field360[i0]) * t;
}

}  // namespace vantrel
