#pragma once
// A pattern as the command line reads it, once the file's bytes are at hand: read
// into a fresh document, taken as a pattern only when it could be one, then the
// operations in order. Standard C++ only: the program reads plain `info` runs with it
// before its module is loaded, and the module reads every file with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/Interchange.h"
#include "core/formats/PatternReader.h"
#include "core/formats/PatternSource.h"
#include "core/model/PatternDocument.h"
#include "core/ops/DocumentOps.h"

namespace vantrel {

struct LoadedPattern {
  PatternDocument doc;
  LoadOutcome outcome;
  PatternFormat format = PatternFormat::Fig;  // what the file was read as
  std::optional<PatternSource> source;        // other makers' formats: what the file said
  std::vector<std::string> notes;             // resampling, empty components, what was passed over
};

// The dB texts are built only when asked for: `info` prints them, nothing else on
// the command line shows them.
enum class DbTexts { Skip, Build };

// A .FIG or .PAT file is a pattern on the command line only when a value could be
// read from it and it holds no bytes a text file does not: false with the reason
// ("not a pattern file: ...") otherwise. What a damaged file lacks is said to be 0,
// as it is in the fresh pattern it was read into.
bool TakenAsPattern(LoadedPattern& p, std::string& reason);

// False with a reason when `ops` tilt the pattern (--mechanical-tilt, --depression)
// and `doc` has no elevation cut to tilt it by.
bool TiltHasCut(const std::vector<PatternOp>& ops, const PatternDocument& doc, std::string& reason);

// Reads `bytes`, the whole file `path` (UTF-8; it names the file, and its ending
// chooses the format unless `read` does), into `out` and applies `ops` in order.
// False with the reason when no format takes the file, its reader refuses it, it is
// no pattern (TakenAsPattern) or the operations cannot apply; a reader's refusal
// still leaves in `out.doc` what was read.
bool LoadPatternBytes(std::string_view path, std::string_view bytes, const std::vector<PatternOp>& ops,
                      LoadedPattern& out, std::string& reason, const ReadOptions& read = {},
                      DbTexts texts = DbTexts::Skip);

}  // namespace vantrel
