// `vantrel info [OPS] FILE [--json]`: the document after loading and OPS.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/InfoAnalysis.h"
#include "cli/FormatOptions.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel info [--from FORMAT] [--rotate DEG] [--scale rms|max] FILE [--json]\n";

QString Q(const std::string& s) { return QString::fromStdString(s); }

QJsonObject StatisticsJson(const PatternStatistics& s) {
  return QJsonObject{{"rms", s.rms},
                     {"maximum", s.maximum},
                     {"maximumAzimuth", s.maximumAzimuth},
                     {"minimum", s.minimum},
                     {"minimumAzimuth", s.minimumAzimuth}};
}

template <typename Array>
QJsonArray Numbers(const Array& values) {
  QJsonArray out;
  for (int a = 0; a < kAzimuths; ++a) out.append(values[static_cast<std::size_t>(a)]);
  return out;
}

template <typename Array>
QJsonArray Texts(const Array& values) {
  QJsonArray out;
  for (int a = 0; a < kAzimuths; ++a) out.append(Q(values[static_cast<std::size_t>(a)]));
  return out;
}

QString StatisticsLine(const char* name, const PatternStatistics& s) {
  return QStringLiteral("%1 RMS %2, maximum %3 at %4°, minimum %5 at %6°\n")
      .arg(QLatin1String(name), Q(FixedText(s.rms, 3)), Q(NumberText(s.maximum)))
      .arg(s.maximumAzimuth)
      .arg(Q(NumberText(s.minimum)))
      .arg(s.minimumAzimuth);
}

}  // namespace

int RunInfo(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Describe a pattern file after loading it."));
  parser.addHelpOption();
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON object.")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A pattern file."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;
  QStringList files = parser.positionalArguments();
  if (files.size() != 1)
    return UsageError(files.isEmpty() ? QStringLiteral("no pattern file given")
                                      : QStringLiteral("info takes one pattern file"),
                      kUsage);
  std::vector<PatternOp> ops;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  ReadOptions read;
  if (!CollectReadOptions(parser, read, message)) return UsageError(message, kUsage);

  LoadedPattern p;
  QString reason;
  if (!LoadPatternFile(files[0], ops, p, reason, read)) {
    PrintFileError(files[0], reason);
    return 1;
  }
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  double plotScale = ComputePlotScale(h, v);
  std::string comments = BuildCommentsText(p.doc);
  QString kind = QString::fromUtf8(FormatTitle(p.format).data(), static_cast<qsizetype>(FormatTitle(p.format).size()));
  QJsonArray notes;
  for (const std::string& n : p.notes) notes.append(Q(n));

  if (parser.isSet(QStringLiteral("json"))) {
    QJsonObject o;
    o["kind"] = kind;
    o["notes"] = notes;
    QJsonArray header;
    for (const auto& f : p.doc.HeaderFields) header.append(Q(f));
    o["header"] = header;
    o["antitext"] = Q(OptionalNumberText(p.doc.antitext));
    o["Textaz"] = Q(OptionalNumberText(p.doc.Textaz));
    o["Text3"] = p.doc.Text3 ? QStringLiteral("1") : QStringLiteral("0");
    o["horizontal"] = Numbers(p.doc.HorizontalField);
    o["vertical"] = Numbers(p.doc.VerticalField);
    o["horizontalDb"] = Texts(p.doc.HorizontalDb);
    o["verticalDb"] = Texts(p.doc.VerticalDb);
    o["statistics"] = QJsonObject{{"horizontal", StatisticsJson(h)}, {"vertical", StatisticsJson(v)}};
    o["plotScale"] = plotScale;
    o["comments"] = Q(comments);
    o["analysis"] = AnalysisJson(p.doc);
    PrintOut(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
    return 0;
  }

  static const char* const kLabels[] = {"City", "Call sign", "Figure number", "Frequency (MHz)",
                                        "Antenna type", "Tower type", "Orientation (°T)", "Date",
                                        "Mounting"};
  // Texts from the file (and its name) reach a terminal: control characters in them
  // are shown as escapes, never sent as they are.
  auto T = [](const std::string& s) { return VisibleText(Q(s)); };
  QString out = QStringLiteral("%1 pattern: %2\n").arg(kind, VisibleText(files[0]));
  for (const std::string& n : p.notes) out += QStringLiteral("  Note: %1\n").arg(T(n));
  for (int i = 0; i < 9; ++i)
    out += QStringLiteral("  %1: %2\n").arg(QString::fromUtf8(kLabels[i]), T(p.doc.HeaderFields[static_cast<std::size_t>(i)]));
  const auto& hf = p.doc.HeaderFields;
  out += QStringLiteral("  Mounting sketch: %1  bracket fitted: %2  mount: %3  bracket azimuth: %4\n")
             .arg(T(hf[field::SketchApplies]), T(hf[field::BracketFitted]), T(hf[field::MountKind]),
                  T(OptionalNumberText(p.doc.antitext)));
  out += QStringLiteral("  Rotation since load: %1°\n").arg(T(NumberText(p.doc.Textaz.value_or(0))));
  out += StatisticsLine("Horizontal", h);
  out += StatisticsLine("Vertical  ", v);
  out += QStringLiteral("Plot scale: %1\n").arg(Q(NumberText(plotScale)));
  out += AnalysisTable(p.doc);
  out += T(comments) + QLatin1Char('\n');
  PrintOut(out);
  return 0;
}

}  // namespace vantrel::cli
