#pragma once
// The batch loop of the commands that turn each input into one output file (export,
// convert). A failed input is reported and the rest go on. Loading, encoding and
// writing run on a few threads, a chunk of inputs at a time, while everything that
// depends on the order of the inputs (which of two inputs with the same target wins,
// the order of error lines and notes) is decided in input order.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/SafeWrite.h"

namespace vantrel::cli {

// Something worth telling about an input that went through.
struct BatchNote {
  QString path;  // the input, or the file written
  QString text;
};

// One input's work, filled by the command's preparation: the bytes and where they go,
// or why not.
struct BatchItem {
  std::string bytes;
  QString target;
  QString reason;  // empty while the input is fine
  // The reason concerns the target (not written), not the input: said with the target.
  bool targetFailed = false;
  std::vector<BatchNote> notes;
  QString key;        // the target as the run tells targets apart; set by the run
  StagedFile staged;  // written, waiting for the flush; set by the run
  // Staged (or failed to be) by the worker that made the bytes, before the run
  // settled whose the target is; set by the run.
  bool stagedEarly = false;
};

struct BatchSettings {
  // Every output goes to the standard output: there are no targets to claim.
  bool toStandardOutput = false;
  // What the output is of its input: "<target> is already the <product> of <input>".
  const char* product = "export";
};

// The outputs of a batch command: either -o OUT, for exactly one input, or -d DIR, each
// with a path. The exit code of a usage error when they do not fit, else nothing.
std::optional<int> CheckBatchOutput(const QCommandLineParser& parser, qsizetype inputCount,
                                    const QString& usage);

// Turns one input into its item. Runs on the worker threads, so it must touch nothing
// shared.
// `index` is the input's place among the inputs.
using BatchPrepare = std::function<void(qsizetype index, const QString& input, BatchItem& item)>;

// Prepares, claims and writes every input; then says each distinct note once (with
// the number of files when several had it). Inputs are never written over. Returns
// the process exit code: 0, or 1 when any input failed.
int RunBatch(const QStringList& inputs, const BatchSettings& settings, const BatchPrepare& prepare);

}  // namespace vantrel::cli
