// EDX pattern files: 'name',gain,kind; "azimuth, value" lines ascending, ended by
// 999; then "slices, points" and that many elevation slices, each its azimuth and
// "elevation, value" lines. Values are relative field (kind 1) or relative dB (2).
#include "core/formats/EdxFormat.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/formats/Elevation.h"
#include "core/formats/FormatText.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

// Values may be separated by commas, blanks or both.
std::vector<std::string_view> EdxTokens(std::string_view t) {
  // The tokens are views into t, so the text passed in must outlive them. A run of separators
  // counts as one: "10 , 0.5" and "10,,0.5" both give two tokens. An empty column therefore leaves
  // no trace, and callers can check nothing but the number of tokens.
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  auto sep = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
  while (i < t.size()) {
    while (i < t.size() && sep(t[i])) ++i;
    std::size_t start = i;
    while (i < t.size() && !sep(t[i])) ++i;
    if (i > start) tokens.push_back(t.substr(start, i - start));
  }
  return tokens;
}

constexpr double kMaxAzimuthStep = 45;  // the format's own limit
// Holds in both directions: ReadEdx refuses a larger slice count, and WriteEdx gives an error
// instead of a file.
constexpr long kMaxSlices = 360;

}  // namespace

// Reads strictly forward, with `line` as the current line shared by the loops and the two lambdas.
// A failure sets r.error and returns at once; cuts read before it stay in r.source, so the error
// must be looked at before the cuts.
SourceResult ReadEdx(std::string_view bytes) {
  SourceResult r;
  PatternSource& src = r.source;
  src.format = PatternFormat::Edx;
  LineReader lines(bytes);
  TextLine line;
  if (!lines.NextFilled(line)) {
    r.error = "empty file: no EDX header line and no pattern";
    return r;
  }
  // Kept apart from `line` for the messages about a file that ends too early, when there is no
  // current line to point at.
  int lastLine = line.number;
  auto next = [&]() {
    if (!lines.NextFilled(line)) return false;
    lastLine = line.number;
    return true;
  };

  // 'name',gain,kind
  std::string_view head = line.text;
  int headLine = line.number;
  if (head.front() != '\'') {
    r.error =
        AtLine(headLine, "expected 'name',gain,kind with the name in single quotes, found " + Shown(head));
    return r;
  }
  // The first quote after the opening one ends the name. With 'O'Hare',1,1 the name is O and the
  // rest splits into Hare' and 1 and 1: three tokens where two are needed, so the header is
  // refused.
  std::size_t close = head.find('\'', 1);
  if (close == std::string_view::npos) {
    r.error = AtLine(headLine, "the name has no closing single quote: " + Shown(head));
    return r;
  }
  src.name = DecodeWindows1252(Trim(head.substr(1, close - 1)));
  // The comma after the closing quote is skipped as a separator: ",1.00,1" gives "1.00" and "1".
  std::vector<std::string_view> headTokens = EdxTokens(head.substr(close + 1));
  double gain = 0, kind = 0;
  if (headTokens.size() != 2 || !ParseNumber(headTokens[0], gain) || !ParseNumber(headTokens[1], kind)) {
    r.error = AtLine(
        headLine, "expected the gain and the kind (1 relative field, 2 relative dB) after the name, found " +
                      Shown(head.substr(close + 1)));
    return r;
  }
  if (kind != 1 && kind != 2) {
    r.error =
        AtLine(headLine, "kind " + NumberText(kind) + " is neither 1 (relative field) nor 2 (relative dB)");
    return r;
  }
  // The gain is carried along beside the pattern and is not applied to the values.
  src.gain = gain;
  src.gainUnit = "dBi";
  // The value of a point as relative field, or false with the error set.
  auto toField = [&](double v, const std::string& where, double& field) {
    // Both kinds leave here as relative field, so the cut builders never see dB. The messages take
    // line.number, so this must be called while `line` is still the row being read.
    if (kind == 1) {
      if (v < 0) {
        r.error = AtLine(line.number, "relative field " + NumberText(v) + " is below 0 (" + where + ")");
        return false;
      }
      field = v;
      return true;
    }
    field = FieldFromDb(v);
    // A large enough dB value overflows to infinity when turned into a field; it is refused here,
    // before it can reach a cut.
    if (std::isfinite(field)) return true;
    r.error = NotFiniteField(line.number, NumberText(v) + " dB", where);
    return false;
  };

  CutBuilder azimuths("azimuth");
  // Together these tell three endings apart: both false, the file stopped inside the table; ended
  // alone, it stopped after 999; more true, `line` already holds the counts line.
  bool ended = false, more = false;
  while ((more = next())) {
    std::vector<std::string_view> tokens = EdxTokens(line.text);
    double a = 0, v = 0, field = 0;
    // Tested before the two-token check, which would refuse a lone 999. The number is compared,
    // not the text, and a row such as "999, 0.5" does not end the table.
    if (tokens.size() == 1 && ParseNumber(tokens[0], a) && a == 999) {
      ended = true;
      // Reads one line ahead: the counts are parsed from `line` below without another next(),
      // which would skip them.
      more = next();
      break;
    }
    std::string where = "azimuth table, value " + std::to_string(azimuths.Size() + 1);
    if (tokens.size() != 2) {
      r.error =
          AtLine(line.number, "expected 'azimuth, value' or 999 (" + where + "), found " + Shown(line.text));
      return r;
    }
    if (!ParseNumber(tokens[0], a)) {
      r.error = AtLine(line.number, Shown(tokens[0]) + " is not an azimuth (" + where + ")");
      return r;
    }
    if (!ParseNumber(tokens[1], v)) {
      r.error = AtLine(line.number, Shown(tokens[1]) + " is not a value (" + where + ")");
      return r;
    }
    if (!toField(v, where, field)) return r;
    if (!azimuths.Add(a, field, line.number, r.error)) return r;
  }
  // Comes before the early return for files without an elevation part, so a table that just stops
  // is held to the same step limit as one closed by 999.
  if (!azimuths.CheckAzimuths(kMaxAzimuthStep, lastLine, r.error)) return r;
  PatternCut horizontal = azimuths.Take();
  horizontal.label = "azimuth table";
  horizontal.line = headLine + 1;
  src.cuts.push_back(std::move(horizontal));

  // Many programs write only the azimuth table: that is a whole horizontal pattern.
  if (!more) {
    src.notes.push_back(ended ? "the file ends after 999: no elevation part, the azimuth table was read"
                              : "the file ends after its azimuth table (no 999 and no elevation part): "
                                "read as a horizontal pattern");
    return r;
  }
  std::vector<std::string_view> counts = EdxTokens(line.text);
  long slices = 0, points = 0;
  // Zero is allowed because WriteEdx writes "0, 0" for a pattern without slices. The slice loop
  // then does not run, and what remains is the check for trailing lines.
  if (counts.size() != 2 || !ParseCount(counts[0], 0, kMaxSlices, slices) ||
      !ParseCount(counts[1], 0, static_cast<long>(kMaxPoints), points)) {
    r.error = AtLine(line.number, "expected 'slices, points' (two whole numbers, at most " +
                                      std::to_string(kMaxSlices) + " and " + std::to_string(kMaxPoints) +
                                      "), found " + Shown(line.text));
    return r;
  }
  // Slices have no end mark, so the two counts alone say where one stops. The number of tokens
  // exposes a wrong count: a point too few, and the next slice's azimuth is met where a pair is
  // expected; a point too many, and a pair is met where an azimuth is expected.
  for (long s = 0; s < slices; ++s) {
    std::string slice = "elevation slice " + std::to_string(s + 1) + " of " + std::to_string(slices);
    if (!next()) {
      r.error = AtLine(lastLine, "the file ends where the azimuth of " + slice + " was expected");
      return r;
    }
    std::vector<std::string_view> azTokens = EdxTokens(line.text);
    double az = 0;
    if (azTokens.size() != 1 || !ParseNumber(azTokens[0], az)) {
      r.error = AtLine(line.number, "expected the azimuth of " + slice + ", found " + Shown(line.text));
      return r;
    }
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused as
    // well. The elevation check below has the same form.
    if (!(std::fabs(az) <= 360)) {
      r.error = AtLine(line.number,
                       "azimuth " + Shown(azTokens[0]) + " of " + slice + " is outside -360..360 degrees");
      return r;
    }
    // Saved now because `line` moves on through the points, while the cut is labelled with the
    // line of its azimuth.
    int sliceLine = line.number;
    // Makers write elevation from -90 up or from 0 down; both read.
    CutBuilder elevations("elevation", CutBuilder::Order::EitherWay);
    for (long p = 0; p < points; ++p) {
      if (!next()) {
        r.error = AtLine(lastLine, "the file ends after " + std::to_string(p) + " of " +
                                       std::to_string(points) + " points of " + slice);
        return r;
      }
      std::vector<std::string_view> tokens = EdxTokens(line.text);
      std::string where = "point " + std::to_string(p + 1) + " of " + slice;
      double e = 0, v = 0, field = 0;
      if (tokens.size() != 2 || !ParseNumber(tokens[0], e) || !ParseNumber(tokens[1], v)) {
        r.error =
            AtLine(line.number, "expected 'elevation, value' (" + where + "), found " + Shown(line.text));
        return r;
      }
      if (!(std::fabs(e) <= 90)) {
        r.error = AtLine(line.number,
                         "elevation " + Shown(tokens[0]) + " is outside -90..90 degrees (" + where + ")");
        return r;
      }
      if (!toField(v, where, field)) return r;
      if (!elevations.Add(e, field, line.number, r.error)) return r;
    }
    PatternCut cut = elevations.Take();
    cut.plane = CutPlane::Elevation;
    // Kept as the file gives it, so -90 stays -90 here; folding into 0..360 is done by
    // UniqueSlices when writing.
    cut.sliceAzimuth = az;
    cut.label = "elevation slice at azimuth " + NumberText(az);
    cut.line = sliceLine;
    src.cuts.push_back(std::move(cut));
  }
  if (next()) {
    r.error = AtLine(line.number, Shown(line.text) + " follows the last elevation slice (the header said " +
                                      std::to_string(slices) + " slices, " + std::to_string(points) +
                                      " points each)");
    return r;
  }
  return r;
}

namespace {

// Readers take the logarithm of every value: a field that four decimals would
// write as 0.0000 is written as the smallest they show, 0.0001 (80 dB down).
double EdxField(double field) { return field < 0.00005 ? 0.0001 : field; }

// One slice an azimuth, azimuths as 0..360: EDX slices carry no polarisation, so
// a second slice at the same azimuth (the other polarisation, or a cut given
// twice) would say two things of one direction. The first is kept.
std::vector<ElevationCut> UniqueSlices(std::vector<ElevationCut> slices, std::vector<std::string>& notes) {
  std::vector<ElevationCut> kept;
  std::set<long long> azimuths;
  std::size_t dropped = 0;
  for (ElevationCut& c : slices) {
    // A cut without an azimuth counts as azimuth 0 and competes with a real slice there. fmod
    // keeps the sign, hence the next line: -90 becomes 270.
    double a = std::fmod(c.azimuth.value_or(0), 360.0);
    if (a < 0) a += 360;
    // Whole thousandths of a degree make equality exact. The remainder catches rounding up to a
    // full turn: 359.9996 gives 360000, which becomes 0 and meets the slice at 0.
    long long key = std::llround(a * 1e3) % 360000;
    a = static_cast<double>(key) / 1e3;
    if (!azimuths.insert(key).second) {
      ++dropped;
      continue;
    }
    // The azimuth is set on every slice kept, which is what lets WriteEdx dereference it without a
    // check.
    c.azimuth = a;
    kept.push_back(std::move(c));
  }
  if (dropped > 0)
    notes.push_back(std::to_string(dropped) +
                    " elevation slice(s) left out: EDX holds one slice an azimuth (the first is written)");
  return kept;
}

}  // namespace

// Stricter than ReadEdx, which also accepts a table without 999: such a file can be read but is
// not recognised by its content. The rows between are not examined.
bool LooksLikeEdx(std::string_view bytes) {
  // A quoted name, the gain and the kind (1 or 2) on the first line, and the
  // azimuth table closed by 999.
  LineReader lines(bytes);
  TextLine line;
  if (!lines.NextFilled(line)) return false;
  std::string_view head = Trim(line.text);
  std::size_t close = head.size() > 1 && head.front() == '\'' ? head.find('\'', 1) : std::string_view::npos;
  if (close == std::string_view::npos) return false;
  std::vector<std::string_view> tokens = EdxTokens(head.substr(close + 1));
  double gain = 0;
  // The kind is compared as text, so "1.0" is turned down here although ReadEdx compares the
  // number.
  if (tokens.size() != 2 || !ParseNumber(tokens[0], gain) || (tokens[1] != "1" && tokens[1] != "2"))
    return false;
  while (lines.NextFilled(line))
    if (Trim(line.text) == "999") return true;
  return false;
}

// The text is built aside and moved into out.bytes at the very end, so an error return leaves the
// bytes empty. Notes gathered before the error stay in the result.
WriteResult WriteEdx(const PatternDocument& doc, const WriteOptions& options) {
  WriteResult out;
  Component component = options.component.value_or(Component::Horizontal);
  if (!ComponentWritable(doc, component, out)) return out;
  const PatternSource* src = options.source;
  bool replaced = false;
  // Done before the quote and comma replacements, so that characters put in here pass through
  // those too.
  std::string name = PlainAscii(PatternTitle(doc, options.fallbackName), replaced);
  if (replaced) out.notes.emplace_back(kAsciiNote);
  // A quote inside the name would end it early for a reader, as it does in ReadEdx.
  std::replace(name.begin(), name.end(), '\'', ' ');
  // Readers split the first line on commas before they look at the quotes.
  if (name.find(',') != std::string::npos) {
    std::replace(name.begin(), name.end(), ',', ';');
    out.notes.emplace_back(
        "the name's commas are written as ';' (EDX readers split the first line on commas)");
  }
  // The name may hold at most 20 characters.
  if (Utf8Length(name) > 20) {
    std::string cut;
    std::size_t chars = 0, k = 0;
    while (k < name.size() && chars < 20) {
      // Steps over one lead byte and its continuation bytes (10xxxxxx), so k stops on a character
      // boundary and the cut cannot split a character.
      ++chars;
      ++k;
      while (k < name.size() && (static_cast<unsigned char>(name[k]) & 0xC0) == 0x80) ++k;
    }
    out.notes.push_back("name " + Shown(name) + " cut to the 20 characters EDX allows");
    name = name.substr(0, k);
  }
  std::string text;
  // The azimuth lines ("359, 0.9150") and what stands around them, without regrowing.
  text.reserve(360 * 14 + name.size() + 64);
  text += "'" + name + "',";
  if (src && src->gain) {
    // The file's gain is in dBi: 10 dBd is written as 12.15. A unit other than "dBd" is taken as
    // dBi already, which keeps a gain from ReadEdx unchanged.
    double g = *src->gain + (src->gainUnit == "dBd" ? 2.15 : 0.0);
    text += Fixed(g, 2);
  } else {
    text += "2.15";
    out.notes.push_back(
        "gain unknown: written as 2.15 dBi, i.e. 0 dBd (the pattern is relative to the licensed ERP)");
  }
  text += ",1\r\n";
  const auto& f = ComponentField(doc, component);
  // The stored values go out as they are, not scaled to a maximum of 1 as ExportEdx does.
  for (int a = 0; a < kAzimuths; ++a) {
    AppendWhole(text, a);
    text += ", ";
    AppendFixed(text, EdxField(f[static_cast<std::size_t>(a)]), 4);
    text += "\r\n";
  }
  text += "999\r\n";

  // Slices of -90..90 at their azimuths, elevation angles (above the horizon
  // positive) ascending; every slice has the same angles, the whole degrees any
  // of them covers.
  std::vector<ElevationCut> slices = UniqueSlices(HalfPlaneSlices(doc.ElevationCuts), out.notes);
  // Counted after duplicates are dropped, so two polarisations at the same azimuths do not use up
  // the limit.
  if (slices.size() > static_cast<std::size_t>(kMaxSlices)) {
    out.error = std::to_string(slices.size()) +
                " elevation slices at different azimuths; EDX holds at most " + std::to_string(kMaxSlices);
    return out;
  }
  if (slices.empty()) {
    text += "0, 0\r\n";
  } else {
    // Started at the opposite extremes so that the first slice replaces both. Taking front and
    // back as the range needs slices that have points, sorted by ascending depression.
    double lo = 90, hi = -90;
    for (const ElevationCut& c : slices) {
      lo = std::min(lo, c.points.front().depression);
      hi = std::max(hi, c.points.back().depression);
    }
    // Depression is positive below the horizon, so negating swaps the ends: depressions -10.5..90
    // give elevations -90..10, 101 rows. The 1e-9 keeps a whole degree that arithmetic left
    // slightly short: 89.9999999999 still gives -90, not -89.
    int first = static_cast<int>(std::ceil(-hi - 1e-9));
    int last = static_cast<int>(std::floor(-lo + 1e-9));
    // Slices that cover no whole degree still get one row: depressions 2.2..2.8 give first -2 and
    // last -3, so both become -2.
    if (first > last) first = last = static_cast<int>(std::lround(-lo));
    // The format has one point count for all slices, which is why they share the range
    // first..last.
    text += std::to_string(slices.size()) + ", " + std::to_string(last - first + 1) + "\r\n";
    bool held = false;
    for (const ElevationCut& c : slices) {
      text += AngleText(*c.azimuth) + "\r\n";  // 0 <= azimuth < 360
      for (int e = first; e <= last; ++e) {
        AppendWhole(text, e);
        text += ", ";
        AppendFixed(text, EdxField(FieldAtDepressionOrEnd(c, DepressionFromElevation(e), held)), 4);
        text += "\r\n";
      }
    }
    if (held)
      out.notes.push_back(
          "the elevation slices cover different angles; each holds the value at its nearer "
          "end where it has none");
  }
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
