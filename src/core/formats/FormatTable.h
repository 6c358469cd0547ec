#pragma once
// The one table of pattern file formats: each format's command-line name, title,
// endings, reader and writer. The command line's format words and lists, the
// viewer's Open filter and the README's format table are all taken from it.
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/Interchange.h"

namespace vantrel {

struct FormatEntry {
  PatternFormat format;
  std::string_view name;                  // the --from / --to word: "msi"
  std::vector<std::string_view> aliases;  // further words taken for it: "pln"
  std::string_view title;                 // for `info` and messages: "MSI Planet"
  std::string_view longTitle;             // for lists and the Open dialog: "NSMA WG16.99.050"
  // The endings (with their dot) that choose this format for a file; none for a
  // format that shares its ending with another and is only read with --from.
  std::vector<std::string_view> endings;
  std::string_view writtenEnding;  // the ending files written in it get
  std::string_view readSummary;    // what is read, for the README
  std::string_view writeSummary;   // what is written, for the README
  // Reads the whole file's bytes into a fresh document. `path` only names the file
  // (a .PAT file's window caption), it never chooses the format.
  PatternRead (*read)(PatternDocument& doc, std::string_view path, std::string_view bytes,
                      const ReadOptions& options);
  WriteResult (*write)(const PatternDocument& doc, const WriteOptions& options);
  // Whether a file's bytes are of this format, for a name whose ending does not
  // decide (an EDX .pat, a .txt table); none for a format known by its ending alone.
  bool (*supportsFile)(std::string_view bytes) = nullptr;
};

// Every format, our own two first.
const std::vector<FormatEntry>& PatternFormatTable();
const FormatEntry& FormatEntryOf(PatternFormat format);

// "fig, pat, msi, adf, edx or csv": the words --from and --to take.
std::string FormatNameList();
// ".fig, .pat, .msi, .pln, .adf or .csv": the endings that choose a format.
std::string FormatEndingList();
// The README's table of formats, as Markdown lines.
std::string FormatTableMarkdown();

// "a, b or c".
std::string JoinWithOr(const std::vector<std::string>& items);

}  // namespace vantrel
