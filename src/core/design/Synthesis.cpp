#include "core/design/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "core/design/BaySums.h"
#include "core/design/Parallel.h"
#include "core/formats/Elevation.h"

namespace vantrel {
namespace {

constexpr double kRad = std::numbers::pi / 180;

double Normalised(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360 : d;
}

// The synthesised cut's depressions, -90..90 every kElevationStep, with their sines
// and cosines: the same for every design, so taken once.
struct CutAngles {
  std::vector<double> depression, sine, cosine;
};
constexpr std::size_t kCutPoints = 18001;
static_assert((kCutPoints - 1) * kElevationStep > 180 - 1e-9 &&
              (kCutPoints - 1) * kElevationStep < 180 + 1e-9);

const CutAngles& SynthesisedCutAngles() {
  static const CutAngles angles = [] {
    CutAngles a;
    a.depression.resize(kCutPoints);
    a.sine.resize(kCutPoints);
    a.cosine.resize(kCutPoints);
    // The sines and the cosines in loops of their own: the compiler would otherwise
    // take both from one sincos call, which some C libraries round differently.
    ForEachRange(kCutPoints, PartsFor(kCutPoints), [&](std::size_t, std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) a.depression[i] = -90 + static_cast<double>(i) * kElevationStep;
      for (std::size_t i = from; i < to; ++i) a.sine[i] = std::sin(a.depression[i] * kRad);
      for (std::size_t i = from; i < to; ++i) a.cosine[i] = std::cos(a.depression[i] * kRad);
    });
    return a;
  }();
  return angles;
}

}  // namespace

AzimuthElement CardioidElement() {
  AzimuthElement e{};
  for (int i = 0; i < kAzimuths; ++i) e[static_cast<std::size_t>(i)] = (1 + std::cos(i * kRad)) / 2;
  return e;
}

double ElementField(const AzimuthElement& element, double degrees) {
  double d = Normalised(degrees);
  auto i = static_cast<std::size_t>(std::floor(d));
  if (i >= element.size()) i = 0;  // fmod's result rounded up to 360
  double t = d - static_cast<double>(i);
  std::size_t j = (i + 1) % element.size();
  return element[i] + (element[j] - element[i]) * t;
}

std::array<double, kAzimuths> PanelArrayField(const AzimuthDesign& design, const AzimuthElement& element) {
  const double k = 2 * std::numbers::pi * design.frequencyMHz * 1e6 / kSpeedOfLight;
  // Whole-degree sines and cosines once; each panel's bearing off its face at
  // azimuth az is az - face, so cos psi = cos az cos face + sin az sin face, and
  // its element value lies a fixed fraction past a whole degree that moves on by
  // one each azimuth.
  static const auto kTable = [] {
    std::array<std::pair<double, double>, kAzimuths> t{};
    for (int a = 0; a < kAzimuths; ++a)
      t[static_cast<std::size_t>(a)] = {std::cos(a * kRad), std::sin(a * kRad)};
    return t;
  }();
  struct Prepared {
    double cosFace, sinFace, phase, kr, amplitude, fraction;
    std::size_t first;  // the element's whole degree at azimuth 0
  };
  std::vector<Prepared> panels;
  panels.reserve(design.panels.size());
  for (const Panel& p : design.panels) {
    const double off = Normalised(-p.azimuth);
    auto first = static_cast<std::size_t>(std::floor(off));
    if (first >= element.size()) first = 0;  // fmod's result rounded up to 360
    panels.push_back({std::cos(p.azimuth * kRad), std::sin(p.azimuth * kRad), p.phase * kRad, k * p.radius,
                      p.amplitude, off - static_cast<double>(first), first});
  }
  std::array<double, kAzimuths> out{};
  const auto azimuths = [&](std::size_t from, std::size_t to) {
    for (std::size_t az = from; az < to; ++az) {
      const auto [cosAz, sinAz] = kTable[az];
      double sr = 0, si = 0;
      for (const Prepared& p : panels) {
        const std::size_t i = (p.first + az) % kAzimuths, j = (i + 1) % kAzimuths;
        const double g = element[i] + (element[j] - element[i]) * p.fraction;
        const double theta = p.phase + p.kr * (cosAz * p.cosFace + sinAz * p.sinFace);
        const double a = p.amplitude * g;
        sr += a * std::cos(theta);
        si += a * std::sin(theta);
      }
      out[az] = std::hypot(sr, si);
    }
  };
  // A sine and a cosine a panel and azimuth: many panels share the azimuths out.
  ForEachRange(kAzimuths, PartsFor(panels.size() * kAzimuths),
               [&](std::size_t, std::size_t from, std::size_t to) { azimuths(from, to); });
  return out;
}

bool SynthesiseAzimuth(const AzimuthDesign& design, PatternDocument& doc, std::string& error) {
  std::array<double, kAzimuths> h = PanelArrayField(design, design.horizontal);
  std::optional<std::array<double, kAzimuths>> v;
  if (design.vertical) v = PanelArrayField(design, *design.vertical);
  double top = *std::max_element(h.begin(), h.end());
  if (v) top = std::max(top, *std::max_element(v->begin(), v->end()));
  if (!(top > 1e-9) || !std::isfinite(top)) {
    error = "the panels cancel in every direction: no pattern to normalise";
    return false;
  }
  for (std::size_t i = 0; i < h.size(); ++i) {
    doc.HorizontalField[i] = h[i] / top;
    doc.VerticalField[i] = v ? (*v)[i] / top : 0;
  }
  doc.WriteClosingCopies();
  return true;
}

double BayArrayField(const ElevationDesign& design, double degrees) {
  double total = 0;
  for (const Bay& b : design.bays) total += b.amplitude;
  if (!(total > 0)) return 0;
  const double s = std::sin(degrees * kRad), tilt = std::sin(design.tilt * kRad);
  std::complex<double> sum;
  for (std::size_t n = 0; n < design.bays.size(); ++n) {
    double progressive = 2 * std::numbers::pi * static_cast<double>(n) * design.spacing * tilt;
    double path = 2 * std::numbers::pi * static_cast<double>(n) * design.spacing * s;
    sum += design.bays[n].amplitude * std::polar(1.0, design.bays[n].phase * kRad + progressive - path);
  }
  double e = std::cos(degrees * kRad);
  if (design.element) {
    bool held = false;
    e = FieldAtDepressionOrEnd(*design.element, degrees, held);
  }
  return e * std::abs(sum) / total;
}

bool SynthesiseElevation(const ElevationDesign& design, ElevationCut& cut, std::string& error) {
  double elementTop = 1;
  if (design.element) {
    elementTop = 0;
    for (const ElevationPoint& p : design.element->points)
      if (std::fabs(p.depression) <= 90) elementTop = std::max(elementTop, p.field);
    if (!(elementTop > 0)) {
      error = "the element's elevation cut has no field in front";
      return false;
    }
  }
  double total = 0;
  std::vector<std::complex<double>> feeds;  // each bay's amplitude and own phase
  feeds.reserve(design.bays.size());
  for (const Bay& b : design.bays) {
    total += b.amplitude;
    feeds.push_back(b.amplitude * std::polar(1.0, b.phase * kRad));
  }
  const CutAngles& angles = SynthesisedCutAngles();
  const std::size_t count = kCutPoints;
  std::vector<ElevationPoint> points(count);
  const double tilt = std::sin(design.tilt * kRad);
  // The phase from one bay to the next, tilt and path together, z: the sum is the
  // polynomial sum f_n z^n (the same sum as BayArrayField), taken by Horner's rule
  // a block of depressions at once (BaySums). The parts of the cut go to threads
  // of their own.
  const BaySumsFn sums = BaySums();
  const std::size_t parts = PartsFor(count * std::max<std::size_t>(feeds.size(), 1));
  std::vector<double> tops(parts);
  ForEachRange(count, parts, [&](std::size_t k, std::size_t from, std::size_t to) {
    constexpr std::size_t kBlock = kBaySumBlock;
    double top = 0;
    for (std::size_t start = from; start < to; start += kBlock) {
      const std::size_t n = std::min(kBlock, to - start);
      double zr[kBlock] = {}, zi[kBlock] = {}, sr[kBlock], si[kBlock];
      for (std::size_t b = 0; b < n; ++b) {
        points[start + b].depression = angles.depression[start + b];
        const double phase = 2 * std::numbers::pi * design.spacing * (tilt - angles.sine[start + b]);
        zr[b] = std::cos(phase);
        zi[b] = std::sin(phase);
      }
      sums(feeds, zr, zi, sr, si);
      for (std::size_t b = 0; b < n; ++b) {
        ElevationPoint& p = points[start + b];
        double e = angles.cosine[start + b];
        if (design.element) {
          bool held = false;
          e = FieldAtDepressionOrEnd(*design.element, p.depression, held);
        }
        double field = total > 0 ? e * std::hypot(sr[b], si[b]) / total : 0;
        if (elementTop != 1) field /= elementTop;  // dividing by 1 would leave it as it is
        p.field = field;
        top = std::max(top, p.field);
      }
    }
    tops[k] = top;
  });
  const double top = *std::max_element(tops.begin(), tops.end());
  if (!(top > 1e-9) || !std::isfinite(top)) {
    error = "the bays cancel in every direction: no pattern to normalise";
    return false;
  }
  for (ElevationPoint& p : points) p.field = std::max(0.0, p.field / top);
  cut.points = std::move(points);
  cut.polarisation = ElevationPolarisation::Horizontal;
  cut.azimuth = 0;
  return true;
}

std::optional<Directivity> VerticalDirectivity(const ElevationCut& cut) {
  const auto front = [](const ElevationPoint& q) {
    return std::fabs(q.depression) <= 90 && std::isfinite(q.field);
  };
  std::size_t used = 0;
  double top = 0;
  for (const ElevationPoint& q : cut.points)
    if (front(q)) {
      ++used;
      top = std::max(top, q.field);
    }
  if (used < 2 || !(top > 0)) return std::nullopt;
  // Trapezoids over the points; an edge not at +-90 leaves the rest out, which a
  // cut that stops short gives no better answer for. Each point's F^2 cos(d) is
  // the right end of one trapezoid and the left end of the next. A synthesised
  // cut's cosines are known already.
  const std::vector<ElevationPoint>& points = cut.points;
  const CutAngles* known = points.size() == kCutPoints ? &SynthesisedCutAngles() : nullptr;
  double integral = 0, left = 0;
  std::size_t leftIndex = points.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ElevationPoint& q = points[i];
    if (!front(q)) continue;
    const double cosine =
        known && known->depression[i] == q.depression ? known->cosine[i] : std::cos(q.depression * kRad);
    const double b = q.field / top, right = b * b * cosine;
    if (leftIndex < points.size())
      integral += (left + right) / 2 * (q.depression - points[leftIndex].depression) * kRad;
    left = right;
    leftIndex = i;
  }
  if (!(integral > 0)) return std::nullopt;
  Directivity d;
  d.ratio = 2 / integral;
  d.dbi = 10 * std::log10(d.ratio);
  d.dbd = d.dbi - 2.15;
  return d;
}

}  // namespace vantrel
