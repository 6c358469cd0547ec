#pragma once
// The JSON object `vantrel info --json` prints for one pattern.
#include <QString>

#include "cli/CliCommon.h"
#include "cli/JsonWriter.h"

namespace vantrel::cli {

// The document after loading and the operations, its statistics, plot scale,
// comments and analysis, and the file it came from, as named on the command
// line. Keys are written in sorted order. Writes the closing copies of `p.doc` first.
void InfoJson(JsonWriter& w, LoadedPattern& p, const QString& file);

}  // namespace vantrel::cli
