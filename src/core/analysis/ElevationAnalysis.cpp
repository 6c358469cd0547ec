#include "core/analysis/ElevationAnalysis.h"

#include <cmath>

#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

// The angle where the field falls to `level` walking from point `from` in steps
// of `step` (+1 downwards, -1 upwards), linear in field; none when it never does.
std::optional<double> Crossing(const std::vector<ElevationPoint>& p, std::size_t from, int step,
                               double level) {
  for (std::size_t i = from;;) {
    std::size_t j = i + static_cast<std::size_t>(step);
    if ((step < 0 && i == 0) || j >= p.size()) return std::nullopt;
    if (p[j].field <= level) {
      double t = (p[i].field - level) / (p[i].field - p[j].field);
      return p[i].depression + (p[j].depression - p[i].depression) * t;
    }
    i = j;
  }
}

// Fixed decimals whatever the locale, and never "-0.00".
std::string Fmt(double v, int decimals, const char* unit = "") { return FixedText(v, decimals) + unit; }

std::string Padded(std::string s, std::size_t width) {
  std::size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  // A long name still keeps one blank before the next column.
  s.append(chars < width ? width - chars : 1, ' ');
  return s;
}

}  // namespace

std::optional<ElevationFigures> AnalyseElevation(const ElevationCut& cut) {
  // The points in front (-90..90); a copy only when some lie behind.
  bool behind = false;
  for (const ElevationPoint& q : cut.points) {
    if (!std::isfinite(q.field) || !std::isfinite(q.depression)) return std::nullopt;
    behind = behind || std::fabs(q.depression) > 90;
  }
  ElevationCut front;
  if (behind)
    for (const ElevationPoint& q : cut.points)
      if (std::fabs(q.depression) <= 90) front.points.push_back(q);
  const std::vector<ElevationPoint>& p = behind ? front.points : cut.points;
  if (p.empty()) return std::nullopt;
  ElevationFigures f;
  std::size_t top = 0;
  for (std::size_t i = 1; i < p.size(); ++i)
    if (p[i].field > p[top].field) top = i;
  f.maximum = p[top].field;
  if (!(f.maximum > 0)) return std::nullopt;
  std::size_t runEnd = top;
  while (runEnd + 1 < p.size() && p[runEnd + 1].field == f.maximum) ++runEnd;
  f.maximumDepression = (p[top].depression + p[runEnd].depression) / 2;
  f.beamTilt = f.maximumDepression;
  if (top == runEnd && top > 0 && top + 1 < p.size()) {
    // Vertex of the parabola through the three points.
    double x0 = p[top - 1].depression, x1 = p[top].depression, x2 = p[top + 1].depression;
    double y0 = p[top - 1].field, y1 = p[top].field, y2 = p[top + 1].field;
    double d = (x0 - x1) * (x0 - x2) * (x1 - x2);
    double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / d;
    double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / d;
    if (a < 0) f.beamTilt = -b / (2 * a);
  }

  double half = f.maximum / std::sqrt(2.0);
  std::optional<double> above = Crossing(p, top, -1, half);
  std::optional<double> below = Crossing(p, runEnd, +1, half);
  if (above && below) f.halfPowerBeamwidth = *below - *above;

  // The first local minimum below the beam that lies under the half-power level.
  for (std::size_t i = runEnd + 1; i < p.size(); ++i) {
    std::size_t end = i;
    while (end + 1 < p.size() && p[end + 1].field == p[i].field) ++end;
    bool rises = end + 1 < p.size() && p[end + 1].field > p[i].field;
    bool fell = p[i - 1].field > p[i].field;
    if (fell && rises && p[i].field < half) {
      ElevationNull n;
      n.depression = (p[i].depression + p[end].depression) / 2;
      if (p[i].field > 0) n.depthDb = 20 * std::log10(f.maximum / p[i].field);
      n.fillPercent = 100 * std::max(p[i].field, 0.0) / f.maximum;
      f.firstNull = n;
      break;
    }
    i = end;
  }

  if (std::optional<double> h = FieldAtDepression(behind ? front : cut, 0)) f.horizonField = *h / f.maximum;
  return f;
}

std::vector<std::string> ElevationTableLines(const std::vector<ElevationCut>& cuts) {
  std::vector<std::string> lines;
  if (cuts.empty()) return lines;
  lines.push_back("Elevation (depression: degrees below the horizon)");
  lines.push_back("  " + Padded("Cut", 28) + Padded("Tilt", 9) + Padded("HPBW", 9) +
                  Padded("First null", 20) + Padded("Null fill", 11) + "At horizon");
  for (const ElevationCut& c : cuts) {
    std::string name = c.label;
    if (c.azimuth && c.label.find("azimuth") == std::string::npos)
      name += " @" + NumberText(*c.azimuth) + "°";
    std::optional<ElevationFigures> f = AnalyseElevation(c);
    if (!f) {
      lines.push_back("  " + Padded(name, 28) + "n/a");
      continue;
    }
    std::string hpbw = f->halfPowerBeamwidth ? Fmt(*f->halfPowerBeamwidth, 2, "°") : "none";
    std::string null = "none", fill = "none";
    if (f->firstNull) {
      null = Fmt(f->firstNull->depression, 2, "°") + " " +
             (f->firstNull->depthDb ? Fmt(*f->firstNull->depthDb, 2, " dB") : "zero");
      fill = Fmt(f->firstNull->fillPercent, 2, "%");
    }
    std::string horizon = "none";
    if (f->horizonField)
      horizon = Fmt(*f->horizonField, 3) +
                (*f->horizonField > 0 ? " (" + Fmt(20 * std::log10(*f->horizonField), 2, " dB)") : "");
    lines.push_back("  " + Padded(name, 28) + Padded(Fmt(f->beamTilt, 2, "°"), 9) + Padded(hpbw, 9) +
                    Padded(null, 20) + Padded(fill, 11) + horizon);
  }
  return lines;
}

}  // namespace vantrel
