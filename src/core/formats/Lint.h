#pragma once
// Checking a pattern file against its own format's rules before it is sent: what
// other readers trip over or read otherwise than its maker meant, each finding
// with its line.
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/PatternFormats.h"

namespace vantrel {

struct LintFinding {
  int line = 0;  // none: the finding is about the file as a whole
  std::string text;
};

struct LintResult {
  std::vector<LintFinding> findings;  // in the order of the file
  std::string error;                  // the reader refused the file: "line 12: ..."
  bool Readable() const { return error.empty(); }
};

// Checks `bytes` as `format` (other makers' formats; our own are checked by their
// lenient reader's note).
LintResult LintPatternBytes(std::string_view bytes, PatternFormat format);

}  // namespace vantrel
