#pragma once
// The output options of the commands that write pictures, pages and tables
// (render, plot, report, table): -o OUT|-, -d DIR and --format F, read the same
// way everywhere from the one table of output formats.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/formats/OutputFormats.h"

namespace vantrel::cli {

struct OutputRequest {
  QString file;    // -o; "-" the standard output; empty with -d
  QString folder;  // -d: one output per input, under its default name
  OutputFormat format = OutputFormat::Png;

  bool ToFolder() const { return !folder.isEmpty(); }
};

// -o OUT, -d DIR and --format F for `command` (an OutputCommand bit); `what` says
// what one output is ("the sheet", "the plot").
void AddOutputOptions(QCommandLineParser& parser, unsigned command, OutputFormat usual, const char* what);

struct OutputRules {
  unsigned command = 0;
  OutputFormat usual = OutputFormat::Png;  // without --format and an ending that names one
  qsizetype inputs = 1;
  bool oneOutputForAll = false;  // -o takes every input into one output (a plot, a booklet)
  bool required = true;          // without -o and -d: a usage error, else the standard output
};

// The output asked for: --format (any letter case) wins, else the ending of -o,
// else `rules.usual` (for -o -, -d, or a name without an ending). Returns the exit
// code of a usage error: -o with -d, a format `command` does not write, an ending
// that names none of them, -o for several inputs that each make one output, or a
// binary format to a terminal (with how to get it instead).
std::optional<int> ChooseOutput(const QCommandLineParser& parser, const OutputRules& rules,
                                const QString& usage, OutputRequest& request);

// DIR/<the input's name without its ending><the format's ending>.
QString FolderTarget(const OutputRequest& request, const QString& input);

// One output per input into the folder of `request`, each under FolderTarget's
// name: checks the folder, then runs `one(index, target)` for every input, which
// returns its exit code. Two inputs that would give one name are an error of the
// second (said with its input, like a batch's). Returns 1 when any input failed,
// else the highest code (3: a verdict failed), else 0.
int RunIntoFolder(const OutputRequest& request, const QStringList& inputs,
                  const std::function<int(qsizetype index, const QString& target)>& one);

}  // namespace vantrel::cli
