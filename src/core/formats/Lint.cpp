#include "core/formats/Lint.h"

#include <algorithm>
#include <cmath>

#include "core/formats/FormatTable.h"
#include "core/formats/FormatText.h"
#include "core/formats/Interchange.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

void Add(LintResult& r, int line, std::string text) { r.findings.push_back({line, std::move(text)}); }

// Lines with bytes above 127: readers that take ASCII (or UTF-8) read them otherwise.
void NonAscii(std::string_view bytes, LintResult& r) {
  LineReader lines(bytes);
  for (TextLine line; lines.NextFilled(line);)
    if (std::any_of(line.text.begin(), line.text.end(),
                    [](char c) { return static_cast<unsigned char>(c) > 127; }))
      Add(r, line.number,
          "bytes outside ASCII in " + Shown(line.text) + ": readers that expect ASCII read them otherwise");
}

std::string RecordKey(std::string_view t) {
  if (t.size() < 7 || t[6] != ':') return {};
  return Upper(t.substr(0, 6));
}

// Each cut's records in the order one-pass readers take them: PATCUT, POLARI,
// NUPOIN, FSTLST; the units before the first cut.
void NsmaRecords(std::string_view bytes, LintResult& r) {
  static const std::vector<std::string> kCutRecords = {"POLARI", "NUPOIN", "FSTLST"};
  LineReader lines(bytes);
  std::vector<std::pair<int, std::string>> records;
  for (TextLine line; lines.NextFilled(line);) {
    std::string key = RecordKey(Trim(line.text));
    if (!key.empty()) records.emplace_back(line.number, key);
  }
  bool cutSeen = false, gunits = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& [number, key] = records[i];
    if (key == "GUNITS") {
      gunits = true;
      if (cutSeen)
        Add(r, number,
            "GUNITS after the first pattern cut: readers that read in one pass apply it only to the cuts "
            "after it");
    }
    if (key == "MDGAIN" && cutSeen)
      Add(r, number,
          "MDGAIN after the first pattern cut: readers that read in one pass apply it only to the cuts after "
          "it");
    if (key != "PATCUT") continue;
    cutSeen = true;
    std::string found;
    bool ordered = true;
    for (std::size_t k = 0; k < kCutRecords.size(); ++k) {
      std::string next = i + 1 + k < records.size() ? records[i + 1 + k].second : std::string("the end");
      found += (k ? ", " : "") + next;
      ordered = ordered && next == kCutRecords[k];
    }
    if (!ordered)
      Add(r, number,
          "PATCUT is followed by " + found + " where POLARI, NUPOIN, FSTLST must follow in that order");
  }
  if (!gunits) Add(r, 0, "no GUNITS record: readers differ on the unit (dBi/dBr is assumed here)");
}

// MSI's GAIN without a unit: dBd here, dBi in some readers.
void MsiGain(std::string_view bytes, LintResult& r) {
  LineReader lines(bytes);
  for (TextLine line; lines.NextFilled(line);) {
    std::vector<std::string_view> words = SplitBlanks(Trim(line.text));
    if (words.size() == 2 && Upper(words[0]) == "GAIN")
      Add(r, line.number,
          "GAIN " + std::string(words[1]) + " has no unit: read as dBd here, as dBi by some readers");
    std::string key = words.empty() ? std::string() : Upper(words[0]);
    if (key == "HORIZONTAL" || key == "VERTICAL") break;
  }
}

void EdxName(std::string_view bytes, LintResult& r) {
  LineReader lines(bytes);
  TextLine line;
  if (!lines.NextFilled(line)) return;
  std::size_t close = line.text.find('\'', 1);
  if (close != std::string_view::npos && line.text.substr(1, close - 1).find(',') != std::string_view::npos)
    Add(r, line.number,
        "the name holds a comma: readers that split the first line on commas take the wrong fields");
}

// A pattern normalised to its maximum has 1 (0 dB) there.
void Maximum(const PatternCut& cut, const std::string& unit, LintResult& r) {
  if (cut.points.empty()) return;
  double top = 0;
  for (const PatternPoint& p : cut.points) top = std::max(top, p.field);
  double db = DbFromField(top);
  if (std::fabs(db) > 0.01)
    Add(r, cut.line, cut.label + ": the maximum is " + Fixed(db, 2) + " dB, not 0 dB" + unit);
}

double MaximumDb(const PatternCut& cut) {
  double top = 0;
  for (const PatternPoint& p : cut.points) top = std::max(top, p.field);
  return DbFromField(top);
}

}  // namespace

LintResult LintPatternBytes(std::string_view bytes, PatternFormat format) {
  LintResult r;
  const FormatEntry& entry = FormatEntryOf(format);
  if (!entry.readSource) {
    // Our own files: what the viewer's lenient load passes over.
    PatternDocument doc;
    LoadOutcome outcome =
        LoadPatternBytes(doc, format == PatternFormat::Pat ? PatternKind::Pat : PatternKind::Fig, "x", bytes);
    r.error = NotAPatternReason(outcome);
    if (r.error.empty() && !outcome.damageNote.empty()) Add(r, 0, FreshPatternNote(outcome.damageNote));
    return r;
  }
  SourceResult read = entry.readSource(bytes, ReadOptions{});
  if (!read.Ok()) {
    r.error = read.error;
    return r;
  }
  NonAscii(bytes, r);
  const PatternSource& src = read.source;
  if (format == PatternFormat::Adf) NsmaRecords(bytes, r);
  if (format == PatternFormat::Msi) MsiGain(bytes, r);
  if (format == PatternFormat::Edx) EdxName(bytes, r);
  for (const PatternCut& cut : src.cuts) {
    if (format == PatternFormat::Msi)
      Maximum(cut, " (the smallest attenuation should be 0)", r);
    else if (format == PatternFormat::Edx && cut.plane == CutPlane::Azimuth)
      Maximum(cut, " (relative field 1)", r);
    else if (format == PatternFormat::Csv && MaximumDb(cut) > 0.01)
      Add(r, cut.line, "values above 1: relative field, or dB (--values db)?");
  }
  if (format == PatternFormat::Ant) {
    for (const std::string& note : src.notes)
      if (note.find("must agree") != std::string::npos) Add(r, note.rfind("line 1 ", 0) == 0 ? 1 : 181, note);
    // The horizontal plane of a tilted antenna lies below its maximum: the
    // maximum of both planes together is 0 dB.
    PatternCut both;
    both.label = "the two planes";
    for (const PatternCut& cut : src.cuts)
      both.points.insert(both.points.end(), cut.points.begin(), cut.points.end());
    Maximum(both, "", r);
  }
  // EDX slices share one maximum: the whole elevation plane's.
  if (format == PatternFormat::Edx) {
    PatternCut slices;
    for (const PatternCut& cut : src.cuts)
      if (cut.plane == CutPlane::Elevation) {
        if (slices.points.empty()) {
          slices.line = cut.line;
          slices.label = "the elevation slices";
        }
        slices.points.insert(slices.points.end(), cut.points.begin(), cut.points.end());
      }
    Maximum(slices, " (relative field 1)", r);
  }
  std::stable_sort(r.findings.begin(), r.findings.end(),
                   [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
  return r;
}

}  // namespace vantrel
