/*
 * Turns a file's bytes into a document with its notes, and stops with a reason at the first step
 * that refuses. LoadPatternBytes drives it: read, TakenAsPattern, notes on negative values,
 * TiltHasCut, then the operations. The two checks write `reason` only when they return false.
 */
#include "info/LoadedPattern.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/PatternAnalysis.h"

namespace vantrel {

bool TakenAsPattern(LoadedPattern& p, std::string& reason) {
  if (p.format != PatternFormat::Fig && p.format != PatternFormat::Pat) return true;
  if (std::string refused = NotAPatternReason(p.outcome); !refused.empty()) {
    reason = std::move(refused);
    return false;
  }
  p.outcome.damageNote = FreshPatternNote(std::move(p.outcome.damageNote));
  return true;
}

bool TiltHasCut(const std::vector<PatternOp>& ops, const PatternDocument& doc, std::string& reason) {
  const bool tilts = std::any_of(ops.begin(), ops.end(),
                                 [](const PatternOp& op) { return std::holds_alternative<TiltBy>(op); });
  if (!tilts || !doc.ElevationCuts.empty()) return true;
  reason = "--mechanical-tilt and --depression need an elevation cut, and the file has none";
  return false;
}

bool LoadPatternBytes(std::string_view path, std::string_view bytes, const std::vector<PatternOp>& ops,
                      LoadedPattern& out, std::string& reason, const ReadOptions& read, DbTexts texts) {
  // Only the document is reset here. The outcome, format, source and notes are replaced after a
  // successful read, so a reader's refusal leaves them as the caller passed them.
  out.doc = PatternDocument{};
  // Set after the reset, which would undo it, and before the read.
  out.doc.KeepsDbTexts = texts == DbTexts::Build;
  PatternRead file = ReadPattern(out.doc, path, bytes, read);
  if (!file.Ok()) {
    reason = file.formatKnown ? std::move(file.error) : UnknownFormatError();
    return false;
  }
  out.outcome = std::move(file.outcome);
  out.format = file.format;
  out.source = std::move(file.source);
  out.notes = std::move(file.notes);
  if (!TakenAsPattern(out, reason)) return false;
  // Values below 0 are kept as the file gives them; say so, since no field can be.
  const std::pair<const char*, const std::array<double, 461>*> components[] = {
      {"horizontal", &out.doc.HorizontalField}, {"vertical", &out.doc.VerticalField}};
  // Counted before the operations run, so the notes speak of the file's own values.
  for (const auto& [name, field] : components) {
    std::string note = NegativeValuesNote(name, CountNegative(*field));
    if (!note.empty()) out.notes.push_back(note);
  }
  // Asked before the first operation, so a refused tilt leaves none of `ops` applied.
  if (!TiltHasCut(ops, out.doc, reason)) return false;
  ApplyPatternOps(out.doc, ops);
  return true;
}

}  // namespace vantrel
