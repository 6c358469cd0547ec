#pragma once
// The formats the drawing and table commands write, in one table: each with its
// name (what --format takes), its ending, whether it is binary, and the commands
// that write it. render, plot, report and table choose their output from here.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

enum class OutputFormat { Png, Svg, Pdf, Jsonl, Html, Text, Csv, Lms };

// The commands that write from the table, as bits of a set.
enum OutputCommand : unsigned {
  kRenderOutput = 1,
  kPlotOutput = 2,
  kReportOutput = 4,
  kTableOutput = 8,
};

struct OutputFormatEntry {
  OutputFormat format;
  std::string_view name;        // "png"
  std::string_view ending;      // ".png"
  std::string_view alsoEnding;  // another ending read as it (".htm"), or empty
  bool binary;                  // bytes no terminal shows
  unsigned commands;            // the OutputCommand bits of the commands that write it
  std::string_view title;       // "PNG picture"
};

std::span<const OutputFormatEntry> OutputFormatTable();
const OutputFormatEntry& OutputFormatInfo(OutputFormat format);

// The format `command` writes under `name`, in any letter case.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name, unsigned command);
// The format `command` writes for a path ending as `path` does (any letter case).
std::optional<OutputFormat> OutputFormatForPath(std::string_view path, unsigned command);
// "png, svg, pdf or jsonl": the names `command` takes, joined with `last` before
// the last one (", " between the others).
std::string OutputFormatNames(unsigned command, std::string_view last = " or ");
// ".png, .svg, .pdf or .jsonl": the endings `command` tells formats by.
std::string OutputEndings(unsigned command);

}  // namespace vantrel
