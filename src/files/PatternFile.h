#pragma once
// The one read of a pattern file, for every command and the viewer's load: the
// file's bytes (ReadPatternFileBytes), its format by name or content (FileFormat),
// then that format's reader (ReadPatternBytes).
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/Interchange.h"
#include "core/formats/PatternReader.h"
#include "core/formats/PatternSource.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

struct PatternFile {
  // Where a read that failed stopped: the file could not be read, no format takes
  // it, or its format's reader refused it.
  enum class Failure { None, File, Format, Content };

  PatternDocument doc;
  PatternFormat format = PatternFormat::Fig;  // what the file was read as
  // The name (or --from) chooses a format: a file that cannot be read is then
  // named by its own reason, not as "not a pattern file".
  bool named = false;
  LoadOutcome outcome;                  // .FIG / .PAT: what the viewer's load did
  std::optional<PatternSource> source;  // other formats: what the file said
  std::vector<std::string> notes;       // resampling, empty components, what was passed over
  QByteArray bytes;                     // the whole file, once it was read
  Failure failure = Failure::None;
  QString error;  // the file system's sentence, or the reader's "line 12: ..."

  bool Ok() const { return failure == Failure::None; }
};

// The file's bytes and its format, without reading the pattern: for a check that
// reads the file by rules of its own (`vantrel lint`). Fails at File or Format.
PatternFile OpenPatternFile(const QString& path, const ReadOptions& options = {});
// Reads `path` (used exactly as given) as `options` say. The reading starts from
// `start`: our own .FIG and .PAT files are read over it leniently, as the viewer
// has always read them (values a short file lacks stay the previous pattern's),
// while another maker's file replaces it whole.
PatternFile ReadPatternFile(const QString& path, const ReadOptions& options = {}, PatternDocument start = {});
// The same for a file whose bytes are at hand already.
PatternFile ReadPatternFile(const QString& path, QByteArray bytes, const ReadOptions& options,
                            PatternDocument start = {});

}  // namespace vantrel
