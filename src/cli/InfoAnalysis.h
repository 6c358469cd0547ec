#pragma once
// The pattern figures in `vantrel info`: the "analysis" object of the JSON and
// the table of the text form.
#include <QString>

#include "cli/JsonWriter.h"
#include "core/model/PatternDocument.h"

namespace vantrel::cli {

// {"horizontal": {...} | null, "vertical": {...} | null}
void AnalysisJson(JsonWriter& w, const PatternDocument& doc);
// One object a cut the document carries: its label, azimuth, polarisation and
// figures (null when it has none).
void ElevationJson(JsonWriter& w, const PatternDocument& doc);
// The table's lines, each ending in a line feed.
QString AnalysisTable(const PatternDocument& doc);

}  // namespace vantrel::cli
