#include "core/analysis/AnalysisText.h"

#include <cctype>
#include <cmath>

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

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string AzimuthText(double azimuth) {
  double whole = std::floor(azimuth);
  if (azimuth == whole) return std::to_string(static_cast<int>(whole)) + "°";
  return FixedText(azimuth, 1) + "°";
}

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
    out += AzimuthText(n.azimuth) + " " + (n.depthDb ? FixedText(*n.depthDb, 2) + " dB" : "zero");
  }
  return out;
}

std::string RunText(const AzimuthRun& run) {
  if (run.from == run.to) return std::to_string(run.from) + "°";
  return std::to_string(run.from) + "–" + std::to_string(run.to) + "°";
}

std::string BeamAxisText(const PatternAnalysis& a) { return a.constant ? "none" : AzimuthText(a.beamAxis); }

std::string ExtremeText(double value, const AzimuthRun& run) {
  const std::string v = FixedText(value, 3);
  if (run.Length() >= 360) return v + " at every azimuth";
  if (run.Length() == 1) return v + " at " + RunText(run);
  return v + " over " + RunText(run) + ", centre " + AzimuthText(run.Centre());
}

std::string MaximumText(const PatternAnalysis& a) { return ExtremeText(a.maximum, a.maximumRun); }
std::string MinimumText(const PatternAnalysis& a) { return ExtremeText(a.minimum, a.minimumRun); }

std::vector<std::string> AnalysisTableLines(const std::vector<NamedAnalysis>& components) {
  struct Row {
    const char* label;
    std::string (*figure)(const PatternAnalysis&);
  };
  static const Row kRows[] = {
      {"Beam axis", [](const PatternAnalysis& a) { return BeamAxisText(a); }},
      {"Half-power beamwidth", [](const PatternAnalysis& a) { return LobeWidthText(a.halfPower); }},
      {"-10 dB beamwidth", [](const PatternAnalysis& a) { return LobeWidthText(a.tenDb); }},
      {"Front-to-back", [](const PatternAnalysis& a) { return RatioDbText(a.frontToBackDb); }},
      {"Front-to-rear", [](const PatternAnalysis& a) { return RatioDbText(a.frontToRearDb); }},
      {"Circularity", [](const PatternAnalysis& a) { return RatioDbText(a.circularityDb); }},
      {"Directivity", [](const PatternAnalysis& a) { return FixedText(a.directivityDb, 2) + " dB"; }},
  };
  std::vector<const NamedAnalysis*> present;
  for (const NamedAnalysis& c : components)
    if (c.analysis) present.push_back(&c);
  std::vector<std::string> lines;
  std::string heading = Pad("Analysis", kLabelColumn + 2);
  for (const NamedAnalysis* c : present) heading += Pad(c->name, kValueColumn);
  while (!heading.empty() && heading.back() == ' ') heading.pop_back();
  lines.push_back(heading);
  if (!present.empty())
    for (const Row& row : kRows) {
      std::string line = "  " + Pad(row.label, kLabelColumn);
      for (const NamedAnalysis* c : present) line += Pad(row.figure(*c->analysis), kValueColumn);
      while (line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
  for (const NamedAnalysis& c : components) {
    if (c.analysis)
      lines.push_back("  " + Pad(c.name + " nulls:", 18) + NullsText(c.analysis->nulls));
    else
      lines.push_back("  no " + Lower(c.name) + " component");
  }
  return lines;
}

std::string NegativeValuesNote(const char* component, const NegativeValues& n) {
  if (n.count == 0) return {};
  return std::to_string(n.count) + (n.count == 1 ? " value" : " values") + " of the " + component +
         " component below 0, read as given (smallest " + NumberText(n.smallest) + ")";
}

}  // namespace vantrel
