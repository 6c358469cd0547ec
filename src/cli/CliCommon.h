#pragma once
// What the command-line commands share: loading a pattern exactly as the viewer
// does, the --rotate / --scale operations in the order given, and error lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QCommandLineParser>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/formats/Interchange.h"
#include "core/formats/PatternReader.h"
#include "core/model/PatternDocument.h"
#include "core/ops/DocumentOps.h"
#include "files/Status.h"
#include "info/LoadedPattern.h"

namespace vantrel {
class SafeFileWriter;
}

namespace vantrel::cli {

// The command line's loaded pattern (info/LoadedPattern.h), by its old names too.
using vantrel::DbTexts;
using vantrel::LoadedPattern;

// Adds --rotate DEG and --scale rms|max|together (each may repeat) to a parser.
void AddPatternOptions(QCommandLineParser& parser);
// The operations in the order they stand on the command line, each read once.
// False with a message for a rotation outside -359..359 or an unknown scale mode.
bool CollectPatternOps(const QCommandLineParser& parser, const QStringList& arguments,
                       std::vector<PatternOp>& ops, QString& message);
// TiltHasCut (info/LoadedPattern.h) with the reason as a QString.
bool TiltHasCut(const std::vector<PatternOp>& ops, const PatternDocument& doc, QString& reason);
// The mode a --scale value names.
std::optional<ScaleMode> ScaleModeNamed(const QString& name);

// Reads `path` (used exactly as given) into a fresh document, as the viewer loads
// it (through ReadPatternFileBytes: a regular file of at most 16 MB), then reads its
// bytes as LoadPatternBytes (info/LoadedPattern.h) does, `ops` included. Other
// makers' formats are read as `read` says (--from, else the ending). False with a
// reason when the file cannot be read, is not a regular file, is too large, its
// format is unknown or it is no pattern.
bool LoadPatternFile(const QString& path, const std::vector<PatternOp>& ops, LoadedPattern& out,
                     QString& reason, const ReadOptions& read = {}, DbTexts texts = DbTexts::Skip);

// What the reading of `path` passed over and its notes, on stderr:
// "vantrel: <path>: <what was passed over>", "vantrel: <path>: note: <note>".
void PrintReadNotes(const QString& path, const LoadedPattern& p);
// Both as the notes of a batch's input.
std::vector<QString> ReadNoteTexts(const LoadedPattern& p);

// The help text with its usage line naming the program "vantrel" and the command
// (`command`, e.g. "info") where Qt wrote `executable`, the program as started.
QString UsageNamesVantrel(const QString& helpText, const QString& executable, const QString& command);

// -h / --help, without Qt's --help-all and its toolkit options, and -q / --quiet,
// which every command takes.
void AddHelpOption(QCommandLineParser& parser);
// -q / --quiet was given: notes and progress lines are not shown, errors still are.
bool Quiet();
void SetQuiet(bool quiet);

// The one of `names` that `typed` is most likely a slip for: the nearest by edit
// distance (a letter left out, added, changed or two swapped) when it is near
// enough, or the only one `typed` begins; empty when none is.
QString NearestName(const QString& typed, const QStringList& names);
// " (did you mean 'NAME'?)" for NearestName, or empty.
QString DidYouMean(const QString& typed, const QStringList& names);

// --`name` VALUE, described by `text` (UTF-8).
void AddValueOption(QCommandLineParser& parser, const char* name, const char* text, const char* value);

// Parses the command's arguments. Returns the exit code when the command is done
// already (2 after a usage error, 0 after printing --help), nothing to go on.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& usage);

// The inputs of one run, known by what they are (device and inode), not by how
// their paths are spelt: a link, "self/in.fig" or a folder reached through a link
// all lead to the same file. No command writes over one of them.
// The inputs are looked at on the first question, which a batch into a fresh
// folder never asks: a file can only lose its identity by being written over, and
// every write over an existing file asks first. Not for use from two threads.
class RunInputs {
 public:
  explicit RunInputs(const QStringList& inputs) : inputs_(inputs) {}
  // True when `target` names an existing file that is one of the inputs.
  bool Contains(const QString& target) const;

 private:
  QStringList inputs_;
  mutable std::optional<QSet<QByteArray>> ids_;
};

// "-" alone is the standard output; every other name (./- included) is a file.
bool IsStandardOutput(const QString& out);

// The one output step of every command: `bytes` to the standard output for "-",
// else written whole to the file `out` (see WriteFileSafely). A failure's error is
// the reason alone (no path).
Status WriteOutputBytes(const QString& out, QByteArrayView bytes);

// "vantrel: <out>: cannot write: <reason>" on stderr, the one shape of every failed
// output ("standard output" for "-").
void PrintWriteError(const QString& out, const QString& reason);
// The reason a target that is an input of the run is not written.
QString InputRefusalReason();

// True when `dir` is a folder that -d can write into; else false after PrintWriteError.
bool CheckOutputFolder(const QString& dir);

// The output step with its checks: refuses an `out` that is one of `inputs`, then
// writes; false after PrintWriteError.
bool WriteOutputFile(const QString& out, const QStringList& inputs, QByteArrayView bytes);

// The output step of a command that writes as it goes: the standard output for
// "-", else the file `out`, whose old contents stay until Commit() puts the new
// file in place (see SafeFileWriter). Each step that fails has printed
// PrintWriteError; a file not committed leaves nothing behind.
class StreamedOutput {
 public:
  StreamedOutput();
  ~StreamedOutput();
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  // Refuses an `out` that is one of `inputs` or cannot be written.
  bool Open(const QString& out, const QStringList& inputs);
  QIODevice& Device();
  bool Commit();
  // Gives up the file (the old one stays) and prints `reason`.
  void Fail(const QString& reason);
  // Gives up the file without a word.
  void Abandon();

 private:
  QString out_;
  std::unique_ptr<SafeFileWriter> file_;
  QFile standardOutput_;
};

// Text from a file or a file name made safe for a terminal: control characters
// (C0, DEL and C1) become visible escapes: \n, \r, \t or \xHH.
QString VisibleText(const QString& text);

// A numeric option from `low` to `high`: untouched `value` when the option is
// absent, false with a usage message when its text is no such number.
bool NumberOption(const QCommandLineParser& parser, const QString& name, double low, double high,
                  double& value, QString& message);
// "vantrel: <path>: <reason>" on stderr, the path in its own bytes, both through
// VisibleText.
void PrintFileError(const QString& path, const QString& reason);
// The message (when any) and the usage line on stderr; returns 2.
int UsageError(const QString& message, const QString& usage);
void PrintOut(const QString& text);
// Bytes to the standard output through the C stream; a failure is kept for
// FinishStandardOutput.
void WriteOut(QByteArrayView bytes);
// The end of every run: what the standard output still holds is written out, and
// when it or any write before it failed, and no command said so,
// "vantrel: standard output: cannot write: <reason>"; returns 1 then, else `code`.
int FinishStandardOutput(int code);

}  // namespace vantrel::cli
