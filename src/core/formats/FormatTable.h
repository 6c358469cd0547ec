#pragma once
// The one table of pattern file formats: each format's command-line name, title,
// endings, reader, writer and content test, and what it can hold. The command
// line's format words and lists, `vantrel export`'s words, the viewer's Open
// filter and the README's format table are all taken from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/Interchange.h"

namespace vantrel {

// Who may write a row's files.
enum class WrittenBy {
  Convert,  // `vantrel convert --to` and `vantrel synth --to`: a pattern in a format other tools read
  Export,   // `vantrel export` and the viewer's Save menu: the designed one-component exports
};

// How many azimuth components a file of the format holds.
enum class ComponentsHeld {
  Both,       // .FIG: both, always
  BothOrOne,  // NSMA: both unless one is chosen
  One,        // the others: the chosen component (the horizontal one unless told)
};

struct FormatEntry {
  PatternFormat format = PatternFormat::Fig;
  std::string_view name{};                  // the --from / --to word: "msi"; `vantrel export`'s: "probe"
  std::vector<std::string_view> aliases{};  // further words taken for it: "pln"
  std::string_view title{};                 // for `info` and messages: "MSI Planet"
  std::string_view longTitle{};             // for lists and the Open dialog: "NSMA WG16.99.050"
  // The endings (with their dot) that choose this format for a file; none for a
  // format that shares its ending with another and is only read with --from.
  std::vector<std::string_view> endings{};
  std::string_view writtenEnding{};  // the ending files written in it get
  std::string_view readSummary{};    // what is read, for the README
  std::string_view writeSummary{};   // what is written, for the README
  // Reads the whole file's bytes into a fresh document. `path` only names the file
  // (a .PAT file's window caption), it never chooses the format. None for the
  // write-only rows.
  PatternRead (*read)(PatternDocument& doc, std::string_view path, std::string_view bytes,
                      const ReadOptions& options) = nullptr;
  WriteResult (*write)(const PatternDocument& doc, const WriteOptions& options) = nullptr;
  // Whether a file's bytes are of this format, for a name whose ending does not
  // decide (an EDX .pat, a .txt table); none for a format known by its ending alone.
  bool (*supportsFile)(std::string_view bytes) = nullptr;
  // The format whose ending this one shares: a file named as that one's is read as
  // this one when supportsFile says so (an EDX file ends in .pat as ours do).
  std::optional<PatternFormat> sharesEndingOf{};
  // Other makers' formats: the file's cuts as the format has them, before they are
  // placed on a document (what `lint` checks). None for our own formats.
  SourceResult (*readSource)(std::string_view bytes, const ReadOptions& options) = nullptr;
  WrittenBy writtenBy = WrittenBy::Convert;
  ComponentsHeld components = ComponentsHeld::One;
  bool elevationCuts = false;  // a written file keeps the document's elevation cuts
  std::string_view aFile{};    // "a .FIG file", for notes
  // The format whose reader takes this row's files back: the row itself, a reading
  // row for an export that one reads, none for the exports no reader takes.
  std::optional<PatternFormat> readBackAs{};
  // The write-only rows: the viewer's export they are (its save step and dialogs).
  std::optional<ExportFormat> exportAs{};

  bool ForConvert() const { return writtenBy == WrittenBy::Convert; }
};

// Every format, our own two first, then the other makers' formats, then the
// write-only exports.
const std::vector<FormatEntry>& PatternFormatTable();
const FormatEntry& FormatEntryOf(PatternFormat format);

// "fig, pat, msi, adf, edx or csv": the words --from and --to take (the rows
// convert writes; the exports have words of their own).
std::string FormatNameList();
// ".fig, .pat, .msi, .pln, .adf or .csv": the endings that choose a format.
std::string FormatEndingList();
// The README's table of formats, as Markdown lines.
std::string FormatTableMarkdown();

// "a, b or c".
std::string JoinWithOr(const std::vector<std::string>& items);

}  // namespace vantrel
