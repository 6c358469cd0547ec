#pragma once
// The pattern figures as short texts: `vantrel info`, the plot legend, the HTML
// table and the report share them, so one figure reads the same everywhere.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/PatternAnalysis.h"

namespace vantrel {

// "35°" or "177.5°": an azimuth that is a whole or a half degree.
std::string AzimuthText(double azimuth);
// "123.4°", or "none" when the field never falls that low.
std::string LobeWidthText(const std::optional<LobeWidth>& w);
// "10.35 dB", or "infinite" when the field it is taken against is 0 or below.
std::string RatioDbText(const std::optional<double>& db);
// "207° 11.06 dB, 300° zero", or "none".
std::string NullsText(const std::vector<PatternNull>& nulls);
// "33-37°", or "35°" for a single degree.
std::string RunText(const AzimuthRun& run);
// The beam axis, or "none" for a constant pattern.
std::string BeamAxisText(const PatternAnalysis& a);
// A maximum or minimum with where it lies, the same way wherever it is printed:
// "1.000 over 33–37°, centre 35°", "1.000 at 35°" for a single degree, "1.000 at
// every azimuth" for a constant pattern.
std::string ExtremeText(double value, const AzimuthRun& run);
// The main beam's maximum and the minimum of a pattern, as ExtremeText.
std::string MaximumText(const PatternAnalysis& a);
std::string MinimumText(const PatternAnalysis& a);

// One column of the table: a component's name ("Horizontal") and its figures,
// nothing for a component that is absent.
struct NamedAnalysis {
  std::string name;
  std::optional<PatternAnalysis> analysis;
};

// The table of `vantrel info`: a heading and one row per figure, a column per
// component that is there, then one line of nulls per component; an absent one
// gets the line "no vertical component" (or horizontal) instead.
std::vector<std::string> AnalysisTableLines(const std::vector<NamedAnalysis>& components);

// "  Note: 3 values below 0 read as given (smallest -0.2)" style text, without the
// indent; empty when there are none.
std::string NegativeValuesNote(const char* component, const NegativeValues& n);

}  // namespace vantrel
