#pragma once
// The pattern figures as short texts: `vantrel info`, the plot legend and the
// HTML table share them, so one figure reads the same everywhere.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/PatternAnalysis.h"

namespace vantrel {

// "123.4°", or "none" when the field never falls that low.
std::string LobeWidthText(const std::optional<LobeWidth>& w);
// "10.35 dB", or "infinite" when the field it is taken against is 0 or below.
std::string RatioDbText(const std::optional<double>& db);
// "207° 11.06 dB, 300° zero", or "none".
std::string NullsText(const std::vector<PatternNull>& nulls);

// The table of `vantrel info`: a heading and one row per figure, a column per
// component ("n/a" for a component without figures), then one line of nulls
// per component.
std::vector<std::string> AnalysisTableLines(const std::optional<PatternAnalysis>& horizontal,
                                            const std::optional<PatternAnalysis>& vertical);

}  // namespace vantrel
