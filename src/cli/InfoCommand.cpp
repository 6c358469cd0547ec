// `vantrel info [OPS] FILE [--json]`: the document after loading and OPS.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "files/FileAccess.h"
#include "info/BatchMap.h"
#include "info/InfoText.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel info [--from FORMAT] [--rotate DEG] [--scale rms|max|together] FILE... [--json]\n"
    "--from, --as, --column and --values apply to the files after them\n";

}  // namespace

int RunInfo(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Describe a pattern file after loading it."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({QStringLiteral("json"),
                    QStringLiteral("Print JSON: one object, or one object a line for several files.")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Pattern files."),
                               QStringLiteral("FILE..."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;
  // Const: the threads index it, and indexing a shared list that is not const
  // would copy it on each of them at once.
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  std::vector<PatternOp> ops;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, kUsage);

  // One file: one indented JSON object. Many: one compact object per line (JSON
  // Lines) in input order, or the text blocks separated by an empty line. A file
  // that cannot be read gives its error line and the rest go on.
  const bool json = parser.isSet(QStringLiteral("json"));
  const InfoLayout layout = files.size() == 1 ? InfoLayout::Single
                            : json            ? InfoLayout::JsonLines
                                              : InfoLayout::Blocks;
  // Files are read and described on a few threads, a chunk at a time, and printed
  // in input order.
  struct Described {
    bool ok = false;
    std::string bytes;  // the JSON, or the text block in the file name's own bytes
    QString reason;
    QString damageNote;  // what the reading passed over, for stderr
  };
  constexpr qsizetype kChunk = 128;
  bool failed = false, first = true;
  for (qsizetype start = 0; start < files.size(); start += kChunk) {
    const auto count = static_cast<std::size_t>(std::min(kChunk, files.size() - start));
    std::vector<Described> chunk(count);
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    auto describe = [&](std::size_t i) {
      const qsizetype index = start + static_cast<qsizetype>(i);
      const QString& file = files[index];
      LoadedPattern p;
      Described& d = chunk[i];
      d.ok = LoadPatternFile(file, ops, p, d.reason, reads[static_cast<std::size_t>(index)],
                             json ? DbTexts::Build : DbTexts::Skip);
      // JSON is UTF-8 throughout, its "file" included.
      if (d.ok)
        d.bytes =
            json ? InfoJsonText(p, file.toStdString(), layout) : InfoText(p, NativePath(file).toStdString());
      d.damageNote = QString::fromStdString(p.outcome.damageNote);
    };
    BlockingMap(WorkerThreads(), indices, describe);  // one file takes no other thread
    for (std::size_t i = 0; i < count; ++i) {
      if (!chunk[i].ok) {
        std::fflush(stdout);
        PrintFileError(files[start + static_cast<qsizetype>(i)], chunk[i].reason);
        failed = true;
        continue;
      }
      // A damaged file is described as read, and the user told what was passed over.
      if (!chunk[i].damageNote.isEmpty() && !Quiet()) {
        std::fflush(stdout);
        PrintFileError(files[start + static_cast<qsizetype>(i)], chunk[i].damageNote);
      }
      if (layout == InfoLayout::Blocks && !first) WriteOut("\n");
      first = false;
      WriteOut(QByteArrayView(chunk[i].bytes.data(), static_cast<qsizetype>(chunk[i].bytes.size())));
    }
  }
  return failed ? 1 : 0;
}

}  // namespace vantrel::cli
