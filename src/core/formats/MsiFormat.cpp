// MSI Planet files: keyword lines, then HORIZONTAL n and VERTICAL n sections of
// "angle attenuation" lines, attenuation in dB below the maximum.
#include "core/formats/MsiFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/formats/Elevation.h"
#include "core/formats/FormatText.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

// The words are in upper case because IsKeyword raises only the word it tests. ReadMsi has no
// branch of its own for H_WIDTH, V_WIDTH, FRONT_TO_BACK, TILT and POLARIZATION: being listed here
// keeps them from being noted as unused keys, and from being taken for a name on the first line.
constexpr std::array<std::string_view, 12> kKeywords = {
    "NAME", "MAKE", "FREQUENCY",    "H_WIDTH", "V_WIDTH",    "FRONT_TO_BACK",
    "GAIN", "TILT", "POLARIZATION", "COMMENT", "HORIZONTAL", "VERTICAL"};

// Descriptive lines kept to be written back, and unused keys noted by name: a file
// of millions of such lines must not become millions of notes or lines out.
constexpr std::size_t kMaxExtraLines = 1000;
// This also bounds the linear search ReadMsi makes through the noted keys for each unknown line.
constexpr std::size_t kMaxKeysNoted = 20;

bool IsKeyword(std::string_view word) {
  // Raises only the letters a to z, without the locale, so "Horizontal" matches HORIZONTAL while
  // "HORIZONTAL:" does not, its length being different.
  auto sameLetters = [word](std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != keyword[i]) return false;
    }
    return true;
  };
  return std::any_of(kKeywords.begin(), kKeywords.end(), sameLetters);
}

bool StartsWithNumber(std::string_view word) {
  // The value is thrown away; only whether the word parses matters.
  double v;
  return ParseNumber(word, v);
}

// A HORIZONTAL or VERTICAL section while its lines are being read. It exists from the keyword line
// until the announced number of values has arrived.
struct Section {
  std::string name;  // "HORIZONTAL" or "VERTICAL"
  long count = 0;
  int line = 0;
  CutBuilder builder;
  // The builder's text is made from the member name, since the parameter n has already been moved
  // from. Members are initialised in the order they are declared, so name must stay declared
  // before builder.
  Section(std::string n, long c, int l) : name(std::move(n)), count(c), line(l), builder(name + " angle") {}
  std::string Where() const {
    // Names the value now expected, hence the + 1: with 12 values stored out of 360 the text is
    // "HORIZONTAL value 13 of 360".
    return name + " value " + std::to_string(builder.Size() + 1) + " of " + std::to_string(count);
  }
};

}  // namespace

SourceResult ReadMsi(std::string_view bytes) {
  SourceResult r;
  PatternSource& src = r.source;
  src.format = PatternFormat::Msi;
  LineReader lines(bytes);
  std::optional<Section> section;
  // Keys this program has no use for, each noted once with how often it came.
  std::vector<std::pair<std::string, long>> unusedKeys;
  long otherUnused = 0, extraPassedOver = 0;
  bool gainNoted = false;
  bool haveHorizontal = false, haveVertical = false, first = true;
  int lastLine = 0;

  auto finishSection = [&](int endLine) -> bool {
    if (section->name == "HORIZONTAL") {
      if (!section->builder.CheckAzimuths(0, endLine, r.error)) return false;
    }
    PatternCut cut = section->builder.Take();
    cut.plane = section->name == "HORIZONTAL" ? CutPlane::Azimuth : CutPlane::Elevation;
    cut.label = section->name;
    cut.line = section->line;
    src.cuts.push_back(std::move(cut));
    section.reset();
    return true;
  };

  for (TextLine line; lines.NextFilled(line);) {
    std::string_view t = line.text;
    lastLine = line.number;
    std::vector<std::string_view> words = SplitBlanks(t);

    if (section) {
      if (words.size() != 2 || IsKeyword(words[0])) {
        std::string found = IsKeyword(words[0]) ? "found the keyword line " : "found ";
        r.error = AtLine(line.number,
                         "expected 'angle attenuation' (" + section->Where() + "), " + found + Shown(t));
        return r;
      }
      double angle = 0, attenuation = 0;
      if (!ParseNumber(words[0], angle)) {
        r.error = AtLine(line.number, Shown(words[0]) + " is not an angle (" + section->Where() + ")");
        return r;
      }
      if (!ParseNumber(words[1], attenuation)) {
        r.error =
            AtLine(line.number, Shown(words[1]) + " is not an attenuation in dB (" + section->Where() + ")");
        return r;
      }
      double field = FieldFromDb(-attenuation);
      if (!std::isfinite(field)) {
        r.error =
            NotFiniteField(line.number, "attenuation " + NumberText(attenuation) + " dB", section->Where());
        return r;
      }
      if (!section->builder.Add(angle, field, line.number, r.error)) return r;
      if (static_cast<long>(section->builder.Size()) == section->count && !finishSection(line.number))
        return r;
      first = false;
      continue;
    }

    std::string key = Upper(words[0]);
    std::string_view rest =
        Trim(t.substr(static_cast<std::size_t>(words[0].data() + words[0].size() - t.data())));
    // Some makers leave out the NAME keyword: the first line is then the name.
    if (first && !IsKeyword(words[0]) && !StartsWithNumber(words[0])) {
      src.name = DecodeWindows1252(t);
      first = false;
      continue;
    }
    first = false;
    if (key == "HORIZONTAL" || key == "VERTICAL") {
      bool& seen = key == "HORIZONTAL" ? haveHorizontal : haveVertical;
      if (seen) {
        r.error = AtLine(line.number, "a second " + key + " section");
        return r;
      }
      long n = 0;
      if (words.size() < 2 || !ParseCount(words[1], 1, static_cast<long>(kMaxPoints), n)) {
        r.error = AtLine(line.number, "expected '" + key + " n' with the number of values (1 to " +
                                          std::to_string(kMaxPoints) + "), found " + Shown(t));
        return r;
      }
      seen = true;
      section.emplace(key, n, line.number);
      continue;
    }
    if (StartsWithNumber(words[0])) {
      r.error = AtLine(line.number, Shown(t) + " stands outside a HORIZONTAL or VERTICAL section");
      return r;
    }
    if (key == "NAME")
      src.name = DecodeWindows1252(rest);
    else if (key == "MAKE")
      src.maker = DecodeWindows1252(rest);
    else if (key == "FREQUENCY")
      src.frequency = DecodeWindows1252(rest);
    else if (key == "COMMENT")
      src.comment = DecodeWindows1252(rest);
    else if (key == "GAIN") {
      std::vector<std::string_view> parts = SplitBlanks(rest);
      double g = 0;
      if (!parts.empty() && ParseNumber(parts[0], g)) {
        src.gain = g;
        // Gain is in dBd unless the file says dBi.
        src.gainUnit = parts.size() > 1 && Upper(parts[1]) == "DBI" ? "dBi" : "dBd";
      } else if (!gainNoted) {
        src.notes.push_back("GAIN " + Shown(rest) + " is not a number; the gain is taken as unknown");
        gainNoted = true;
      }
    } else {
      if (src.extra.size() < kMaxExtraLines)
        src.extra.emplace_back(DecodeWindows1252(words[0]), DecodeWindows1252(rest));
      else
        ++extraPassedOver;
      if (!IsKeyword(words[0])) {
        auto seenKey = std::find_if(unusedKeys.begin(), unusedKeys.end(),
                                    [&words](const auto& k) { return k.first == words[0]; });
        if (seenKey != unusedKeys.end())
          ++seenKey->second;
        else if (unusedKeys.size() < kMaxKeysNoted)
          unusedKeys.emplace_back(std::string(words[0]), 1);
        else
          ++otherUnused;
      }
    }
  }
  for (const auto& [name, count] : unusedKeys)
    src.notes.push_back("key " + DecodeWindows1252(name) +
                        (count > 1 ? " (" + std::to_string(count) + " lines)" : "") +
                        " is not used here; it is written back only into MSI files");
  if (otherUnused > 0) src.notes.push_back(std::to_string(otherUnused) + " more lines of other unused keys");
  if (extraPassedOver > 0)
    src.notes.push_back(std::to_string(extraPassedOver) + " descriptive lines after the first " +
                        std::to_string(kMaxExtraLines) + " are not written back");

  if (section) {
    r.error = AtLine(lastLine, "the file ends after " + std::to_string(section->builder.Size()) + " of " +
                                   std::to_string(section->count) + " " + section->name + " values");
    return r;
  }
  if (lastLine == 0) {
    r.error = "empty file: no MSI keywords and no pattern";
    return r;
  }
  // A VERTICAL section alone is a maker's elevation pattern shipped as a file of its own.
  if (!haveHorizontal && !haveVertical) {
    r.error = AtLine(lastLine, "the file ends without a HORIZONTAL or VERTICAL section");
    return r;
  }
  return r;
}

bool LooksLikeMsi(std::string_view bytes) {
  // A HORIZONTAL or VERTICAL section with its count, outside any quoted first line.
  LineReader lines(bytes);
  TextLine line;
  for (bool first = true; lines.NextFilled(line); first = false) {
    std::string_view t = Trim(line.text);
    if (first && !t.empty() && (t.front() == '\'' || t.front() == '"')) return false;
    std::vector<std::string_view> words = SplitBlanks(t);
    if (words.size() < 2) continue;
    std::string key = Upper(words[0]);
    long count = 0;
    if ((key == "HORIZONTAL" || key == "VERTICAL") && ParseCount(words[1], 1, 100000, count)) return true;
  }
  return false;
}

namespace {
// The attenuation VERTICAL angles outside the elevation cut are given.
constexpr std::string_view kUncoveredAttenuation = "100.00";
}  // namespace

WriteResult WriteMsi(const PatternDocument& doc, const WriteOptions& options) {
  WriteResult out;
  Component component = options.component.value_or(Component::Horizontal);
  if (!ComponentWritable(doc, component, out)) return out;
  const PatternSource* src = options.source;
  const auto& hf = doc.HeaderFields;
  std::string text;
  text.reserve(360 * 2 * 12 + 512);
  // Texts are written as plain ASCII line by line; the numbers need no encoding.
  bool replaced = false;
  auto line = [&text, &replaced](std::string_view l) {
    std::string encoded = PlainAscii(l, replaced);
    for (char c : encoded) text.push_back(c == '\r' || c == '\n' ? ' ' : c);
    text += "\r\n";
  };
  line("NAME " + PatternTitle(doc, options.fallbackName));
  if (!TrimBlanks(hf[9]).empty()) line("MAKE " + TrimBlanks(hf[9]));
  if (!TrimBlanks(hf[field::Frequency]).empty()) line("FREQUENCY " + TrimBlanks(hf[field::Frequency]));
  if (src && src->gain) {
    line("GAIN " + NumberText(*src->gain) + " " + src->gainUnit);
  } else {
    // A broadcast pattern is relative to the licensed ERP, which is referred to a dipole.
    line("GAIN 0 dBd");
    out.notes.push_back("gain unknown: GAIN written as 0 dBd (the pattern is relative to the licensed ERP)");
  }
  if (src && src->format == PatternFormat::Msi)
    for (const auto& [key, value] : src->extra) {
      // Made ASCII, such a key could become a known one or a number: it goes.
      bool changed = false;
      if (PlainAscii(key, changed) != key || changed) {
        out.notes.push_back("the line " + Shown(key) + " left out: its keyword is not plain ASCII");
        continue;
      }
      std::string entry = key;
      if (!value.empty()) entry.append(" ").append(value);
      line(entry);
    }
  if (!TrimBlanks(hf[field::Comments]).empty()) line("COMMENT " + hf[field::Comments]);

  const auto& f = ComponentField(doc, component);
  line("HORIZONTAL 360");
  for (int a = 0; a < kAzimuths; ++a) {
    AppendWhole(text, a);
    text += ' ';
    AppendFixed(text, -DbFromField(f[static_cast<std::size_t>(a)]), 2);
    text += "\r\n";
  }

  if (std::optional<std::size_t> main = MainElevationCut(doc.ElevationCuts, ElevationPolarisation::Unknown)) {
    // One cut round the whole vertical plane, 0 the horizon in front and growing
    // downwards. VERTICAL needs every angle; those the document's cut does not
    // reach get an attenuation no antenna radiates at, never a copy of its end,
    // which would put gain where the antenna has none.
    ElevationCut plane = WholePlane(doc.ElevationCuts, *main);
    bool floored = false;
    text += "VERTICAL 360\r\n";
    for (int a = 0; a < 360; ++a) {
      AppendWhole(text, a);
      text += ' ';
      if (std::optional<double> field = FieldAtDepression(plane, DepressionFromMsi(a))) {
        AppendFixed(text, -DbFromField(*field), 2);
      } else {
        text += kUncoveredAttenuation;
        floored = true;
      }
      text += "\r\n";
    }
    if (floored)
      out.notes.push_back(
          "the elevation cut " + plane.label + " covers only " +
          DepressionRangeText(plane.points.front().depression, plane.points.back().depression) +
          "; the VERTICAL angles beyond it are written as " + std::string(kUncoveredAttenuation) +
          " dB attenuation");
    std::size_t used = plane.label == doc.ElevationCuts[*main].label ? 1 : 2;
    if (doc.ElevationCuts.size() > used)
      out.notes.push_back("VERTICAL holds one elevation plane: " + plane.label + " was written, " +
                          std::to_string(doc.ElevationCuts.size() - used) + " other cut(s) left out");
  } else {
    static const std::string kFlat = [] {
      std::string t = "VERTICAL 360\r\n";
      for (int a = 0; a < 360; ++a) t += std::to_string(a) + " 0.00\r\n";
      return t;
    }();
    text += kFlat;
    out.notes.push_back("no elevation cut: VERTICAL written as 0 dB at every angle (no elevation shaping)");
  }
  if (replaced) out.notes.emplace_back(kAsciiNote);
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
