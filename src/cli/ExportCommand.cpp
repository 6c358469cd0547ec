// `vantrel export FORMAT COMPONENT [OPS] FILE -o OUT` and
// `vantrel export FORMAT COMPONENT [OPS] FILE... -d DIR`: the viewer's exports
// without the dialogs. The command line is the confirmation, so ComStudy and EDX
// ask nothing.
#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "core/export/Export.h"
#include "core/export/SaveStep.h"
#include "core/formats/FormatTable.h"
#include "files/FileAccess.h"

namespace vantrel::cli {
namespace {

// The format table's rows `vantrel export` writes.
std::vector<const FormatEntry*> ExportRows() {
  std::vector<const FormatEntry*> rows;
  for (const FormatEntry& e : PatternFormatTable())
    if (e.writtenBy == WrittenBy::Export) rows.push_back(&e);
  return rows;
}

// "probe | comstudy | csv | edx", or with another separator.
QString ExportWords(const QString& separator, const QString& last) {
  const std::vector<const FormatEntry*> rows = ExportRows();
  QString words;
  for (std::size_t i = 0; i < rows.size(); ++i)
    words += (i == 0 ? QString() : i + 1 == rows.size() ? last : separator) + FromView(rows[i]->name);
  return words;
}

QString Usage() {
  return QStringLiteral(
             "Usage: vantrel export FORMAT COMPONENT [--from F] [--rotate DEG] [--scale rms|max|together] "
             "FILE -o "
             "OUT|-\n"
             "       vantrel export FORMAT COMPONENT [--from F] [--rotate DEG] [--scale rms|max|together] "
             "FILE... -d "
             "DIR\n"
             "FORMAT: %1 (or --format F)   COMPONENT: h | v (or horizontal | vertical, or --component h|v)\n")
      .arg(ExportWords(QStringLiteral(" | "), QStringLiteral(" | ")));
}

const FormatEntry* ParseFormat(const QString& text) {
  for (const FormatEntry* e : ExportRows())
    if (text.compare(FromView(e->name), Qt::CaseInsensitive) == 0) return e;
  return nullptr;
}

std::optional<Component> ParseComponent(const QString& text) {
  QString t = text.toLower();
  if (t == QLatin1String("h") || t == QLatin1String("horizontal")) return Component::Horizontal;
  if (t == QLatin1String("v") || t == QLatin1String("vertical")) return Component::Vertical;
  return std::nullopt;
}

struct ExportRequest {
  const FormatEntry* row;  // a write-only row of the format table
  ExportFormat format;     // its export: the save step's default name
  Component component;
  std::vector<PatternOp> ops;
  std::vector<ReadOptions> reads;  // each input's
  QString outputFile;              // -o ("-": the standard output)
  QString outputDir;               // -d

  bool ToStandardOutput() const { return IsStandardOutput(outputFile); }
};

// The save step's default name, or the input's own name when the pattern carries
// neither call sign nor figure number (a .PAT file).
QString DirectoryTarget(const ExportRequest& request, const QString& input, const PatternDocument& doc) {
  std::string_view suffix = SaveStepFor(request.format, request.component).nameSuffix;
  std::string name = DefaultExportName(doc, suffix);
  // The input's name in its own bytes: a name that is not UTF-8 stays as it is.
  if (name.size() == suffix.size())
    name = NativePath(QFileInfo(input).completeBaseName()).toStdString() + std::string(suffix);
  return QDir(request.outputDir).filePath(PathFromNative(QByteArray::fromStdString(PlainFileName(name))));
}

// Load, operations, export bytes and target path.
void PrepareExport(const ExportRequest& request, qsizetype index, const QString& input, BatchItem& out) {
  LoadedPattern pattern;
  if (!LoadPatternFile(input, request.ops, pattern, out.reason,
                       request.reads[static_cast<std::size_t>(index)]))
    return;
  for (QString& n : ReadNoteTexts(pattern)) out.notes.push_back({input, std::move(n)});
  WriteOptions options;
  options.component = request.component;
  WriteResult file = request.row->write(pattern.doc, options);
  if (!file.Ok()) {
    out.reason = QString::fromStdString(file.error);
    return;
  }
  out.bytes = std::move(file.bytes);
  out.target =
      request.outputFile.isEmpty() ? DirectoryTarget(request, input, pattern.doc) : request.outputFile;
}

}  // namespace

int RunExport(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Export one component of pattern files as %1.").arg([] {
    std::vector<std::string> titles;
    for (const FormatEntry* e : ExportRows()) titles.emplace_back(e->title);
    return QString::fromStdString(JoinWithOr(titles));
  }()));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the one input's export to OUT (\"-\": the standard output)."),
                    QStringLiteral("OUT")});
  parser.addOption({{QStringLiteral("d"), QStringLiteral("directory")},
                    QStringLiteral("Write each input's export into DIR under its default name."),
                    QStringLiteral("DIR")});
  parser.addPositionalArgument(QStringLiteral("FORMAT"),
                               ExportWords(QStringLiteral(", "), QStringLiteral(" or ")) + QLatin1Char('.'));
  parser.addOption({QStringLiteral("format"),
                    QStringLiteral("The format, in place of the FORMAT word: %1.")
                        .arg(ExportWords(QStringLiteral(", "), QStringLiteral(" or "))),
                    QStringLiteral("F")});
  parser.addOption({QStringLiteral("component"),
                    QStringLiteral("The component, h or v, in place of the COMPONENT word."),
                    QStringLiteral("h|v")});
  parser.addPositionalArgument(QStringLiteral("COMPONENT"),
                               QStringLiteral("h or v (horizontal or vertical); or --component."));
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("One or more pattern files."),
                               QStringLiteral("FILE..."));
  if (auto done = ParseCommandLine(parser, arguments, Usage())) return *done;

  QStringList positional = parser.positionalArguments();
  // --format and --component stand for the FORMAT and COMPONENT words, which may
  // still be given when they agree; a word that names an existing file is a file.
  const bool formatOption = parser.isSet(QStringLiteral("format"));
  if (formatOption) {
    const QString word = parser.value(QStringLiteral("format"));
    if (!ParseFormat(word))
      return UsageError(
          QStringLiteral("--format takes %1, not '%2'")
              .arg(ExportWords(QStringLiteral(", "), QStringLiteral(" or ")), VisibleText(word)),
          Usage());
    const bool wordToo =
        !positional.isEmpty() && ParseFormat(positional[0]) && TypeOfPath(positional[0]) == PathType::Missing;
    if (wordToo && ParseFormat(positional[0]) != ParseFormat(word))
      return UsageError(
          QStringLiteral("--format %1 and the format word '%2' differ").arg(word, positional[0]), Usage());
    if (!wordToo) positional.insert(0, word);
  }
  // --component stands for the COMPONENT word, which may still be given when it agrees.
  const bool componentOption = parser.isSet(QStringLiteral("component"));
  if (componentOption) {
    const QString word = parser.value(QStringLiteral("component"));
    if (!ParseComponent(word)) {
      const bool composite = word.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0 ||
                             word.compare(QLatin1String("composite"), Qt::CaseInsensitive) == 0;
      return UsageError(composite ? QStringLiteral("export writes h or v; convert --component c writes the "
                                                   "composite")
                                  : QStringLiteral("--component takes h or v, not '%1'").arg(word),
                        Usage());
    }
    const bool wordToo = positional.size() >= 3 && ParseComponent(positional[1]) &&
                         TypeOfPath(positional[1]) == PathType::Missing;
    if (wordToo && ParseComponent(positional[1]) != ParseComponent(word))
      return UsageError(
          QStringLiteral("--component %1 and the component word '%2' differ").arg(word, positional[1]),
          Usage());
    if (!wordToo && !positional.isEmpty()) positional.insert(1, word);
  }
  if (positional.size() < 3)
    return UsageError(QStringLiteral("export needs a format, a component and at least one pattern file"),
                      Usage());
  const FormatEntry* format = ParseFormat(positional[0]);
  if (!format)
    return UsageError(QStringLiteral("unknown format '%1' (%2)")
                          .arg(positional[0], ExportWords(QStringLiteral(", "), QStringLiteral(" or "))),
                      Usage());
  std::optional<Component> component = ParseComponent(positional[1]);
  if (!component)
    return UsageError(QStringLiteral("unknown component '%1' (h or v)").arg(positional[1]), Usage());
  QStringList inputs = positional.mid(2);

  ExportRequest request{format,
                        *format->exportAs,
                        *component,
                        {},
                        {},
                        parser.value(QStringLiteral("o")),
                        parser.value(QStringLiteral("d"))};
  const bool toDir = parser.isSet(QStringLiteral("d"));
  if (auto done = CheckBatchOutput(parser, inputs.size(), Usage())) return *done;
  QString message;
  if (!CollectPatternOps(parser, arguments, request.ops, message)) return UsageError(message, Usage());
  if (!CollectReadOptionsPerFile(parser, arguments, request.reads, message,
                                 parser.positionalArguments().size() - inputs.size()))
    return UsageError(message, Usage());
  // The format and the component stand before the files.
  request.reads.erase(request.reads.begin(),
                      request.reads.end() - static_cast<std::ptrdiff_t>(inputs.size()));

  if (toDir && !CheckOutputFolder(request.outputDir)) return 1;
  BatchSettings settings;
  settings.toStandardOutput = request.ToStandardOutput();
  settings.product = "export";
  return RunBatch(inputs, settings, [&request](qsizetype index, const QString& input, BatchItem& item) {
    PrepareExport(request, index, input, item);
  });
}

}  // namespace vantrel::cli
