#pragma once
// The JSON object `vantrel info --json` prints for one pattern.
#include <QJsonObject>

#include "cli/CliCommon.h"

namespace vantrel::cli {

// The document after loading and the operations, its statistics, plot scale,
// comments and analysis. Writes the closing copies of `p.doc` first.
QJsonObject InfoJson(LoadedPattern& p);

}  // namespace vantrel::cli
