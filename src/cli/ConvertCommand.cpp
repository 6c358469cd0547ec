// `vantrel convert [--from F] [--to F] [OPTIONS] [OPS] IN... (-o OUT | -d DIR)`:
// a pattern from one maker's format into another's, many files at a time.
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "core/analysis/Composite.h"
#include "core/design/Pattern3d.h"
#include "core/formats/FormatTable.h"
#include "core/ops/DocumentOps.h"

namespace vantrel::cli {
namespace {

QString Usage() {
  QString words;
  for (const FormatEntry& e : PatternFormatTable())
    if (e.ForConvert()) words += (words.isEmpty() ? QString() : QStringLiteral(" | ")) + FromView(e.name);
  return QStringLiteral(
             "Usage: vantrel convert [--from F] [--to F] [--as h|v] [--component h|v|c] [--set "
             "FIELD=TEXT]...\n"
             "                       [--step N] [--header] [--normalise] [OPS] IN... (-o OUT | -d DIR)\n"
             "F: %1 (default: from the endings; .pat is our .PAT, use edx for EDX)\n")
      .arg(words);
}

struct HeaderSet {
  int index;
  std::string text;
};

struct ConvertRequest {
  PatternFormat to = PatternFormat::Fig;
  std::vector<ReadOptions> reads;  // each input's
  std::optional<Component> component;
  bool composite = false;  // --component c: the larger of the two at each azimuth
  double step = 1;
  bool normalise = false;
  std::vector<HeaderSet> sets;
  std::vector<PatternOp> ops;
  QString outputFile;
  QString outputDir;
  // --to csv3d: the pattern in 3D from its two cuts, on a grid of `grid` degrees.
  bool grid3d = false;
  double grid = 1;
  Method3d method = Method3d::Product;
};

// The input's own name with the new format's ending.
QString DirectoryTarget(const ConvertRequest& request, const QString& input) {
  std::string_view ext = request.grid3d ? std::string_view(".csv") : FormatExtension(request.to);
  return QDir(request.outputDir)
      .filePath(QFileInfo(input).completeBaseName() +
                QString::fromLatin1(ext.data(), static_cast<qsizetype>(ext.size())));
}

// Load, normalising, operations, header fields, the written bytes and target path.
void PrepareConversion(const ConvertRequest& request, qsizetype index, const QString& input, BatchItem& out) {
  LoadedPattern pattern;
  if (!LoadPatternFile(input, {}, pattern, out.reason, request.reads[static_cast<std::size_t>(index)]))
    return;
  if (!TiltHasCut(request.ops, pattern.doc, out.reason)) return;
  if (request.normalise) ScalePattern(pattern.doc, ScaleMode::Maximum);
  ApplyPatternOps(pattern.doc, request.ops);
  for (const HeaderSet& set : request.sets) {
    std::string error;
    SetHeaderField(pattern.doc, set.index, set.text, error);  // checked before the run
  }
  for (QString& n : ReadNoteTexts(pattern)) out.notes.push_back({input, std::move(n)});
  // The composite is written as the horizontal component of a one-pattern file.
  if (request.composite) {
    const auto composite = CompositeField(pattern.doc);
    std::copy(composite.begin(), composite.end(), pattern.doc.HorizontalField.begin());
  }

  if (request.grid3d) {
    std::string error;
    std::optional<Cuts3d> cuts = CutsOf(pattern.doc, error);
    if (!cuts) {
      out.reason = QStringLiteral("not converted: %1").arg(QString::fromStdString(error));
      return;
    }
    out.bytes = Pattern3dCsv(*cuts, request.grid, request.method);
    out.target = request.outputFile.isEmpty() ? DirectoryTarget(request, input) : request.outputFile;
    return;
  }
  WriteOptions options;
  options.component = request.component;
  options.csvStep = request.step;
  options.composite = request.composite;
  options.source = pattern.source ? &*pattern.source : nullptr;
  options.fallbackName = QFileInfo(input).completeBaseName().toStdString();
  WriteResult file = WritePattern(request.to, pattern.doc, options);
  if (!file.Ok()) {
    out.reason = QStringLiteral("not converted: %1").arg(QString::fromStdString(file.error));
    return;
  }
  out.bytes = std::move(file.bytes);
  out.target = request.outputFile.isEmpty() ? DirectoryTarget(request, input) : request.outputFile;
  for (const std::string& n : file.notes) out.notes.push_back({out.target, QString::fromStdString(n)});
}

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
      message = QStringLiteral(
                    "--set takes FIELD=TEXT with FIELD one of those in 'vantrel convert --help', not '%1'")
                    .arg(v);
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
      QStringLiteral("Convert pattern files between formats: %1.\n\n").arg(FormatHelpList()) +
      QStringLiteral("Header fields for --set:\n") + [] {
        QString list;
        for (const HeaderFieldName& f : SettableHeaderFields())
          list += QStringLiteral("  %1  %2\n").arg(QLatin1String(f.name), -18).arg(QLatin1String(f.meaning));
        return list;
      }());
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({QStringLiteral("to"),
                    QStringLiteral("Write FORMAT: %1 (default: from the ending of OUT).")
                        .arg(QString::fromStdString(FormatNameList())),
                    QStringLiteral("FORMAT")});
  parser.addOption({QStringLiteral("format"), QStringLiteral("The same as --to."), QStringLiteral("FORMAT")});
  parser.addOption(
      {QStringLiteral("component"),
       QStringLiteral("The component pat, msi, edx and csv files take (h, the default, v, or c: the "
                      "composite, the larger of the two at each azimuth); adf files take both unless one "
                      "is named."),
       QStringLiteral("h|v|c")});
  parser.addOption({QStringLiteral("set"), SetHelp(), QStringLiteral("FIELD=TEXT")});
  parser.addOption({QStringLiteral("step"),
                    QStringLiteral("CSV output: one row every N degrees (default 1; 10 gives 36 rows)."),
                    QStringLiteral("N")});
  parser.addOption({QStringLiteral("header"),
                    QStringLiteral("CSV output: the header row azimuth,relative_field, which is always "
                                   "written now; accepted for older command lines.")});
  parser.addOption(
      {QStringLiteral("grid"),
       QStringLiteral("csv3d: degrees between grid points in azimuth and depression (default 1)."),
       QStringLiteral("DEG")});
  parser.addOption({QStringLiteral("method"),
                    QStringLiteral("csv3d: product of the two cuts (default) or cross (cross-weighted)."),
                    QStringLiteral("product|cross")});
  parser.addOption({QStringLiteral("normalise"),
                    QStringLiteral("Divide each component by its maximum before anything else.")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the one input's conversion to OUT (\"-\": the standard output, "
                                   "with --to)."),
                    QStringLiteral("OUT")});
  parser.addOption({{QStringLiteral("d"), QStringLiteral("directory")},
                    QStringLiteral("Write each input's conversion into DIR under the input's name."),
                    QStringLiteral("DIR")});
  parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("One or more pattern files."),
                               QStringLiteral("IN..."));
  if (auto done = ParseCommandLine(parser, arguments, Usage())) return *done;

  QStringList inputs = parser.positionalArguments();
  if (inputs.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), Usage());
  // --format is --to by the name every other command uses.
  const QString toOption =
      parser.isSet(QStringLiteral("format")) ? QStringLiteral("format") : QStringLiteral("to");
  if (parser.isSet(QStringLiteral("format")) && parser.isSet(QStringLiteral("to")) &&
      parser.value(QStringLiteral("format"))
              .compare(parser.value(QStringLiteral("to")), Qt::CaseInsensitive) != 0)
    return UsageError(QStringLiteral("--format and --to name different formats"), Usage());
  ConvertRequest request;
  request.outputFile = parser.value(QStringLiteral("o"));
  request.outputDir = parser.value(QStringLiteral("d"));
  const bool toFile = parser.isSet(QStringLiteral("o"));
  const bool toDir = parser.isSet(QStringLiteral("d"));
  if (auto done = CheckBatchOutput(parser, inputs.size(), Usage())) return *done;

  if (parser.value(toOption).toLower() == QLatin1String("csv3d")) {
    request.grid3d = true;
    request.to = PatternFormat::Csv;
    QString message;
    if (!NumberOption(parser, QStringLiteral("grid"), 0.1, 10, request.grid, message))
      return UsageError(message, Usage());
    const QString method = parser.value(QStringLiteral("method")).toLower();
    if (method == QLatin1String("cross"))
      request.method = Method3d::CrossWeighted;
    else if (!method.isEmpty() && method != QLatin1String("product"))
      return UsageError(QStringLiteral("--method takes product or cross, not '%1'").arg(method), Usage());
  } else if (parser.isSet(QStringLiteral("grid")) || parser.isSet(QStringLiteral("method"))) {
    return UsageError(QStringLiteral("--grid and --method apply to --to csv3d only"), Usage());
  } else if (parser.isSet(toOption)) {
    QString name = parser.value(toOption);
    std::optional<PatternFormat> to = FormatFromName(name.toStdString());
    if (!to) return UsageError(FormatWordError(QStringLiteral("--") + toOption, name), Usage());
    request.to = *to;
  } else if (toFile) {
    std::optional<PatternFormat> to = FormatFromPath(request.outputFile.toStdString());
    if (!to)
      return UsageError(
          QStringLiteral("cannot tell the format from '%1'; add --to FORMAT").arg(request.outputFile),
          Usage());
    request.to = *to;
  } else {
    return UsageError(QStringLiteral("-d needs --to FORMAT"), Usage());
  }

  QString message;
  if (!CollectReadOptionsPerFile(parser, arguments, request.reads, message) ||
      !CollectPatternOps(parser, arguments, request.ops, message) ||
      !CollectSets(parser.values(QStringLiteral("set")), request.sets, message))
    return UsageError(message, Usage());
  if (parser.isSet(QStringLiteral("component"))) {
    const QString word = parser.value(QStringLiteral("component"));
    request.composite = PatternComponentFromText(word.toLower().toStdString()) == PatternComponent::Composite;
    request.component = request.composite ? Component::Horizontal : ComponentFromText(word);
    if (!request.component)
      return UsageError(QStringLiteral("--component takes h, v or c, not '%1'").arg(word), Usage());
    if (FormatEntryOf(request.to).components == ComponentsHeld::Both)
      return UsageError(
          QStringLiteral("--component does not apply to fig: a .FIG file holds both components"), Usage());
  }
  if (parser.isSet(QStringLiteral("step"))) {
    if (request.to != PatternFormat::Csv)
      return UsageError(QStringLiteral("--step applies to csv output only"), Usage());
    // Whole degrees: a row every fraction of a degree would only repeat resampled values,
    // and a tiny step would ask for rows without end.
    bool ok = false;
    const int step = parser.value(QStringLiteral("step")).trimmed().toInt(&ok);
    if (!ok || step < 1 || step > 360)
      return UsageError(QStringLiteral("--step takes a whole number of degrees from 1 to 360, not '%1'")
                            .arg(parser.value(QStringLiteral("step"))),
                        Usage());
    request.step = step;
  }
  if (parser.isSet(QStringLiteral("header")) && request.to != PatternFormat::Csv)
    return UsageError(QStringLiteral("--header applies to csv output only"), Usage());
  request.normalise = parser.isSet(QStringLiteral("normalise"));

  if (toDir && !CheckOutputFolder(request.outputDir)) return 1;
  BatchSettings settings;
  settings.toStandardOutput = toFile && IsStandardOutput(request.outputFile);
  settings.product = "conversion";
  return RunBatch(inputs, settings, [&request](qsizetype index, const QString& input, BatchItem& item) {
    PrepareConversion(request, index, input, item);
  });
}

}  // namespace vantrel::cli
