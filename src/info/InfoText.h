#pragma once
// What `vantrel info` prints for one pattern: the text block and the JSON object.
// Standard C++ only, so that the program prints a plain run itself and its module
// prints every other run with the same code.
#include <string>
#include <string_view>

#include "info/JsonWriter.h"
#include "info/LoadedPattern.h"

namespace vantrel {

// The text block: kind and file, notes, header, statistics, the analysis table and
// the comments, each line ending in a line feed. `file` is the name as given on the
// command line, in the system's bytes (on Windows UTF-8); control characters in it
// and in the file's texts are shown as escapes. Writes the closing copies of `p.doc`
// first.
std::string InfoText(LoadedPattern& p, std::string_view file);

// The document after loading and the operations, its statistics, plot scale,
// comments and analysis, and the file it came from (`file`, UTF-8), as one JSON
// object with its keys in sorted order. Writes the closing copies of `p.doc` first.
void InfoJson(JsonWriter& w, LoadedPattern& p, std::string_view file);

// One file: one indented JSON object. Many: one compact object a line (JSON Lines).
enum class InfoLayout { Single, JsonLines, Blocks };
// InfoJson as the whole output of one file in `layout` (indented for Single, else
// compact), ending in a line feed.
std::string InfoJsonText(LoadedPattern& p, std::string_view file, InfoLayout layout);

// {"horizontal": {...} | null, "vertical": {...} | null}
void AnalysisJson(JsonWriter& w, const PatternDocument& doc);
// One object a cut the document carries: its label, azimuth, polarisation and
// figures (null when it has none).
void ElevationJson(JsonWriter& w, const PatternDocument& doc);
// The analysis table's lines, each ending in a line feed.
std::string AnalysisTable(const PatternDocument& doc);

}  // namespace vantrel
