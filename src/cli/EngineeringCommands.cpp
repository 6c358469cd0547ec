// `vantrel check`, `vantrel table` and `vantrel compare`: the engineering answers
// on the command line, with nothing but QtCore.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/EngineeringText.h"
#include "cli/FormatOptions.h"
#include "cli/OutputChoice.h"
#include "core/analysis/Composite.h"
#include "core/analysis/Engineering.h"

namespace vantrel::cli {
namespace {

constexpr int kFailed = 3;  // a check or comparison found a failure: a result, not an error

const char* const kCheckUsage =
    "Usage: vantrel check [--from FORMAT] [--rotate DEG] [--scale rms|max|together] FILE... [--json]\n"
    "                     [--max-ratio DB] [--max-change DB]\n";
const char* const kTableUsage =
    "Usage: vantrel table [OPS] FILE [--component h|v|c] [--step N] [--min-prominence DB] [--erp KW]\n"
    "                     [--format text|csv|lms] [-o OUT.txt|OUT.csv|- | -d DIR]\n";
const char* const kCompareUsage =
    "Usage: vantrel compare [OPS] MEASURED LICENSED [--component h|v|c] [--min-rms-percent P] [--json]\n";

QByteArray JsonLine(const QJsonObject& o, bool indented) {
  return QJsonDocument(o).toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact) +
         (indented ? "" : "\n");
}

void Emit(const QByteArray& bytes) { WriteOut(bytes); }

bool ComponentOption(const QCommandLineParser& parser, PatternComponent& c, QString& message) {
  if (!parser.isSet(QStringLiteral("component"))) return true;
  const QString text = parser.value(QStringLiteral("component"));
  std::optional<PatternComponent> picked = PatternComponentFromText(text.toLower().toStdString());
  if (!picked) {
    message = QStringLiteral("--component takes h, v or c, not '%1'").arg(text);
    return false;
  }
  c = *picked;
  return true;
}

void AddComponentOption(QCommandLineParser& parser, const char* what) {
  parser.addOption({QStringLiteral("component"), QString::fromUtf8(what), QStringLiteral("h|v|c")});
}

// The common start of the three commands: help, pattern and read options.
struct Common {
  std::vector<PatternOp> ops;
  std::vector<ReadOptions> reads;  // each file's: the reading options apply to the files after them
};

std::optional<int> ParseCommon(QCommandLineParser& parser, const QStringList& arguments, const char* usage,
                               Common& common) {
  if (auto done = ParseCommandLine(parser, arguments, QString::fromUtf8(usage))) return done;
  QString message;
  if (!CollectPatternOps(parser, arguments, common.ops, message) ||
      !CollectReadOptionsPerFile(parser, arguments, common.reads, message))
    return UsageError(message, QString::fromUtf8(usage));
  return std::nullopt;
}

void SetUp(QCommandLineParser& parser, const char* description) {
  parser.setApplicationDescription(QString::fromUtf8(description));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
}

}  // namespace

int RunCheck(const QStringList& arguments) {
  QCommandLineParser parser;
  SetUp(parser, "Check directional FM patterns (the composite) against 47 CFR 73.316(b)(1) and (b)(2).");
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON: one object a file.")});
  parser.addOption({QStringLiteral("max-ratio"),
                    QStringLiteral("Largest ratio of maximum to minimum in dB (default 15)."),
                    QStringLiteral("DB")});
  parser.addOption({QStringLiteral("max-change"),
                    QStringLiteral("Largest change over 10 degrees in dB (default 2)."),
                    QStringLiteral("DB")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Pattern files."),
                               QStringLiteral("FILE..."));
  Common common;
  if (auto done = ParseCommon(parser, arguments, kCheckUsage, common)) return *done;
  double maxRatio = kMaxToMinLimitDb, maxChange = kChange10LimitDb;
  QString message;
  if (!NumberOption(parser, QStringLiteral("max-ratio"), 0, 200, maxRatio, message) ||
      !NumberOption(parser, QStringLiteral("max-change"), 0, 200, maxChange, message))
    return UsageError(message, QString::fromUtf8(kCheckUsage));
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty())
    return UsageError(QStringLiteral("no pattern file given"), QString::fromUtf8(kCheckUsage));
  const bool json = parser.isSet(QStringLiteral("json"));

  bool unreadable = false, failed = false, first = true;
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    LoadedPattern p;
    QString reason;
    if (!LoadPatternFile(file, common.ops, p, reason, common.reads[static_cast<std::size_t>(i)])) {
      std::fflush(stdout);
      PrintFileError(file, reason);
      unreadable = true;
      continue;
    }
    PrintReadNotes(file, p);
    const auto composite = CompositeField(p.doc);
    std::optional<DirectionalCheck> c = CheckDirectional(composite, maxRatio, maxChange);
    if (!c) {
      std::fflush(stdout);
      PrintFileError(file, QStringLiteral("no pattern to check: every value is 1E-09 or below"));
      unreadable = true;
      continue;
    }
    failed = failed || !c->Pass();
    if (json) {
      QJsonObject o = CheckJson(*c);
      o.insert(QStringLiteral("file"), file);
      Emit(JsonLine(o, files.size() == 1));
    } else {
      if (!first) Emit("\n");
      QString block =
          QStringLiteral("%1: %2\n")
              .arg(VisibleText(file), c->Pass() ? QStringLiteral("pass") : QStringLiteral("FAIL"));
      for (const QString& line : CheckLines(*c)) block += QStringLiteral("  ") + line + QLatin1Char('\n');
      PrintOut(block);
    }
    first = false;
  }
  if (unreadable) return 1;
  return failed ? kFailed : 0;
}

int RunTable(const QStringList& arguments) {
  QCommandLineParser parser;
  SetUp(parser,
        "The filing tabulation of a component (the composite by default), relative to the composite "
        "maximum: a row every --step degrees and one for every local maximum and minimum, each counted "
        "once at the centre of its run of equal values (the later of the two middle degrees for an even "
        "run). A maximum is listed when the field falls at least --min-prominence dB below it on both "
        "sides before rising above it again, a minimum when it rises that far above it on both sides; "
        "rows off the step are flagged as additional azimuths. ERP is computed from the printed field.");
  AddComponentOption(parser, "The component to list: h, v or c (composite); default c.");
  parser.addOption({QStringLiteral("step"), QStringLiteral("Degrees between rows (1 to 90, default 10)."),
                    QStringLiteral("N")});
  parser.addOption({QStringLiteral("min-prominence"),
                    QStringLiteral("dB a maximum or minimum must stand out by to be listed (default 0.5)."),
                    QStringLiteral("DB")});
  parser.addOption({QStringLiteral("erp"),
                    QStringLiteral("The licensed maximum ERP in kW: adds ERP columns, composite, H and V."),
                    QStringLiteral("KW")});
  AddOutputOptions(parser, kTableOutput, OutputFormat::Text, "the table (the default: the standard output)");
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("The pattern file (with -d DIR, any number: one table each)."),
                               QStringLiteral("FILE..."));
  Common common;
  if (auto done = ParseCommon(parser, arguments, kTableUsage, common)) return *done;
  const QString usage = QString::fromUtf8(kTableUsage);
  QString message;
  PatternComponent component = PatternComponent::Composite;
  double step = 10, erp = 0, prominence = 0.5;
  if (!ComponentOption(parser, component, message) ||
      !NumberOption(parser, QStringLiteral("step"), 1, 90, step, message) ||
      !NumberOption(parser, QStringLiteral("min-prominence"), 0, 200, prominence, message) ||
      !NumberOption(parser, QStringLiteral("erp"), 1e-6, 1e6, erp, message))
    return UsageError(message, usage);
  if (step != std::floor(step))
    return UsageError(QStringLiteral("--step takes a whole number of degrees"), usage);
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), usage);
  OutputRules rules;
  rules.command = kTableOutput;
  rules.usual = OutputFormat::Text;
  rules.inputs = files.size();
  rules.required = false;
  OutputRequest request;
  if (auto done = ChooseOutput(parser, rules, usage, request)) return *done;
  const OutputFormat form = request.format;

  // One file's table into `out`; false after its error line.
  auto tableOf = [&](const QString& file, const ReadOptions& read, const QString& out) {
    LoadedPattern p;
    QString reason;
    if (!LoadPatternFile(file, common.ops, p, reason, read)) {
      PrintFileError(file, reason);
      return false;
    }
    PrintReadNotes(file, p);
    const auto composite = CompositeField(p.doc);
    double reference = 0;
    for (double v : composite) reference = std::max(reference, v);
    if (!(reference > 0)) {
      PrintFileError(file, QStringLiteral("no value above 0: the table has no reference"));
      return false;
    }
    const auto field = ComponentField(p.doc, component);
    const std::vector<TableRow> rows = FilingTable(field, ComponentField(p.doc, PatternComponent::Horizontal),
                                                   ComponentField(p.doc, PatternComponent::Vertical),
                                                   static_cast<int>(step), reference, prominence);
    TableText options{parser.isSet(QStringLiteral("erp")), erp};
    const QString text = form == OutputFormat::Lms   ? TableAsLms(rows)
                         : form == OutputFormat::Csv ? TableAsCsv(rows, options)
                                                     : TableAsText(rows, options);
    return WriteOutputFile(out, {file}, text.toUtf8());
  };

  if (!request.ToFolder()) return tableOf(files[0], common.reads.front(), request.file) ? 0 : 1;
  return RunIntoFolder(request, files, [&](qsizetype i, const QString& target) {
    return tableOf(files[i], common.reads[static_cast<std::size_t>(i)], target) ? 0 : 1;
  });
}

int RunCompare(const QStringList& arguments) {
  QCommandLineParser parser;
  SetUp(parser,
        "A measured pattern against the licensed one, with two verdicts: the measured pattern never "
        "above the licensed one, and its RMS at least --min-rms-percent of the licensed RMS. Exit 3 "
        "when either fails.");
  AddComponentOption(parser, "The component to compare: h, v or c (composite); default c.");
  parser.addOption({QStringLiteral("min-rms-percent"),
                    QStringLiteral("The smallest measured RMS, in % of the licensed RMS (default 85)."),
                    QStringLiteral("P")});
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON object.")});
  parser.addPositionalArgument(QStringLiteral("MEASURED"), QStringLiteral("The measured pattern."));
  parser.addPositionalArgument(QStringLiteral("LICENSED"), QStringLiteral("The licensed pattern."));
  Common common;
  if (auto done = ParseCommon(parser, arguments, kCompareUsage, common)) return *done;
  const QString usage = QString::fromUtf8(kCompareUsage);
  QString message;
  PatternComponent component = PatternComponent::Composite;
  double minRms = kMinRmsPercent;
  if (!ComponentOption(parser, component, message) ||
      !NumberOption(parser, QStringLiteral("min-rms-percent"), 0, 1000, minRms, message))
    return UsageError(message, usage);
  const QStringList files = parser.positionalArguments();
  if (files.size() != 2) return UsageError(QStringLiteral("compare takes two pattern files"), usage);

  LoadedPattern measured, licensed;
  QString reason;
  if (!LoadPatternFile(files[0], common.ops, measured, reason, common.reads[0])) {
    PrintFileError(files[0], reason);
    return 1;
  }
  if (!LoadPatternFile(files[1], common.ops, licensed, reason, common.reads[1])) {
    PrintFileError(files[1], reason);
    return 1;
  }
  PrintReadNotes(files[0], measured);
  PrintReadNotes(files[1], licensed);
  const auto measuredField = ComponentField(measured.doc, component);
  const auto licensedField = ComponentField(licensed.doc, component);
  for (const auto& [path, f] : {std::pair{files[0], measuredField}, std::pair{files[1], licensedField}})
    if (!AnalysePattern(f)) {
      PrintFileError(path, AbsentComponentText(component));
      return 1;
    }
  const Comparison c = ComparePatterns(measuredField, licensedField, minRms);
  if (parser.isSet(QStringLiteral("json"))) {
    QJsonObject o = CompareJson(c);
    o.insert(QStringLiteral("measured"), files[0]);
    o.insert(QStringLiteral("licensed"), files[1]);
    o.insert(QStringLiteral("component"), QString::fromUtf8(PatternComponentName(component)));
    Emit(JsonLine(o, true));
  } else {
    QString text = QStringLiteral("Measured: %1\nLicensed: %2\nComponent: %3\n")
                       .arg(VisibleText(files[0]), VisibleText(files[1]),
                            QString::fromUtf8(PatternComponentName(component)));
    for (const QString& line : CompareLines(c)) text += line + QLatin1Char('\n');
    PrintOut(text);
  }
  return c.Pass() ? 0 : kFailed;
}

}  // namespace vantrel::cli
