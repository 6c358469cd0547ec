#include "core/design/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/analysis/PatternAnalysis.h"
#include "core/design/Exposure.h"
#include "core/design/Parallel.h"
#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

// The floor of the dB scale a relative field of 0 is written at (-100 dB).
constexpr double kFloorField = 1e-5;

double AzimuthField(const std::array<double, kAzimuths>& h, double phi) {
  double d = std::fmod(phi, 360.0);
  if (d < 0) d += 360;
  auto i = static_cast<std::size_t>(std::floor(d)) % kAzimuths;
  double t = d - std::floor(d);
  return h[i] + (h[(i + 1) % kAzimuths] - h[i]) * t;
}

}  // namespace

std::optional<Cuts3d> CutsOf(const PatternDocument& doc, std::string& error) {
  const std::array<double, 461>* field = &doc.HorizontalField;
  auto top = [](const std::array<double, 461>& f) {
    return *std::max_element(f.begin(), f.begin() + kAzimuths);
  };
  if (!(top(*field) > kAbsentField)) field = &doc.VerticalField;
  const double max = top(*field);
  if (!(max > kAbsentField) || !std::isfinite(max)) {
    error = "no azimuth pattern: every value is 1E-09 or below";
    return std::nullopt;
  }
  std::optional<std::size_t> main = MainElevationCut(doc.ElevationCuts, ElevationPolarisation::Unknown);
  if (!main) {
    error = "no elevation cut: the pattern in 3D needs both cuts";
    return std::nullopt;
  }
  Cuts3d c;
  for (std::size_t i = 0; i < kAzimuths; ++i) c.azimuth[i] = std::max(0.0, (*field)[i] / max);
  c.elevation = doc.ElevationCuts[*main];
  c.elevationTop = 0;
  for (const ElevationPoint& p : c.elevation.points)
    if (std::fabs(p.depression) <= 90 && std::isfinite(p.field))
      c.elevationTop = std::max(c.elevationTop, p.field);
  if (!(c.elevationTop > 0)) {
    error = "the elevation cut holds no field in front";
    return std::nullopt;
  }
  return c;
}

namespace {

// The elevation cut's relative field at depression `d`, 0..1.
double ElevationField(const Cuts3d& cuts, double d) {
  bool held = false;
  const double v = FieldAtDepressionOrEnd(cuts.elevation, d, held) / cuts.elevationTop;
  return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0;
}

// The field from the two cuts' values h and v toward one direction.
double Combined(double h, double v, Method3d method) {
  if (method == Method3d::Product) return h * v;
  // Cross-weighted: G = (G_H w1 + G_V w2) / (w1 + w2) in dB, w1 = v (1 - h) and
  // w2 = h (1 - v) in linear power. On either cut it gives that cut's value, and
  // where one cut is strong the other's dB governs, so a deep null of one cut does
  // not empty the whole sphere as the product does.
  const double hp = h * h, vp = v * v;
  const double gh = 10 * std::log10(std::max(hp, kFloorField * kFloorField));
  const double gv = 10 * std::log10(std::max(vp, kFloorField * kFloorField));
  const double w1 = vp * (1 - hp), w2 = hp * (1 - vp);
  const double g = w1 + w2 > 0 ? (gh * w1 + gv * w2) / (w1 + w2) : gh + gv;
  return std::pow(10.0, g / 20);
}

}  // namespace

double Field3d(const Cuts3d& cuts, double phi, double d, Method3d method) {
  return Combined(AzimuthField(cuts.azimuth, phi), ElevationField(cuts, d), method);
}

Grid3d Pattern3dGrid(const Cuts3d& cuts, double grid, Method3d method) {
  Grid3d g;
  g.grid = grid;
  g.azimuths = static_cast<std::size_t>(std::ceil(360 / grid - 1e-9));
  g.depressions = static_cast<std::size_t>(std::floor(180 / grid + 1e-9)) + 1;
  g.field.resize(g.azimuths * g.depressions);
  // Each cut is looked up once a grid line: the grid is then a product (or the
  // cross-weighted sum) of two numbers each.
  std::vector<double> v(g.depressions);
  for (std::size_t j = 0; j < v.size(); ++j) v[j] = ElevationField(cuts, g.Depression(j));
  for (std::size_t i = 0; i < g.azimuths; ++i) {
    const double h = AzimuthField(cuts.azimuth, g.Azimuth(i));
    double* row = &g.field[i * g.depressions];
    for (std::size_t j = 0; j < v.size(); ++j) row[j] = Combined(h, v[j], method);
  }
  return g;
}

std::string Pattern3dCsv(const Cuts3d& cuts, double grid, Method3d method) {
  const Grid3d g = Pattern3dGrid(cuts, grid, method);
  const std::size_t rows = g.azimuths, columns = g.depressions;
  // The depression column's text is written once, the azimuth's once a line.
  std::vector<std::string> depressionText(columns);
  for (std::size_t j = 0; j < columns; ++j) {
    std::string& text = depressionText[j];
    text += ',';
    AppendFixedText(text, g.Depression(j), 2);
    text += ',';
  }
  std::vector<std::string> azimuthText(rows);
  for (std::size_t i = 0; i < rows; ++i) AppendFixedText(azimuthText[i], g.Azimuth(i), 2);
  // A line past its azimuth depends only on the grid's value there, so rows of the
  // same values (every row of an omnidirectional pattern) share that text: each
  // distinct row is written once, with where each of its lines ends.
  std::vector<std::size_t> same(rows);
  std::unordered_map<std::string_view, std::size_t> firstWith;
  for (std::size_t i = 0; i < rows; ++i) {
    const std::string_view bytes(reinterpret_cast<const char*>(&g.field[i * columns]),
                                 columns * sizeof(double));
    same[i] = firstWith.try_emplace(bytes, i).first->second;
  }
  struct RowText {
    std::string text;
    std::vector<std::size_t> ends;
  };
  std::vector<RowText> rowText(rows);
  ForEachRange(
      rows, PartsFor(firstWith.size() * columns), [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
          if (same[i] != i) continue;
          RowText& r = rowText[i];
          r.text.reserve(columns * (azimuthText[i].size() + 24));
          r.ends.reserve(columns);
          const double* row = &g.field[i * columns];
          // Each line is put together in `line` and added to the row at once; a number
          // only the exact way can write goes to the row itself.
          char line[128];
          char* o = line;
          const auto put = [&](const std::string& text) { o = std::copy(text.begin(), text.end(), o); };
          const auto number = [&](double value, int decimals) {
            if (char* end = QuickFixedChars(value, decimals, o)) {
              o = end;
            } else {
              r.text.append(line, o);
              o = line;
              r.text += FixedText(value, decimals);
            }
          };
          for (std::size_t j = 0; j < columns; ++j) {
            put(azimuthText[i]);
            put(depressionText[j]);
            number(row[j], 5);
            *o++ = ',';
            number(20 * std::log10(std::max(row[j], kFloorField)), 2);
            *o++ = '\r';
            *o++ = '\n';
            r.text.append(line, o);
            o = line;
            r.ends.push_back(r.text.size());
          }
        }
      });
  // Then each row into its place in the text: a distinct one whole, one the same as
  // an earlier row line by line, its own azimuth before each.
  const std::string_view header = "azimuth,depression,relative_field,db\r\n";
  std::vector<std::size_t> rowStart(rows + 1, header.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const std::size_t k = same[i];
    rowStart[i + 1] = rowStart[i] + rowText[k].text.size() + columns * azimuthText[i].size() -
                      columns * azimuthText[k].size();
  }
  std::string out(rowStart[rows], '\0');
  std::copy(header.begin(), header.end(), out.begin());
  ForEachRange(rows, PartsFor(rows * columns), [&](std::size_t, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const RowText& r = rowText[same[i]];
      char* o = out.data() + rowStart[i];
      if (same[i] == i) {
        std::copy(r.text.begin(), r.text.end(), o);
        continue;
      }
      const std::string& azimuth = azimuthText[i];
      const std::size_t skip = azimuthText[same[i]].size();
      std::size_t begin = 0;
      for (const std::size_t end : r.ends) {
        o = std::copy(azimuth.begin(), azimuth.end(), o);
        o = std::copy(r.text.begin() + static_cast<std::ptrdiff_t>(begin + skip),
                      r.text.begin() + static_cast<std::ptrdiff_t>(end), o);
        begin = end;
      }
    }
  });
  return out;
}

double DepressionToward(double heightM, double receiveM, double distanceKm) {
  const double a = kEffectiveEarthRadiusKm * 1000;
  const double gamma = distanceKm * 1000 / a;  // the angle at the earth's centre
  const double rt = a + heightM, rr = a + receiveM;
  // The receiver in the transmitter's frame: along its horizontal and down.
  const double along = rr * std::sin(gamma), down = rt - rr * std::cos(gamma);
  return std::atan2(down, along) * 180 / std::numbers::pi;
}

}  // namespace vantrel
