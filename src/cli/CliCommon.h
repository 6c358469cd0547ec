#pragma once
// What the command-line commands share: loading a pattern exactly as the viewer
// does, the --rotate / --scale operations in the order given, and error lines.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/model/PatternDocument.h"
#include "core/model/PatternReader.h"
#include "core/model/ValuesList.h"

namespace vantrel::cli {

struct LoadedPattern {
  PatternDocument doc;
  ValuesListState list;
  LoadOutcome outcome;
};

struct PatternOp {
  enum Kind { Rotate, Scale } kind;
  QString value;  // the rotation answer, or "rms" / "max"
};

// Adds --rotate DEG and --scale rms|max (each may repeat) to a parser.
void AddPatternOptions(QCommandLineParser& parser);
// The operations in the order they stand on the command line. False with a message
// for a rotation outside -359..359 or an unknown scale mode.
bool CollectPatternOps(const QCommandLineParser& parser, const QStringList& arguments,
                       std::vector<PatternOp>& ops, QString& message);
void ApplyPatternOps(LoadedPattern& pattern, const std::vector<PatternOp>& ops);

// Reads `path` (used exactly as given) into a fresh document, as the viewer loads
// it, then applies `ops` in order. False with a reason when the file cannot be read
// or its ending is neither .pat nor .fig.
bool LoadPatternFile(const QString& path, const std::vector<PatternOp>& ops, LoadedPattern& out,
                     QString& reason);

// The help text with its usage line naming the program "vantrel" and the command
// (`command`, e.g. "info") where Qt wrote `executable`, the program as started.
QString UsageNamesVantrel(const QString& helpText, const QString& executable, const QString& command);

// Parses the command's arguments. Returns the exit code when the command is done
// already (2 after a usage error, 0 after printing --help), nothing to go on.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& usage);

// "vantrel: <path>: <reason>" on stderr.
void PrintFileError(const QString& path, const QString& reason);
// The message (when any) and the usage line on stderr; returns 2.
int UsageError(const QString& message, const QString& usage);
void PrintOut(const QString& text);

}  // namespace vantrel::cli
