#include "cli_gui/RenderBooklet.h"

#include "cli/CliCommon.h"
#include "cli/FormatOptions.h"
#include "cli/ProgressLine.h"
#include "qt/PaperBooklet.h"

namespace vantrel::cli {

int RunRenderBooklet(const QCommandLineParser& parser, const QStringList& arguments, const char* usage) {
  const QStringList files = parser.positionalArguments();
  if (!parser.isSet(QStringLiteral("paper")))
    return UsageError(QStringLiteral("several pattern files make a booklet of printed pages: add --paper"),
                      usage);
  QString out = parser.value(QStringLiteral("output"));
  if (out.isEmpty()) return UsageError(QStringLiteral("no output file given (-o OUT)"), usage);
  if (!IsStandardOutput(out) && !out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return UsageError(QStringLiteral("a booklet of several pages is written as .pdf: '%1'").arg(out), usage);
  std::vector<PatternOp> ops;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, usage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, usage);

  // Pages go out as they are drawn; the old book stays until the new one is whole.
  StreamedOutput output;
  if (!output.Open(out, files)) return 1;
  PaperBooklet booklet(output.Device());
  ProgressLine progress(files.size(), StderrIsTerminal() && !Quiet(), "rendered");
  qsizetype failed = 0;
  for (qsizetype i = 0; i < files.size(); ++i) {
    LoadedPattern p;
    QString reason;
    bool added = LoadPatternFile(files[i], ops, p, reason, reads[static_cast<std::size_t>(i)]);
    if (added) {
      progress.Clear();
      PrintReadNotes(files[i], p);
      Status page = booklet.AddPage(p.doc);
      added = page.ok;
      reason = page.error;
    }
    if (!added) {
      progress.Clear();
      if (booklet.OutputFailed()) {
        output.Fail(reason);
        return 1;
      }
      PrintFileError(files[i], reason + QStringLiteral(" (skipped)"));
      ++failed;
    }
    progress.Update(i + 1, failed);
  }
  progress.Finish(failed);

  if (booklet.Pages() == 0) {
    output.Fail(QStringLiteral("no pattern file could be read"));
    return 1;
  }
  if (Status finished = booklet.Finish(); !finished) {
    if (booklet.OutputFailed()) {
      output.Fail(finished.error);
    } else {
      output.Abandon();
      PrintFileError(out, finished.error);
    }
    return 1;
  }
  if (!output.Commit()) return 1;
  return failed ? 1 : 0;
}

}  // namespace vantrel::cli
