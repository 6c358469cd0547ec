#include "core/analysis/AnalysisText.h"

#include "core/model/NumberText.h"

namespace vantrel {
namespace {

constexpr std::size_t kLabelColumn = 24;  // characters
constexpr std::size_t kValueColumn = 14;

std::string Pad(std::string text, std::size_t width) {
  std::size_t n = Utf8Length(text);
  if (n < width) text.append(width - n, ' ');
  return text;
}

std::string NotApplicable(const std::optional<PatternAnalysis>& a,
                          std::string (*figure)(const PatternAnalysis&)) {
  return a ? figure(*a) : std::string("n/a");
}

}  // namespace

std::string LobeWidthText(const std::optional<LobeWidth>& w) {
  return w ? FixedText(w->width, 1) + "°" : std::string("none");
}

std::string RatioDbText(const std::optional<double>& db) {
  return db ? FixedText(*db, 2) + " dB" : std::string("infinite");
}

std::string NullsText(const std::vector<PatternNull>& nulls) {
  if (nulls.empty()) return "none";
  std::string out;
  for (const PatternNull& n : nulls) {
    if (!out.empty()) out += ", ";
    out += std::to_string(n.azimuth) + "° " + (n.depthDb ? FixedText(*n.depthDb, 2) + " dB" : "zero");
  }
  return out;
}

std::vector<std::string> AnalysisTableLines(const std::optional<PatternAnalysis>& horizontal,
                                            const std::optional<PatternAnalysis>& vertical) {
  struct Row {
    const char* label;
    std::string (*figure)(const PatternAnalysis&);
  };
  static const Row kRows[] = {
      {"Half-power beamwidth", [](const PatternAnalysis& a) { return LobeWidthText(a.halfPower); }},
      {"-10 dB beamwidth", [](const PatternAnalysis& a) { return LobeWidthText(a.tenDb); }},
      {"Front-to-back", [](const PatternAnalysis& a) { return RatioDbText(a.frontToBackDb); }},
      {"Front-to-rear", [](const PatternAnalysis& a) { return RatioDbText(a.frontToRearDb); }},
      {"Circularity", [](const PatternAnalysis& a) { return RatioDbText(a.circularityDb); }},
      {"Directivity", [](const PatternAnalysis& a) { return FixedText(a.directivityDb, 2) + " dB"; }},
  };
  std::vector<std::string> lines;
  lines.push_back(Pad("Analysis", kLabelColumn + 2) + Pad("Horizontal", kValueColumn) + "Vertical");
  for (const Row& row : kRows)
    lines.push_back("  " + Pad(row.label, kLabelColumn) +
                    Pad(NotApplicable(horizontal, row.figure), kValueColumn) +
                    NotApplicable(vertical, row.figure));
  auto nulls = [](const PatternAnalysis& a) { return NullsText(a.nulls); };
  lines.push_back("  Horizontal nulls: " + NotApplicable(horizontal, nulls));
  lines.push_back("  Vertical nulls:   " + NotApplicable(vertical, nulls));
  return lines;
}

}  // namespace vantrel
