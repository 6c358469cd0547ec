// `vantrel render [OPS] FILE -o OUT [--zoom Z] [--paper] [--dpi N]`: the screen
// sheet or the printed page as PNG, SVG, PDF or the canvas recording (JSON lines).
#include <QSaveFile>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/RenderBooklet.h"
#include "cli/FormatOptions.h"
#include "core/sheet/SheetGeometry.h"
#include "qt/SheetRender.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel render [--from FORMAT] [--rotate DEG] [--scale rms|max] FILE -o OUT [--zoom Z] [--paper] "
    "[--dpi N]\n"
    "       vantrel render --paper [--rotate DEG] [--scale rms|max] FILE... -o BOOK.pdf\n"
    "OUT ends in .png, .svg, .pdf or .jsonl\n";

constexpr double kMinDpi = 10;
constexpr double kMaxDpi = 2400;

bool ReadNumberOption(const QCommandLineParser& parser, const QString& name, double& value,
                      QString& message) {
  if (!parser.isSet(name)) return true;
  bool ok = false;
  QString text = parser.value(name);
  value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    message = QStringLiteral("--%1 takes a number, not '%2'").arg(name, text);
    return false;
  }
  return true;
}

}  // namespace

int RunRender(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Draw the pattern sheet into a file."));
  parser.addHelpOption();
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("The file to write: .png, .svg, .pdf or .jsonl."),
                    QStringLiteral("OUT")});
  parser.addOption({QStringLiteral("zoom"),
                    QStringLiteral("Zoom of the screen sheet (0.4 to 2.4, default 1)."),
                    QStringLiteral("Z")});
  parser.addOption({QStringLiteral("paper"), QStringLiteral("Draw the printed page (US Letter).")});
  parser.addOption({QStringLiteral("dpi"),
                    QStringLiteral("Pixels per inch of PNG and SVG output (default 96)."),
                    QStringLiteral("N")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A pattern file."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList files = parser.positionalArguments();
  if (files.size() > 1) return RunRenderBooklet(parser, arguments, kUsage);
  if (files.size() != 1)
    return UsageError(files.isEmpty() ? QStringLiteral("no pattern file given")
                                      : QStringLiteral("render takes one pattern file"),
                      kUsage);
  QString out = parser.value(QStringLiteral("output"));
  if (out.isEmpty()) return UsageError(QStringLiteral("no output file given (-o OUT)"), kUsage);
  std::optional<RenderFormat> format = RenderFormatForPath(out);
  if (!format)
    return UsageError(QStringLiteral("the output must end in .png, .svg, .pdf or .jsonl: '%1'").arg(out),
                      kUsage);

  RenderOptions options;
  options.paper = parser.isSet(QStringLiteral("paper"));
  QString message;
  if (!ReadNumberOption(parser, QStringLiteral("zoom"), options.zoom, message) ||
      !ReadNumberOption(parser, QStringLiteral("dpi"), options.dpi, message))
    return UsageError(message, kUsage);
  options.zoom = ClampZoom(options.zoom);
  if (options.dpi < kMinDpi || options.dpi > kMaxDpi)
    return UsageError(QStringLiteral("--dpi takes a number from %1 to %2").arg(kMinDpi).arg(kMaxDpi),
                      kUsage);

  std::vector<PatternOp> ops;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  ReadOptions read;
  if (!CollectReadOptions(parser, read, message)) return UsageError(message, kUsage);

  LoadedPattern p;
  QString reason;
  if (!LoadPatternFile(files[0], ops, p, reason, read)) {
    PrintFileError(files[0], reason);
    return 1;
  }

  // Written beside the target and renamed over it only when complete, so a
  // failed render never destroys an existing file.
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly)) {
    PrintFileError(out, file.errorString());
    return 1;
  }
  ViewState view;
  if (!WriteSheetRender(p.doc, view, options, *format, file, reason)) {
    file.cancelWriting();
    PrintFileError(out, reason);
    return 1;
  }
  if (!file.commit()) {
    PrintFileError(out, file.errorString());
    return 1;
  }
  return 0;
}

}  // namespace vantrel::cli
