#pragma once
// What every writer of a pattern file hands back: the file's bytes, or why none
// can be written, and what the reader of the result should know.
#include <string>
#include <vector>

namespace vantrel {

struct WriteResult {
  std::string bytes;               // empty when error is set
  std::string error;               // one sentence, for a message box or an error line
  std::vector<std::string> notes;  // what was filled in, replaced or left out
  bool Ok() const { return error.empty(); }
};

}  // namespace vantrel
