// `vantrel export FORMAT COMPONENT [OPS] FILE -o OUT` and
// `vantrel export FORMAT COMPONENT [OPS] FILE... -d DIR`: the viewer's exports
// without the dialogs. The command line is the confirmation, so ComStudy and EDX
// ask nothing.
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "cli/BatchMap.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/ProgressLine.h"
#include "core/export/Export.h"
#include "core/export/SaveStep.h"
#include "qt/FileAccess.h"
#include "qt/SafeWrite.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel export FORMAT COMPONENT [--from F] [--rotate DEG] [--scale rms|max] FILE -o OUT|-\n"
    "       vantrel export FORMAT COMPONENT [--from F] [--rotate DEG] [--scale rms|max] FILE... -d DIR\n"
    "FORMAT: probe | comstudy | csv | edx   COMPONENT: h | v (or horizontal | vertical)\n";

// Batches larger than this show a progress line when stderr is a terminal.
constexpr qsizetype kProgressThreshold = 200;

std::optional<ExportFormat> ParseFormat(const QString& text) {
  QString t = text.toLower();
  if (t == QLatin1String("probe")) return ExportFormat::ProbeText;
  if (t == QLatin1String("comstudy")) return ExportFormat::ComStudy;
  if (t == QLatin1String("csv")) return ExportFormat::Spreadsheet;
  if (t == QLatin1String("edx")) return ExportFormat::Edx;
  return std::nullopt;
}

std::optional<Component> ParseComponent(const QString& text) {
  QString t = text.toLower();
  if (t == QLatin1String("h") || t == QLatin1String("horizontal")) return Component::Horizontal;
  if (t == QLatin1String("v") || t == QLatin1String("vertical")) return Component::Vertical;
  return std::nullopt;
}

struct ExportRequest {
  ExportFormat format;
  Component component;
  std::vector<PatternOp> ops;
  ReadOptions read;
  QString outputFile;  // -o ("-": the standard output)
  QString outputDir;   // -d

  bool ToStandardOutput() const { return outputFile == QLatin1String("-"); }
};

// Converts the inputs; a failed input is reported and the rest go on. Loading,
// exporting and writing run on a few threads, a chunk of inputs at a time, while
// everything that depends on the order of the inputs (which of two inputs with the
// same target name wins, the order of error lines) is decided in input order.
class ExportRun {
 public:
  ExportRun(const ExportRequest& request, const QStringList& inputs)
      : request_(request), inputs_(inputs),
        progress_(inputs.size(), inputs.size() > kProgressThreshold && StderrIsTerminal()),
        inputIds_(inputs) {}

  // The process exit code: 0, or 1 when any input failed.
  int Run() {
    qsizetype failed = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(WorkerThreads());
    for (qsizetype first = 0; first < inputs_.size(); first += kChunk) {
      const auto count = static_cast<std::size_t>(std::min(kChunk, inputs_.size() - first));
      std::vector<Prepared> chunk(count);
      std::vector<std::size_t> indices(count);
      std::iota(indices.begin(), indices.end(), std::size_t{0});
      BlockingMap(pool, indices, [&](std::size_t i) { Prepare(inputs_[first + static_cast<qsizetype>(i)], chunk[i]); });
      for (std::size_t i = 0; i < count; ++i) Claim(inputs_[first + static_cast<qsizetype>(i)], chunk[i]);
      BlockingMap(pool, chunk, [this](Prepared& p) { Write(p); });
      for (std::size_t i = 0; i < count; ++i) {
        if (chunk[i].reason.isEmpty()) continue;
        ++failed;
        progress_.Clear();
        PrintFileError(inputs_[first + static_cast<qsizetype>(i)], chunk[i].reason);
      }
      progress_.Update(first + static_cast<qsizetype>(count), failed);
    }
    progress_.Finish(failed);
    return failed ? 1 : 0;
  }

 private:
  // Bounds the memory a long batch holds at once (a few kB per export).
  static constexpr qsizetype kChunk = 128;

  // Most of the time of a batch is spent waiting for each file to reach the disk,
  // so a few more threads than cores keep both busy.
  static int WorkerThreads() {
    return std::clamp(2 * QThread::idealThreadCount(), 2, 8);
  }

  struct Prepared {
    std::string bytes;
    QString target;
    QString key;
    QString reason;  // empty while the input is fine
  };

  // Load, operations, export bytes and target path: touches nothing shared.
  void Prepare(const QString& input, Prepared& out) const {
    LoadedPattern pattern;
    if (!LoadPatternFile(input, request_.ops, pattern, out.reason, request_.read)) return;
    ExportResult file = ExportPattern(request_.format, pattern.doc, request_.component);
    if (!file.Ok()) {
      out.reason = QString::fromStdString(file.error);
      return;
    }
    out.bytes = std::move(file.bytes);
    out.target = request_.outputFile.isEmpty() ? DirectoryTarget(input, pattern.doc) : request_.outputFile;
    if (!request_.ToStandardOutput()) out.key = WriteTargetKey(out.target);
  }

  // In input order: an earlier input keeps its target; inputs are never written over.
  void Claim(const QString& input, Prepared& p) {
    if (!p.reason.isEmpty() || request_.ToStandardOutput()) return;
    if (inputIds_.Contains(p.target)) {
      p.reason = RunInputs::Refusal(p.target);
    } else if (auto earlier = claimedBy_.constFind(p.key); earlier != claimedBy_.constEnd()) {
      p.reason = QStringLiteral("not written: %1 is already the export of %2 in this run")
                     .arg(QDir::toNativeSeparators(p.target), earlier.value());
    } else {
      claimedBy_.insert(p.key, input);
    }
  }

  void Write(Prepared& p) const {
    if (!p.reason.isEmpty()) return;
    const QByteArrayView bytes(p.bytes.data(), static_cast<qsizetype>(p.bytes.size()));
    if (request_.ToStandardOutput()) WriteStandardOutput(bytes, &p.reason);
    else WriteFileSafely(p.target, bytes, &p.reason);
    p.bytes = {};
  }

  // The save step's default name, or the input's own name when the pattern carries
  // neither call sign nor figure number (a .PAT file).
  QString DirectoryTarget(const QString& input, const PatternDocument& doc) const {
    std::string_view suffix = SaveStepFor(request_.format, request_.component).nameSuffix;
    std::string name = DefaultExportName(doc, suffix);
    // The input's name in its own bytes: a name that is not UTF-8 stays as it is.
    if (name.size() == suffix.size())
      name = NativePath(QFileInfo(input).completeBaseName()).toStdString() + std::string(suffix);
    return QDir(request_.outputDir).filePath(PathFromNative(QByteArray::fromStdString(PlainFileName(name))));
  }

  const ExportRequest& request_;
  const QStringList& inputs_;
  ProgressLine progress_;
  RunInputs inputIds_;
  QHash<QString, QString> claimedBy_;  // target key -> the input whose export it is
};

}  // namespace

int RunExport(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Export one component of pattern files as probe text, ComStudy, CSV or EDX."));
  parser.addHelpOption();
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the one input's export to OUT (\"-\": the standard output)."),
                    QStringLiteral("OUT")});
  parser.addOption({{QStringLiteral("d"), QStringLiteral("directory")},
                    QStringLiteral("Write each input's export into DIR under its default name."),
                    QStringLiteral("DIR")});
  parser.addPositionalArgument(QStringLiteral("FORMAT"), QStringLiteral("probe, comstudy, csv or edx."));
  parser.addPositionalArgument(QStringLiteral("COMPONENT"), QStringLiteral("h or v (horizontal or vertical)."));
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("One or more pattern files."),
                               QStringLiteral("FILE..."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList positional = parser.positionalArguments();
  if (positional.size() < 3)
    return UsageError(QStringLiteral("export needs a format, a component and at least one pattern file"), kUsage);
  std::optional<ExportFormat> format = ParseFormat(positional[0]);
  if (!format)
    return UsageError(QStringLiteral("unknown format '%1' (probe, comstudy, csv or edx)").arg(positional[0]), kUsage);
  std::optional<Component> component = ParseComponent(positional[1]);
  if (!component)
    return UsageError(QStringLiteral("unknown component '%1' (h or v)").arg(positional[1]), kUsage);
  QStringList inputs = positional.mid(2);

  ExportRequest request{*format, *component, {}, {}, parser.value(QStringLiteral("o")),
                        parser.value(QStringLiteral("d"))};
  const bool toFile = parser.isSet(QStringLiteral("o"));
  const bool toDir = parser.isSet(QStringLiteral("d"));
  if (toFile == toDir) return UsageError(QStringLiteral("give either -o OUT or -d DIR"), kUsage);
  if (toFile && inputs.size() != 1)
    return UsageError(QStringLiteral("-o takes exactly one pattern file; use -d DIR for several"), kUsage);
  if ((toFile && request.outputFile.isEmpty()) || (toDir && request.outputDir.isEmpty()))
    return UsageError(QStringLiteral("-o and -d need a path"), kUsage);
  QString message;
  if (!CollectPatternOps(parser, arguments, request.ops, message)) return UsageError(message, kUsage);
  if (!CollectReadOptions(parser, request.read, message)) return UsageError(message, kUsage);

  if (const PathType type = TypeOfPath(request.outputDir); toDir && type != PathType::Folder) {
    PrintFileError(request.outputDir, type != PathType::Missing ? QStringLiteral("not a folder")
                                                                : QStringLiteral("no such folder"));
    return 1;
  }
  return ExportRun(request, inputs).Run();
}

}  // namespace vantrel::cli
