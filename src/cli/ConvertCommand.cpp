// `vantrel convert [--from F] [--to F] [OPTIONS] [OPS] IN... (-o OUT | -d DIR)`:
// a pattern from one maker's format into another's, many files at a time.
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

#include "cli/BatchMap.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/ProgressLine.h"
#include "core/ops/DocumentOps.h"
#include "qt/FileAccess.h"
#include "qt/SafeWrite.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel convert [--from F] [--to F] [--as h|v] [--component h|v] [--set FIELD=TEXT]...\n"
    "                       [--step N] [--normalise] [OPS] IN... (-o OUT | -d DIR)\n"
    "F: fig | pat | msi | adf | edx | csv (default: from the endings; .pat is our .PAT, use edx for EDX)\n";

constexpr qsizetype kProgressThreshold = 200;

struct HeaderSet {
  int index;
  std::string text;
};

struct ConvertRequest {
  PatternFormat to = PatternFormat::Fig;
  ReadOptions read;
  std::optional<Component> component;
  double step = 1;
  bool normalise = false;
  std::vector<HeaderSet> sets;
  std::vector<PatternOp> ops;
  QString outputFile;
  QString outputDir;
};

struct Note {
  QString path;  // the input, or the file written
  QString text;
};

class ConvertRun {
 public:
  ConvertRun(const ConvertRequest& request, const QStringList& inputs)
      : request_(request), inputs_(inputs),
        progress_(inputs.size(), inputs.size() > kProgressThreshold && StderrIsTerminal()),
        inputIds_(inputs) {}

  int Run() {
    qsizetype failed = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(2 * QThread::idealThreadCount(), 2, 8));
    for (qsizetype first = 0; first < inputs_.size(); first += kChunk) {
      const auto count = static_cast<std::size_t>(std::min(kChunk, inputs_.size() - first));
      std::vector<Prepared> chunk(count);
      std::vector<std::size_t> indices(count);
      std::iota(indices.begin(), indices.end(), std::size_t{0});
      BlockingMap(pool, indices, [&](std::size_t i) { Prepare(inputs_[first + static_cast<qsizetype>(i)], chunk[i]); });
      for (std::size_t i = 0; i < count; ++i) Claim(inputs_[first + static_cast<qsizetype>(i)], chunk[i]);
      BlockingMap(pool, chunk, [](Prepared& p) { Write(p); });
      for (std::size_t i = 0; i < count; ++i) {
        Prepared& p = chunk[i];
        if (!p.reason.isEmpty()) {
          ++failed;
          progress_.Clear();
          PrintFileError(inputs_[first + static_cast<qsizetype>(i)], p.reason);
          continue;
        }
        for (Note& n : p.notes) Keep(std::move(n));
      }
      progress_.Update(first + static_cast<qsizetype>(count), failed);
    }
    progress_.Finish(failed);
    PrintNotes();
    return failed ? 1 : 0;
  }

 private:
  static constexpr qsizetype kChunk = 128;

  struct Prepared {
    std::string bytes;
    QString target;
    QString key;
    QString reason;
    std::vector<Note> notes;
  };

  void Prepare(const QString& input, Prepared& out) const {
    LoadedPattern pattern;
    if (!LoadPatternFile(input, {}, pattern, out.reason, request_.read)) return;
    if (request_.normalise) ScalePattern(pattern.doc, pattern.list, ScaleMode::Maximum);
    ApplyPatternOps(pattern, request_.ops);
    for (const HeaderSet& set : request_.sets) {
      std::string error;
      SetHeaderField(pattern.doc, set.index, set.text, error);  // checked before the run
    }
    for (const std::string& n : pattern.notes) out.notes.push_back({input, QString::fromStdString(n)});

    WriteOptions options;
    options.component = request_.component;
    options.csvStep = request_.step;
    options.source = pattern.source ? &*pattern.source : nullptr;
    options.fallbackName = QFileInfo(input).completeBaseName().toStdString();
    WriteResult file = WritePattern(request_.to, pattern.doc, options);
    if (!file.Ok()) {
      out.reason = QStringLiteral("not converted: %1").arg(QString::fromStdString(file.error));
      return;
    }
    out.bytes = std::move(file.bytes);
    out.target = request_.outputFile.isEmpty() ? DirectoryTarget(input) : request_.outputFile;
    out.key = WriteTargetKey(out.target);
    for (const std::string& n : file.notes) out.notes.push_back({out.target, QString::fromStdString(n)});
  }

  void Claim(const QString& input, Prepared& p) {
    if (!p.reason.isEmpty()) return;
    if (inputIds_.Contains(p.target)) {
      p.reason = RunInputs::Refusal(p.target);
    } else if (auto earlier = claimedBy_.constFind(p.key); earlier != claimedBy_.constEnd()) {
      p.reason = QStringLiteral("not written: %1 is already the conversion of %2 in this run")
                     .arg(QDir::toNativeSeparators(p.target), earlier.value());
    } else {
      claimedBy_.insert(p.key, input);
    }
  }

  static void Write(Prepared& p) {
    if (!p.reason.isEmpty()) return;
    WriteFileSafely(p.target, QByteArrayView(p.bytes.data(), static_cast<qsizetype>(p.bytes.size())), &p.reason);
    p.bytes = {};
  }

  // The input's own name with the new format's ending.
  QString DirectoryTarget(const QString& input) const {
    std::string_view ext = FormatExtension(request_.to);
    return QDir(request_.outputDir)
        .filePath(QFileInfo(input).completeBaseName() + QString::fromLatin1(ext.data(), static_cast<qsizetype>(ext.size())));
  }

  // One line per distinct note: a batch of a thousand files says each thing once.
  void Keep(Note note) {
    auto [it, fresh] = noteCounts_.try_emplace(note.text, 0);
    if (fresh) noteOrder_.push_back(std::move(note));
    ++it->second;
  }

  void PrintNotes() const {
    for (const Note& n : noteOrder_) {
      int count = noteCounts_.at(n.text);
      if (count == 1)
        std::fprintf(stderr, "vantrel: %s: note: %s\n", QDir::toNativeSeparators(n.path).toLocal8Bit().constData(),
                     n.text.toLocal8Bit().constData());
      else
        std::fprintf(stderr, "vantrel: note: %s (%d files)\n", n.text.toLocal8Bit().constData(), count);
    }
  }

  const ConvertRequest& request_;
  const QStringList& inputs_;
  ProgressLine progress_;
  RunInputs inputIds_;
  QHash<QString, QString> claimedBy_;
  std::map<QString, int> noteCounts_;
  std::vector<Note> noteOrder_;
};

QString SetHelp() {
  QString text = QStringLiteral("Set a header field (repeatable). FIELD: ");
  bool firstName = true;
  for (const HeaderFieldName& f : SettableHeaderFields()) {
    text += (firstName ? QString() : QStringLiteral(", ")) + QLatin1String(f.name);
    firstName = false;
  }
  return text + QLatin1Char('.');
}

bool CollectSets(const QStringList& values, std::vector<HeaderSet>& sets, QString& message) {
  for (const QString& v : values) {
    qsizetype eq = v.indexOf(QLatin1Char('='));
    QString name = eq < 0 ? v : v.left(eq).trimmed().toLower();
    auto it = std::find_if(SettableHeaderFields().begin(), SettableHeaderFields().end(),
                           [&](const HeaderFieldName& f) { return name == QLatin1String(f.name); });
    if (eq < 0 || it == SettableHeaderFields().end()) {
      message = QStringLiteral("--set takes FIELD=TEXT with FIELD one of those in 'vantrel convert --help', not '%1'").arg(v);
      return false;
    }
    std::string text = v.mid(eq + 1).toStdString();
    PatternDocument scratch;
    std::string error;
    if (!SetHeaderField(scratch, it->index, text, error)) {
      message = QStringLiteral("--set %1").arg(QString::fromStdString(error));
      return false;
    }
    sets.push_back({it->index, std::move(text)});
  }
  return true;
}

}  // namespace

int RunConvert(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Convert pattern files between formats: fig and pat (ours), msi (MSI Planet, also .pln), "
                     "adf (NSMA WG16.99.050), edx and csv.\n\n") +
      QStringLiteral("Header fields for --set:\n") + [] {
        QString list;
        for (const HeaderFieldName& f : SettableHeaderFields())
          list += QStringLiteral("  %1  %2\n").arg(QLatin1String(f.name), -18).arg(QLatin1String(f.meaning));
        return list;
      }());
  parser.addHelpOption();
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({QStringLiteral("to"),
                    QStringLiteral("Write FORMAT: fig, pat, msi, adf, edx or csv (default: from the ending of OUT)."),
                    QStringLiteral("FORMAT")});
  parser.addOption({QStringLiteral("component"),
                    QStringLiteral("The component pat, msi, edx and csv files take (h, the default, or v); adf "
                                   "files take both unless one is named."),
                    QStringLiteral("h|v")});
  parser.addOption({QStringLiteral("set"), SetHelp(), QStringLiteral("FIELD=TEXT")});
  parser.addOption({QStringLiteral("step"),
                    QStringLiteral("CSV output: one row every N degrees (default 1; 10 gives 36 rows)."),
                    QStringLiteral("N")});
  parser.addOption({QStringLiteral("normalise"),
                    QStringLiteral("Divide each component by its maximum before anything else.")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the one input's conversion to OUT."), QStringLiteral("OUT")});
  parser.addOption({{QStringLiteral("d"), QStringLiteral("directory")},
                    QStringLiteral("Write each input's conversion into DIR under the input's name."),
                    QStringLiteral("DIR")});
  parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("One or more pattern files."),
                               QStringLiteral("IN..."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList inputs = parser.positionalArguments();
  if (inputs.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  ConvertRequest request;
  request.outputFile = parser.value(QStringLiteral("o"));
  request.outputDir = parser.value(QStringLiteral("d"));
  const bool toFile = parser.isSet(QStringLiteral("o"));
  const bool toDir = parser.isSet(QStringLiteral("d"));
  if (toFile == toDir) return UsageError(QStringLiteral("give either -o OUT or -d DIR"), kUsage);
  if (toFile && inputs.size() != 1)
    return UsageError(QStringLiteral("-o takes exactly one pattern file; use -d DIR for several"), kUsage);
  if ((toFile && request.outputFile.isEmpty()) || (toDir && request.outputDir.isEmpty()))
    return UsageError(QStringLiteral("-o and -d need a path"), kUsage);

  if (parser.isSet(QStringLiteral("to"))) {
    QString name = parser.value(QStringLiteral("to"));
    std::optional<PatternFormat> to = FormatFromName(name.toStdString());
    if (!to) return UsageError(QStringLiteral("--to takes fig, pat, msi, adf, edx or csv, not '%1'").arg(name), kUsage);
    request.to = *to;
  } else if (toFile) {
    std::optional<PatternFormat> to = FormatFromPath(request.outputFile.toStdString());
    if (!to)
      return UsageError(QStringLiteral("cannot tell the format from '%1'; add --to FORMAT").arg(request.outputFile), kUsage);
    request.to = *to;
  } else {
    return UsageError(QStringLiteral("-d needs --to FORMAT"), kUsage);
  }

  QString message;
  if (!CollectReadOptions(parser, request.read, message) || !CollectPatternOps(parser, arguments, request.ops, message) ||
      !CollectSets(parser.values(QStringLiteral("set")), request.sets, message))
    return UsageError(message, kUsage);
  if (parser.isSet(QStringLiteral("component"))) {
    request.component = ComponentFromText(parser.value(QStringLiteral("component")));
    if (!request.component)
      return UsageError(QStringLiteral("--component takes h or v, not '%1'").arg(parser.value(QStringLiteral("component"))),
                        kUsage);
    if (request.to == PatternFormat::Fig)
      return UsageError(QStringLiteral("--component does not apply to fig: a .FIG file holds both components"), kUsage);
  }
  if (parser.isSet(QStringLiteral("step"))) {
    if (request.to != PatternFormat::Csv) return UsageError(QStringLiteral("--step applies to csv output only"), kUsage);
    bool ok = false;
    request.step = parser.value(QStringLiteral("step")).trimmed().toDouble(&ok);
    if (!ok || !(request.step > 0 && request.step <= 360))
      return UsageError(QStringLiteral("--step takes a number of degrees above 0 and at most 360"), kUsage);
  }
  request.normalise = parser.isSet(QStringLiteral("normalise"));

  if (toDir && !QFileInfo(request.outputDir).isDir()) {
    PrintFileError(request.outputDir, QFileInfo::exists(request.outputDir) ? QStringLiteral("not a folder")
                                                                           : QStringLiteral("no such folder"));
    return 1;
  }
  return ConvertRun(request, inputs).Run();
}

}  // namespace vantrel::cli
