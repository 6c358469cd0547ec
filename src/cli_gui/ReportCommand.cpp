// `vantrel report [OPS] FILE [--erp KW] [--licensed FILE] -o OUT.pdf|OUT.html`:
// one page an engineer attaches to a filing.
#include <QFileInfo>
#include <algorithm>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/EngineeringText.h"
#include "cli/FormatOptions.h"
#include "core/analysis/Composite.h"
#include "core/model/NumberText.h"
#include "qt/ReportRender.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel report [OPS] FILE [--erp KW] [--licensed FILE] [--paper-size letter|a4] "
    "-o OUT.pdf|OUT.html\n";

std::string S(const QString& s) { return s.toStdString(); }

PlotTrace Trace(const LoadedPattern& p, const QString& path, PatternComponent c) {
  PlotTrace t;
  t.field = ComponentField(p.doc, c);
  t.fileName = S(QFileInfo(path).fileName());
  t.station = TrimBlanks(TrimBlanks(p.doc.HeaderFields[field::CallSign]) + " " +
                         TrimBlanks(p.doc.HeaderFields[field::FigureNumber]));
  t.component = PatternComponentName(c);
  return t;
}

}  // namespace

int RunReport(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("One page for a filing: pattern, figures, limits, table."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption(
      {QStringLiteral("erp"), QStringLiteral("The licensed maximum ERP in kW."), QStringLiteral("KW")});
  parser.addOption({QStringLiteral("licensed"),
                    QStringLiteral("The licensed pattern to compare the file with."),
                    QStringLiteral("FILE")});
  parser.addOption(
      {QStringLiteral("paper-size"), QStringLiteral("letter (default) or a4."), QStringLiteral("SIZE")});
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("The .pdf or .html to write."),
                    QStringLiteral("OUT")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The pattern file."));
  const QString usage = QString::fromUtf8(kUsage);
  if (auto done = ParseCommandLine(parser, arguments, usage)) return *done;
  std::vector<PatternOp> ops;
  ReadOptions read;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message) || !CollectReadOptions(parser, read, message))
    return UsageError(message, usage);
  const QStringList files = parser.positionalArguments();
  if (files.size() != 1) return UsageError(QStringLiteral("report takes one pattern file"), usage);
  const QString out = parser.value(QStringLiteral("output"));
  const bool html = out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                    out.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
  if (out.isEmpty() || (!html && !out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)))
    return UsageError(QStringLiteral("the output must end in .pdf or .html (-o OUT)"), usage);
  ReportPaper paper = LetterPaper();
  const QString size = parser.value(QStringLiteral("paper-size")).toLower();
  if (size == QLatin1String("a4"))
    paper = A4Paper();
  else if (!size.isEmpty() && size != QLatin1String("letter"))
    return UsageError(QStringLiteral("--paper-size takes letter or a4, not '%1'").arg(size), usage);
  std::optional<double> erp;
  if (parser.isSet(QStringLiteral("erp"))) {
    bool ok = false;
    const double v = parser.value(QStringLiteral("erp")).toDouble(&ok);
    if (!ok || !(v > 0) || v > 1e6)
      return UsageError(QStringLiteral("--erp takes a power in kW above 0"), usage);
    erp = v;
  }

  LoadedPattern p;
  QString reason;
  if (!LoadPatternFile(files[0], ops, p, reason, read)) {
    PrintFileError(files[0], reason);
    return 1;
  }
  const auto composite = CompositeField(p.doc);
  std::optional<PatternAnalysis> compositeFigures = AnalysePattern(composite);
  if (!compositeFigures) {
    PrintFileError(files[0], QStringLiteral("no pattern to report: every value is 1E-09 or below"));
    return 1;
  }

  ReportContent r;
  const auto& hf = p.doc.HeaderFields;
  const std::string station =
      TrimBlanks(TrimBlanks(hf[field::CallSign]) + " " + TrimBlanks(hf[field::FigureNumber]));
  r.title = (station.empty() ? S(QFileInfo(files[0]).fileName()) : station) + ": azimuth pattern report";
  const std::pair<const char*, int> rows[] = {{"Call sign", field::CallSign},
                                              {"City", field::City},
                                              {"Figure number", field::FigureNumber},
                                              {"Frequency (MHz)", field::Frequency},
                                              {"Antenna type", field::AntennaType},
                                              {"Tower type", field::TowerType},
                                              {"Orientation (°T)", field::Orientation},
                                              {"Mounting", field::Mounting},
                                              {"Date", field::Date}};
  for (const auto& [label, index] : rows) {
    std::string value = TrimBlanks(hf[static_cast<std::size_t>(index)]);
    r.header.emplace_back(label, value.empty() ? "—" : value);
  }
  if (erp) r.header.emplace_back("Licensed ERP", FixedText(*erp, 3) + " kW");

  for (PatternComponent c :
       {PatternComponent::Horizontal, PatternComponent::Vertical, PatternComponent::Composite}) {
    std::string name = PatternComponentName(c);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    std::optional<PatternAnalysis> a = AnalysePattern(ComponentField(p.doc, c));
    if (a) r.traces.push_back(Trace(p, files[0], c));
    r.figures.emplace_back(name, a);
  }
  const std::optional<DirectionalCheck> check = CheckDirectional(composite);
  for (const QString& line : CheckLines(*check)) r.checkLines.push_back(S(line.trimmed()));
  r.checkPassed = check->Pass();

  double reference = 0;
  for (double v : composite) reference = std::max(reference, v);
  r.table = FilingTable(composite, ComponentField(p.doc, PatternComponent::Horizontal),
                        ComponentField(p.doc, PatternComponent::Vertical), 10, reference, 0.5);
  r.erpKw = erp;
  r.tableCaption = "Composite pattern every 10° with every maximum and minimum, relative to its maximum" +
                   std::string(erp ? ", with ERP" : "");

  QStringList inputs{files[0]};
  if (parser.isSet(QStringLiteral("licensed"))) {
    const QString licensedPath = parser.value(QStringLiteral("licensed"));
    LoadedPattern licensed;
    if (!LoadPatternFile(licensedPath, ops, licensed, reason, read)) {
      PrintFileError(licensedPath, reason);
      return 1;
    }
    inputs << licensedPath;
    const Comparison c = ComparePatterns(p.doc.HorizontalField, licensed.doc.HorizontalField);
    r.compareLines.push_back("Licensed pattern: " + S(QFileInfo(licensedPath).fileName()) + " (horizontal)");
    for (const QString& line : CompareLines(c)) r.compareLines.push_back(S(line));
  }
  r.footer = "Pattern file " + S(QFileInfo(files[0]).fileName()) + "  ·  " + paper.name +
             "  ·  relative field on the file's own reference; dB = 20 log10 of the relative field";

  QByteArray bytes;
  if (Status drawn = html ? RenderReportHtml(r, paper, bytes) : RenderReportPdf(r, paper, bytes); !drawn) {
    PrintFileError(out, drawn.error);
    return 1;
  }
  return WriteOutputFile(out, inputs, bytes) ? 0 : 1;
}

}  // namespace vantrel::cli
