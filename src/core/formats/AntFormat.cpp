// Radio Mobile antenna files (V3): one number a line, 720 lines. Lines 1..360 are
// the azimuth plane at the horizon, 0..359 degrees; lines 361..720 the vertical
// plane through azimuth 0, from straight up (+90) down through the horizon in
// front (line 451), straight down (line 541), the horizon behind (line 631) and up
// again to +91. Values are dB relative to the maximum gain. The two planes cross
// at the horizon in front and behind: lines 1 and 451, 181 and 631 agree.
#include "core/formats/AntFormat.h"

#include <algorithm>
#include <cmath>

#include "core/formats/Elevation.h"
#include "core/formats/FormatText.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

constexpr int kLines = 720;

// The elevation (above the horizon positive, -180..180) of vertical line k (0..359).
double ElevationOfLine(int k) {
  double e = 90.0 - k;
  return e < -180 ? e + 360 : e;
}

// A decimal comma is common in these files: one number a line leaves no doubt.
bool AntNumber(std::string_view text, double& value) {
  std::string t(Trim(text));
  std::replace(t.begin(), t.end(), ',', '.');
  return ParseNumber(t, value);
}

}  // namespace

std::vector<std::string> AntCrossingFindings(const std::vector<double>& db) {
  std::vector<std::string> out;
  if (db.size() != static_cast<std::size_t>(kLines)) return out;
  for (auto [az, el] : {std::pair<int, int>{0, 450}, {180, 630}})
    if (std::fabs(db[static_cast<std::size_t>(az)] - db[static_cast<std::size_t>(el)]) > 0.01)
      out.push_back("line " + std::to_string(az + 1) + " (" + NumberText(db[static_cast<std::size_t>(az)]) +
                    " dB) and line " + std::to_string(el + 1) + " (" +
                    NumberText(db[static_cast<std::size_t>(el)]) +
                    " dB) differ: the azimuth and vertical planes cross there (" +
                    (az == 0 ? "the horizon in front" : "the horizon behind") + ") and must agree");
  return out;
}

SourceResult ReadAnt(std::string_view bytes) {
  SourceResult r;
  PatternSource& src = r.source;
  src.format = PatternFormat::Ant;
  LineReader lines(bytes);
  std::vector<double> db;
  std::vector<int> lineOf;
  for (TextLine line; lines.NextFilled(line);) {
    if (static_cast<int>(db.size()) >= kLines) {
      r.error =
          AtLine(line.number, Shown(line.text) + " follows the 720 values (360 azimuth, 360 elevation)");
      return r;
    }
    double v = 0;
    if (!AntNumber(line.text, v)) {
      r.error = AtLine(line.number, Shown(line.text) + " is not a value in dB (one number a line)");
      return r;
    }
    if (!std::isfinite(FieldFromDb(v)) || !std::isfinite(FieldFromDb(-v))) {
      r.error = NotFiniteField(line.number, NumberText(v) + " dB", "value " + std::to_string(db.size() + 1));
      return r;
    }
    db.push_back(v);
    lineOf.push_back(line.number);
  }
  if (db.empty()) {
    r.error = "empty file: no values";
    return r;
  }
  if (db.size() != 360 && db.size() != static_cast<std::size_t>(kLines)) {
    r.error = AtLine(lineOf.back(), "the file has " + std::to_string(db.size()) +
                                        " values where 720 (360 azimuth, then 360 elevation) or 360 (azimuth "
                                        "alone) are expected");
    return r;
  }
  // Gains relative to the maximum are 0 or below; a file of values 0 and above
  // with its 0 at the maximum gives attenuation.
  bool attenuation =
      *std::min_element(db.begin(), db.end()) >= 0 && *std::max_element(db.begin(), db.end()) > 0;
  if (attenuation) {
    for (double& v : db) v = -v;
    src.notes.push_back("every value is 0 or above: read as attenuation in dB");
  }
  for (const std::string& n : AntCrossingFindings(db)) src.notes.push_back(n);
  PatternCut azimuth;
  azimuth.label = "azimuth plane";
  azimuth.line = lineOf.front();
  for (int a = 0; a < 360; ++a)
    azimuth.points.push_back({static_cast<double>(a), FieldFromDb(db[static_cast<std::size_t>(a)])});
  src.cuts.push_back(std::move(azimuth));
  if (db.size() == static_cast<std::size_t>(kLines)) {
    PatternCut vertical;
    vertical.plane = CutPlane::Elevation;
    vertical.label = "vertical plane";
    vertical.line = lineOf[360];
    for (int k = 0; k < 360; ++k)
      vertical.points.push_back({ElevationOfLine(k), FieldFromDb(db[360 + static_cast<std::size_t>(k)])});
    std::sort(vertical.points.begin(), vertical.points.end(),
              [](const PatternPoint& a, const PatternPoint& b) { return a.angle < b.angle; });
    src.cuts.push_back(std::move(vertical));
  }
  return r;
}

bool LooksLikeAnt(std::string_view bytes) {
  // 720 lines of one number each.
  LineReader lines(bytes);
  int count = 0;
  double v = 0;
  for (TextLine line; lines.NextFilled(line); ++count)
    if (count >= kLines || !AntNumber(line.text, v)) return false;
  return count == kLines;
}

WriteResult WriteAnt(const PatternDocument& doc, const WriteOptions& options) {
  WriteResult out;
  Component component = options.component.value_or(Component::Horizontal);
  if (!ComponentWritable(doc, component, out)) return out;
  const auto& f = ComponentField(doc, component);
  std::vector<double> db;
  db.reserve(kLines);
  for (int a = 0; a < 360; ++a) db.push_back(DbFromField(f[static_cast<std::size_t>(a)]));
  std::optional<std::size_t> main = MainElevationCut(doc.ElevationCuts, ElevationPolarisation::Unknown);
  bool floored = false;
  if (main) {
    ElevationCut plane = WholePlane(doc.ElevationCuts, *main);
    for (int k = 0; k < 360; ++k) {
      std::optional<double> field = FieldAtDepression(plane, DepressionFromElevation(ElevationOfLine(k)));
      floored = floored || !field;
      db.push_back(field ? DbFromField(*field) : -100);
    }
    if (floored)
      out.notes.push_back(
          "the elevation cut " + plane.label + " covers only " +
          DepressionRangeText(plane.points.front().depression, plane.points.back().depression) +
          "; the vertical lines beyond it are written as -100 dB");
  } else {
    // No elevation shaping: each half of the vertical plane holds the azimuth
    // pattern's value where it crosses it, as the format's rule wants.
    for (int k = 0; k < 360; ++k) db.push_back(std::fabs(ElevationOfLine(k)) <= 90 ? db[0] : db[180]);
    out.notes.push_back(
        "no elevation cut: the vertical plane is written flat, at the azimuth pattern's values "
        "in front and behind");
  }
  // Judged on the values as written, two decimals, as a reader finds them.
  for (double& v : db) v = std::round(v * 100) / 100;
  for (std::string& n : AntCrossingFindings(db)) {
    // The file keeps the document's values; what a reader will find is said.
    out.notes.push_back("the written file breaks the crossing rule: " + n);
  }
  std::string text;
  text.reserve(kLines * 9);
  for (double v : db) {
    AppendFixed(text, v, 2);
    text += "\r\n";
  }
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
