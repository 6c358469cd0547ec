#pragma once
// Radio Mobile V3 (.ant): 720 values in dB, one a line, the azimuth plane then the
// vertical plane. Its row in the format table is PatternFormat::Ant.
#include <string>
#include <string_view>
#include <vector>

#include "core/export/WriteResult.h"
#include "core/formats/Interchange.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// The two planes as an azimuth and an elevation cut; the crossing rule is checked.
SourceResult ReadAnt(std::string_view bytes);
// 720 values in dB relative with 2 decimals.
WriteResult WriteAnt(const PatternDocument& doc, const WriteOptions& options);
// 360 or 720 lines of one number each.
bool LooksLikeAnt(std::string_view bytes);
// A file's breaches of the rule that the two planes agree where they cross (lines
// 1 and 451, 181 and 631), given its 720 values in dB.
std::vector<std::string> AntCrossingFindings(const std::vector<double>& db);

}  // namespace vantrel
