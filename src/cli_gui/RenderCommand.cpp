// `vantrel render [OPS] FILE -o OUT [--zoom Z] [--paper] [--dpi N] [--format F]`: the screen
// sheet or the printed page as PNG, SVG, PDF or the canvas recording (JSON lines).
#include <QBuffer>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/OutputChoice.h"
#include "cli_gui/RenderBooklet.h"
#include "core/sheet/SheetGeometry.h"
#include "files/FileAccess.h"
#include "files/SafeWrite.h"
#include "qt/SheetRender.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel render [--rotate DEG] [--scale rms|max|together] [READING] FILE (-o OUT|-) [--zoom Z] "
    "[--paper] [--dpi N] [--format F]\n"
    "       vantrel render [OPS] [READING] FILE... -d DIR [--format F] ...   one picture per file\n"
    "       vantrel render --paper [--rotate DEG] [--scale rms|max|together] [READING] FILE... -o BOOK.pdf\n"
    "READING: --from F, --as h|v, --column N, --values KIND; each applies to the files after it\n"
    "F: png | svg | pdf | jsonl (default: from the ending of OUT, else png)\n";

constexpr double kMinDpi = 10;
constexpr double kMaxDpi = 2400;

RenderFormat ToRenderFormat(OutputFormat format) {
  switch (format) {
    case OutputFormat::Svg: return RenderFormat::Svg;
    case OutputFormat::Pdf: return RenderFormat::Pdf;
    case OutputFormat::Jsonl: return RenderFormat::Jsonl;
    default: return RenderFormat::Png;
  }
}

// One file drawn into `out`; false after its error line.
bool RenderOne(const QString& file, const ReadOptions& read, const std::vector<PatternOp>& ops,
               const RenderOptions& options, RenderFormat format, const QString& out) {
  LoadedPattern p;
  QString reason;
  if (!LoadPatternFile(file, ops, p, reason, read)) {
    PrintFileError(file, reason);
    return false;
  }
  // A damaged file is drawn as read; the user learns what was passed over.
  PrintReadNotes(file, p);
  // Drawn in memory first, so that a failure of the drawing and a failure of the
  // disk each give their own reason; then written whole or not at all.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ViewState view;
    if (Status drawn = WriteSheetRender(p.doc, view, options, format, buffer); !drawn) {
      PrintFileError(out, drawn.error);
      return false;
    }
  }
  return WriteOutputFile(out, {file}, bytes);
}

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

// --zoom as a factor (0.6) or as the viewer shows it (60%); outside the viewer's range
// it is refused, not quietly clamped.
bool ReadZoom(const QCommandLineParser& parser, double& zoom, QString& message) {
  if (!parser.isSet(QStringLiteral("zoom"))) return true;
  const QString text = parser.value(QStringLiteral("zoom"));
  QString number = text.trimmed();
  const bool percent = number.endsWith(QLatin1Char('%'));
  if (percent) number.chop(1);
  bool ok = false;
  double value = number.trimmed().toDouble(&ok);
  if (percent) value /= 100;
  // A little slack so that 40% and 240% land inside despite the division.
  if (!ok || !std::isfinite(value) || value < kMinZoom - 1e-9 || value > kMaxZoom + 1e-9) {
    message = QStringLiteral("--zoom takes a number from %1 to %2 (or %3% to %4%), not '%5'")
                  .arg(kMinZoom)
                  .arg(kMaxZoom)
                  .arg(kMinZoom * 100)
                  .arg(kMaxZoom * 100)
                  .arg(text);
    return false;
  }
  zoom = ClampZoom(value);
  return true;
}

}  // namespace

int RunRender(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Draw the pattern sheet into a file."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  AddOutputOptions(parser, kRenderOutput, OutputFormat::Png, "the sheet");
  parser.addOption({QStringLiteral("zoom"),
                    QStringLiteral("Zoom of the screen sheet (%1 to %2 or %3% to %4%, default 1).")
                        .arg(kMinZoom)
                        .arg(kMaxZoom)
                        .arg(kMinZoom * 100)
                        .arg(kMaxZoom * 100),
                    QStringLiteral("Z")});
  parser.addOption({QStringLiteral("paper"), QStringLiteral("Draw the printed page (US Letter).")});
  parser.addOption({QStringLiteral("dpi"),
                    QStringLiteral("Pixels per inch of PNG and SVG output (default 96)."),
                    QStringLiteral("N")});
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral(
          "A pattern file (with -d DIR, several give one picture each; with --paper and -o, a booklet). "
          "--from, --as, --column and --values apply to the files after them: render --paper a.fig "
          "--from edx b.pat -o book.pdf."),
      QStringLiteral("FILE..."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  const bool booklet = files.size() > 1 && !parser.isSet(QStringLiteral("directory"));
  if (booklet && !parser.isSet(QStringLiteral("paper")))
    return UsageError(QStringLiteral("several pattern files make a booklet of printed pages: add --paper "
                                     "(or -d DIR for one picture each)"),
                      kUsage);
  OutputRules rules;
  rules.command = kRenderOutput;
  rules.usual = booklet ? OutputFormat::Pdf : OutputFormat::Png;
  rules.inputs = files.size();
  rules.oneOutputForAll = booklet;
  OutputRequest request;
  if (auto done = ChooseOutput(parser, rules, kUsage, request)) return *done;
  if (booklet) {
    if (request.format != OutputFormat::Pdf)
      return UsageError(QStringLiteral("a booklet of several pages is written as .pdf"), kUsage);
    return RunRenderBooklet(parser, arguments, kUsage);
  }
  const RenderFormat format = ToRenderFormat(request.format);

  RenderOptions options;
  options.paper = parser.isSet(QStringLiteral("paper"));
  QString message;
  if (!ReadZoom(parser, options.zoom, message) ||
      !ReadNumberOption(parser, QStringLiteral("dpi"), options.dpi, message))
    return UsageError(message, kUsage);
  if (options.dpi < kMinDpi || options.dpi > kMaxDpi)
    return UsageError(QStringLiteral("--dpi takes a number from %1 to %2").arg(kMinDpi).arg(kMaxDpi), kUsage);

  std::vector<PatternOp> ops;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, kUsage);

  if (!request.ToFolder())
    return RenderOne(files[0], reads.front(), ops, options, format, request.file) ? 0 : 1;
  return RunIntoFolder(request, files, [&](qsizetype i, const QString& target) {
    return RenderOne(files[i], reads[static_cast<std::size_t>(i)], ops, options, format, target) ? 0 : 1;
  });
}

}  // namespace vantrel::cli
