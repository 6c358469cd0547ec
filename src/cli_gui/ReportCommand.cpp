// `vantrel report [OPS] FILE [--erp KW] [--licensed FILE] -o OUT.pdf|OUT.html`:
// one page an engineer attaches to a filing.
#include <QDate>
#include <QFileInfo>
#include <algorithm>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/DesignFile.h"
#include "cli/EngineeringText.h"
#include "cli/ExposureText.h"
#include "cli/FormatOptions.h"
#include "cli/OutputChoice.h"
#include "core/analysis/Composite.h"
#include "core/model/NumberText.h"
#include "qt/ReportRender.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel report [OPS] FILE [--erp KW] [--licensed FILE] [--paper-size letter|a4]\n"
    "                      [--design DESIGN.json] [--exposure --erp-h KW --height M --frequency MHZ ...]\n"
    "                      [--date TEXT] [--preparer TEXT] [--exhibit TEXT] (-o OUT|- | -d DIR) [--format "
    "pdf|html]\n";

constexpr int kFailed = 3;  // a verdict against the licensed pattern failed: a result, not an error
// At most this many dB between maximum and minimum, a pattern counts as non-directional.
constexpr double kNonDirectionalDb = 2;

std::string S(const QString& s) { return s.toStdString(); }

Badge BadgeOf(bool pass) { return pass ? Badge::Pass : Badge::Fail; }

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
  parser.setApplicationDescription(QStringLiteral(
      "One page for a filing: the composite pattern with its figures, the 47 CFR 73.316(b) limits, the "
      "tabulation of table (with H and V ERP given --erp) and, with --licensed, both verdicts of compare; "
      "exits 3 when one of those fails, as compare does."));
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
  parser.addOption({QStringLiteral("date"), QStringLiteral("The date prepared (default today, YYYY-MM-DD)."),
                    QStringLiteral("TEXT")});
  parser.addOption(
      {QStringLiteral("preparer"), QStringLiteral("Who prepared the exhibit."), QStringLiteral("TEXT")});
  parser.addOption({QStringLiteral("exhibit"),
                    QStringLiteral("The exhibit's name, top right (\"Exhibit 12\")."),
                    QStringLiteral("TEXT")});
  parser.addOption({QStringLiteral("design"), QStringLiteral("Add the design file's elements and feeds."),
                    QStringLiteral("DESIGN.json")});
  parser.addOption(
      {QStringLiteral("exposure"),
       QStringLiteral("Add the RF exposure near the tower (with --erp-h, --height, --frequency).")});
  AddExposureOptions(parser);
  AddOutputOptions(parser, kReportOutput, OutputFormat::Pdf, "the report");
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("The pattern file (with -d DIR, any number: one report each)."),
                               QStringLiteral("FILE..."));
  const QString usage = QString::fromUtf8(kUsage);
  if (auto done = ParseCommandLine(parser, arguments, usage)) return *done;
  std::vector<PatternOp> ops;
  std::vector<ReadOptions> reads;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message) ||
      !CollectReadOptionsPerFile(parser, arguments, reads, message))
    return UsageError(message, usage);
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), usage);
  OutputRules rules;
  rules.command = kReportOutput;
  rules.usual = OutputFormat::Pdf;
  rules.inputs = files.size();
  OutputRequest request;
  if (auto done = ChooseOutput(parser, rules, usage, request)) return *done;
  const bool html = request.format == OutputFormat::Html;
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

  ExposureRequest exposure;
  const bool withExposure = parser.isSet(QStringLiteral("exposure"));
  if (withExposure && !ParseExposureOptions(parser, exposure, message)) return UsageError(message, usage);
  DesignText design;
  if (parser.isSet(QStringLiteral("design"))) {
    QString error;
    if (!ReadDesignText(parser.value(QStringLiteral("design")), design, error)) {
      PrintFileError(parser.value(QStringLiteral("design")), error);
      return 1;
    }
  }
  // One file's report into `out`: the exit code.
  auto reportOf = [&](const QString& file, const ReadOptions& read, const QString& out) -> int {
    LoadedPattern p;
    QString reason;
    if (!LoadPatternFile(file, ops, p, reason, read)) {
      PrintFileError(file, reason);
      return 1;
    }
    PrintReadNotes(file, p);
    const auto composite = CompositeField(p.doc);
    std::optional<PatternAnalysis> compositeFigures = AnalysePattern(composite);
    if (!compositeFigures) {
      PrintFileError(file, QStringLiteral("no pattern to report: every value is 1E-09 or below"));
      return 1;
    }

    ReportContent r;
    const auto& hf = p.doc.HeaderFields;
    const std::string call = TrimBlanks(hf[field::CallSign]), figure = TrimBlanks(hf[field::FigureNumber]);
    std::string station = call;
    if (!figure.empty()) station += (call.empty() ? "Figure " : ", Figure ") + figure;
    r.title = (station.empty() ? S(QFileInfo(file).fileName()) : station) + ": azimuth pattern";
    r.exhibit = S(parser.value(QStringLiteral("exhibit")));
    const std::pair<const char*, int> rows[] = {{"Call sign", field::CallSign},
                                                {"City", field::City},
                                                {"Figure number", field::FigureNumber},
                                                {"Frequency (MHz)", field::Frequency},
                                                {"Antenna type", field::AntennaType},
                                                {"Tower type", field::TowerType},
                                                {"Orientation (°T)", field::Orientation},
                                                {"Mounting", field::Mounting},
                                                {"Pattern date", field::Date}};
    for (const auto& [label, index] : rows) {
      std::string value = TrimBlanks(hf[static_cast<std::size_t>(index)]);
      r.header.emplace_back(label, value.empty() ? "—" : value);
    }
    const auto horizontal = ComponentField(p.doc, PatternComponent::Horizontal);
    const auto vertical = ComponentField(p.doc, PatternComponent::Vertical);
    const bool hasVertical = AnalysePattern(vertical).has_value();
    r.header.emplace_back("Azimuths", "0° = True North, clockwise");
    r.header.emplace_back("Polarisation", hasVertical
                                              ? "circular or elliptical: horizontal and vertical components"
                                              : "horizontal only");
    if (p.source && p.source->gain)
      r.header.emplace_back("Maker's gain", FixedText(*p.source->gain, 2) + " " +
                                                (p.source->gainUnit.empty() ? "dBd" : p.source->gainUnit));
    if (erp) r.header.emplace_back("Licensed ERP", FixedText(*erp, 3) + " kW");
    const QString date = parser.isSet(QStringLiteral("date"))
                             ? parser.value(QStringLiteral("date"))
                             : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    r.header.emplace_back("Date prepared", S(date));
    if (parser.isSet(QStringLiteral("preparer")))
      r.header.emplace_back("Prepared by", S(parser.value(QStringLiteral("preparer"))));

    // The composite first: it is the pattern filed, and the one set against the licensed one.
    PlotTrace compositeTrace = Trace(p, file, PatternComponent::Composite);
    r.traces.push_back(compositeTrace);
    for (PatternComponent c :
         {PatternComponent::Horizontal, PatternComponent::Vertical, PatternComponent::Composite}) {
      std::string name = PatternComponentName(c);
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      r.figures.emplace_back(name, AnalysePattern(ComponentField(p.doc, c)));
    }

    std::optional<DirectionalCheck> check = CheckDirectional(composite);
    const bool nonDirectional =
        compositeFigures->circularityDb && *compositeFigures->circularityDb <= kNonDirectionalDb;
    r.limitsHeading = "Directional limits, 47 CFR 73.316(b), on the composite pattern";
    if (nonDirectional) {
      r.limitsHeading += ": not applying";
      r.checkLines.push_back({"Non-directional: the maximum is " +
                                  FixedText(*compositeFigures->circularityDb, 2) +
                                  " dB above the minimum, at most " + FixedText(kNonDirectionalDb, 0) +
                                  " dB, so the limits for directional antennas do not apply.",
                              Badge::None});
    }
    const QStringList checkLines = CheckLines(*check);
    for (qsizetype i = 0; i < checkLines.size(); ++i) {
      Badge badge = Badge::None;
      if (i == 0) badge = BadgeOf(check->maxToMin.pass);
      if (i == 1) badge = BadgeOf(check->change10.pass);
      if (nonDirectional && badge != Badge::None) badge = Badge::NotApplying;
      r.checkLines.push_back({S(checkLines[i].trimmed()), badge});
    }

    double reference = 0;
    for (double v : composite) reference = std::max(reference, v);
    r.table = FilingTable(composite, horizontal, vertical, 10, reference, 0.5);
    r.erpKw = erp;
    r.tableCaption = "Composite pattern every 10° with every maximum and minimum, relative to its maximum" +
                     std::string(erp ? ", with ERP" : "");

    if (!design.kind.isEmpty()) {
      r.designLines.push_back(
          {S(QStringLiteral("%1 (%2 synthesis): ")
                 .arg(QFileInfo(parser.value(QStringLiteral("design"))).fileName(), design.kind) +
             design.summary.join(QStringLiteral("; ")) + QLatin1Char('.')),
           Badge::None});
      r.designLines.push_back({S(design.rows.join(QStringLiteral("; ")) + QLatin1Char('.')), Badge::None});
    }
    if (withExposure) {
      QString error;
      if (!ComputeExposure(file, read, exposure, error)) {
        PrintFileError(file, error);
        return 1;
      }
      const ExposureResult& x = exposure.result;
      r.exposureLines.push_back({S(ExposureSummary(exposure)) + ".", Badge::None});
      r.exposureLines.push_back({"Maximum " + FixedText(x.maximum.density, 2) + " µW/cm² at " +
                                     FixedText(x.maximum.distance, 1) + " m from the tower base: " +
                                     FixedText(x.percentGeneral, 1) + " % of the general-population limit (" +
                                     FixedText(x.limits.general, 0) + " µW/cm², 47 CFR 1.1310)",
                                 x.Exceeded() ? Badge::Fail : Badge::Pass});
      r.exposureLines.push_back({FixedText(x.percentOccupational, 1) + " % of the occupational limit (" +
                                     FixedText(x.limits.occupational, 0) + " µW/cm²)",
                                 x.percentOccupational > 100 ? Badge::Fail : Badge::Pass});
    }

    QStringList inputs{file};
    if (parser.isSet(QStringLiteral("design"))) inputs << parser.value(QStringLiteral("design"));
    bool compareFailed = false;
    if (parser.isSet(QStringLiteral("licensed"))) {
      const QString licensedPath = parser.value(QStringLiteral("licensed"));
      LoadedPattern licensed;
      if (!LoadPatternFile(licensedPath, ops, licensed, reason, read)) {
        PrintFileError(licensedPath, reason);
        return 1;
      }
      PrintReadNotes(licensedPath, licensed);
      const auto licensedComposite = CompositeField(licensed.doc);
      if (!AnalysePattern(licensedComposite)) {
        PrintFileError(licensedPath, AbsentComponentText(PatternComponent::Composite));
        return 1;
      }
      inputs << licensedPath;
      PlotTrace lt = Trace(licensed, licensedPath, PatternComponent::Composite);
      lt.component = "composite, licensed";
      r.traces.push_back(lt);
      const Comparison c = ComparePatterns(composite, licensedComposite);
      compareFailed = !c.Pass();
      for (int a = 0; a < 360; ++a)
        if (composite[static_cast<std::size_t>(a)] > licensedComposite[static_cast<std::size_t>(a)])
          r.excess.push_back(a);
      r.compareLines.push_back({"Licensed pattern: " + S(QFileInfo(licensedPath).fileName()), Badge::None});
      const QStringList lines = CompareLines(c);
      for (qsizetype i = 0; i < lines.size(); ++i) {
        Badge badge = Badge::None;
        if (i == lines.size() - 2) badge = BadgeOf(c.WithinLicensed());
        if (i == lines.size() - 1) badge = BadgeOf(c.rmsPass);
        std::string text = S(lines[i]);
        if (badge != Badge::None) text = text.substr(0, text.rfind(':'));  // the badge says it
        r.compareLines.push_back({text, badge});
      }
      r.compareLines.push_back({"compare exits " + std::to_string(c.Pass() ? 0 : kFailed), Badge::None});
    }
    // A component the composite equals at every azimuth would hide under it.
    for (PatternComponent c : {PatternComponent::Horizontal, PatternComponent::Vertical}) {
      const auto f = ComponentField(p.doc, c);
      if (!AnalysePattern(f)) continue;
      if (f == compositeTrace.field)
        r.plotNotes.push_back(std::string(c == PatternComponent::Horizontal ? "Horizontal" : "Vertical") +
                              ": equal to the composite at every azimuth, drawn once as it.");
      else
        r.traces.push_back(Trace(p, file, c));
      // The station is in the title; the legend names the file and the component.
      for (PlotTrace& t : r.traces) t.station.clear();
    }
    r.elevation = p.doc.ElevationCuts;
    r.footer = "Pattern file " + S(QFileInfo(file).fileName()) + "  ·  " + paper.name +
               "  ·  relative field on the file's own reference; dB = 20 log10 of the relative field";

    QByteArray bytes;
    if (Status drawn = html ? RenderReportHtml(r, paper, bytes) : RenderReportPdf(r, paper, bytes); !drawn) {
      PrintFileError(out, drawn.error);
      return 1;
    }
    if (!WriteOutputFile(out, inputs, bytes)) return 1;
    return compareFailed ? kFailed : 0;
  };

  if (!request.ToFolder()) return reportOf(files[0], reads.front(), request.file);
  // 1 when any file failed; else 3 when any verdict failed.
  return RunIntoFolder(request, files, [&](qsizetype i, const QString& target) {
    return reportOf(files[i], reads[static_cast<std::size_t>(i)], target);
  });
}

}  // namespace vantrel::cli
