#pragma once
// What every pattern format shares, and the entry points that reach each one
// through the format table (FormatTable.h): the read and write options, what a
// read gives, placing another maker's cuts on a document, and the reading and
// writing steps. Each format's own reader, writer and content test are in its own
// header: OwnFormats.h, MsiFormat.h, NsmaFormat.h, EdxFormat.h, CsvFormat.h,
// AntFormat.h. Our own .FIG and .PAT files are read exactly as the viewer reads
// them; the other makers' formats are read strictly (any damage is an error naming
// the line) and placed onto the whole degrees of a document.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/Export.h"
#include "core/export/WriteResult.h"
#include "core/formats/PatternFormats.h"
#include "core/formats/PatternReader.h"
#include "core/formats/PatternSource.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// What the values of a general CSV file are.
enum class CsvValues { Field, Db, Attenuation };

// Where an MSI VERTICAL section counts its angles from: the horizon in front, as
// the format has it, or straight up, as some makers' files do.
enum class ElevationZero { Horizon, Zenith };

struct ReadOptions {
  std::optional<PatternFormat> from;  // otherwise the ending decides
  std::optional<Component> as;        // where a file's one azimuth pattern goes
  // CSV: the value column, 1-based (the azimuth is column 1), or a header name.
  std::string csvColumn;
  CsvValues csvValues = CsvValues::Field;
  ElevationZero elevationFrom = ElevationZero::Horizon;
};

struct SourceResult {
  PatternSource source;
  std::string error;  // "line 12: ..." when the file cannot be read as its format
  bool Ok() const { return error.empty(); }
};

// Puts a source's azimuth cuts onto a fresh document: H-polarised cuts (or the one
// azimuth pattern of a file that does not say, unless `as` says otherwise) become
// the horizontal component, V-polarised ones the vertical. Elevation cuts are never
// a component; a file of elevation cuts alone leaves both components empty. An
// MSI VERTICAL section is read from `zero`, and one whose maximum lies within 10
// degrees of straight up or down is noted as perhaps counting from the zenith.
// Name, maker, frequency and comment go into header fields 4, 9, 3 and 13; the
// rest of the header reads as a .FIG file without a trailer would. Returns the
// notes for `info`, or sets `error`.
std::vector<std::string> PlaceOnDocument(const PatternSource& source, std::optional<Component> as,
                                         PatternDocument& doc, std::string& error,
                                         ElevationZero zero = ElevationZero::Horizon);

// The format an input is read as: --from, else its ending.
std::optional<PatternFormat> InputFormat(std::string_view path, const ReadOptions& options);
// The same with the file's bytes at hand: a .PAT file that is an EDX file is read
// as one, and a name no format claims is read as the format its content shows.
// None when neither the name nor the content says.
std::optional<PatternFormat> FileFormat(std::string_view path, std::string_view bytes,
                                        const ReadOptions& options);

struct PatternRead {
  PatternFormat format = PatternFormat::Fig;
  bool formatKnown = true;              // false: neither the name nor the content told the format
  LoadOutcome outcome;                  // .FIG / .PAT: what the viewer's load did
  std::optional<PatternSource> source;  // other formats: what the file said
  std::vector<std::string> notes;       // resampling, empty components, what was passed over
  std::string error;
  bool Ok() const { return error.empty(); }
};

// The one reading step of the command line and the viewer: `doc` is fresh. The
// format alone chooses the reader; `path` only names the file.
PatternRead ReadPatternBytes(PatternDocument& doc, std::string_view path, std::string_view bytes,
                             PatternFormat format, const ReadOptions& options);
// The same with the format taken from the name and the content (FileFormat); when
// neither tells it, `formatKnown` is false and `error` is UnknownFormatError().
// The file-level entry on top of it is ReadPatternFile (files/PatternFile.h).
PatternRead ReadPattern(PatternDocument& doc, std::string_view path, std::string_view bytes,
                        const ReadOptions& options);
// "not a pattern file (the name must end in .fig, ...; --from names the format of others)".
std::string UnknownFormatError();

struct WriteOptions {
  // The component single-pattern formats (.PAT, MSI, EDX, CSV) write; NSMA writes
  // both unless one is chosen.
  std::optional<Component> component;
  double csvStep = 1;                     // CSV: every N degrees
  const PatternSource* source = nullptr;  // gain and elevation cuts of the input, when it had them
  std::string fallbackName;               // names the pattern when the header does not
  // The horizontal component holds the composite of both: NSMA labels its cut so.
  bool composite = false;
};

// The one writing step: the format's writer from the table, and a note when the
// format cannot keep the document's elevation cuts.
WriteResult WritePattern(PatternFormat format, const PatternDocument& doc, const WriteOptions& options);

// True when no value of the component is above 1e-9: nothing but the filler of a
// .PAT file's vertical component or the zeros of a component a file did not have.
bool ComponentIsEmpty(const PatternDocument& doc, Component component);
// The error of a single-pattern writer asked for an empty component.
std::string EmptyComponentError(Component component);
// A single-pattern writer's first check: false, with that error in `out`, when the
// component holds nothing to write.
bool ComponentWritable(const PatternDocument& doc, Component component, WriteResult& out);

// The name a written pattern carries: antenna type (field 4), else call sign and
// figure number, else `fallback`.
std::string PatternTitle(const PatternDocument& doc, std::string_view fallback);

// Header fields settable from the command line: "city", "call", "figure", ...
struct HeaderFieldName {
  const char* name;
  int index;
  const char* meaning;
};
const std::vector<HeaderFieldName>& SettableHeaderFields();
// Sets a header field as a .FIG file would carry it; false with a reason when the
// text holds what a .FIG header cannot ("~", line breaks, control characters).
bool SetHeaderField(PatternDocument& doc, int index, std::string_view utf8, std::string& error);

}  // namespace vantrel
