// `vantrel info [OPS] FILE [--json]`: the document after loading and OPS.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

#include "cli/BatchMap.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/InfoAnalysis.h"
#include "cli/InfoJson.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"
#include "qt/FileAccess.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel info [--from FORMAT] [--rotate DEG] [--scale rms|max] FILE... [--json]\n";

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

// The text form gives every figure to three decimals, as the sheet does; --json keeps
// the full precision.
QString Figure(double value) { return Q(FixedText(value, 3)); }

QString StatisticsLine(const char* name, const PatternStatistics& s) {
  return QStringLiteral("%1 RMS %2, maximum %3 at %4°, minimum %5 at %6°\n")
      .arg(QLatin1String(name), Figure(s.rms), Figure(s.maximum))
      .arg(s.maximumAzimuth)
      .arg(Figure(s.minimum))
      .arg(s.minimumAzimuth);
}

QString Kind(const LoadedPattern& p) {
  std::string_view title = FormatTitle(p.format);
  return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

enum class Layout { Single, JsonLines, Blocks };

QByteArray DescribeJson(LoadedPattern& p, Layout layout) {
  const QJsonDocument json(InfoJson(p));
  if (layout == Layout::Single) return json.toJson(QJsonDocument::Indented);
  return json.toJson(QJsonDocument::Compact) + '\n';
}

QString DescribeText(LoadedPattern& p, const QString& file) {
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  static const char* const kLabels[] = {"City",         "Call sign",  "Figure number",    "Frequency (MHz)",
                                        "Antenna type", "Tower type", "Orientation (°T)", "Date",
                                        "Mounting"};
  // Texts from the file (and its name) reach a terminal: control characters in them
  // are shown as escapes, never sent as they are.
  auto T = [](const std::string& s) { return VisibleText(Q(s)); };
  QString out = QStringLiteral("%1 pattern: %2\n").arg(Kind(p), VisibleText(file));
  for (const std::string& n : p.notes) out += QStringLiteral("  Note: %1\n").arg(T(n));
  for (int i = 0; i < 9; ++i)
    out += QStringLiteral("  %1: %2\n")
               .arg(QString::fromUtf8(kLabels[i]), T(p.doc.HeaderFields[static_cast<std::size_t>(i)]));
  const auto& hf = p.doc.HeaderFields;
  out += QStringLiteral("  Mounting sketch: %1  bracket fitted: %2  mount: %3  bracket azimuth: %4\n")
             .arg(T(hf[field::SketchApplies]), T(hf[field::BracketFitted]), T(hf[field::MountKind]),
                  T(OptionalNumberText(p.doc.antitext)));
  out += QStringLiteral("  Rotation since load: %1°\n").arg(T(NumberText(p.doc.Textaz.value_or(0))));
  out += StatisticsLine("Horizontal", h);
  out += StatisticsLine("Vertical  ", v);
  out += QStringLiteral("Plot scale: %1\n").arg(Figure(ComputePlotScale(h, v)));
  out += AnalysisTable(p.doc);
  out += T(BuildCommentsText(p.doc)) + QLatin1Char('\n');
  return out;
}

}  // namespace

QJsonObject InfoJson(LoadedPattern& p) {
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  QJsonArray notes;
  for (const std::string& n : p.notes) notes.append(Q(n));
  QJsonObject o;
  o["kind"] = Kind(p);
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
  o["plotScale"] = ComputePlotScale(h, v);
  o["comments"] = Q(BuildCommentsText(p.doc));
  o["analysis"] = AnalysisJson(p.doc);
  if (!p.doc.ElevationCuts.empty()) o["elevation"] = ElevationJson(p.doc);
  return o;
}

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
  QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  std::vector<PatternOp> ops;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  ReadOptions read;
  if (!CollectReadOptions(parser, read, message)) return UsageError(message, kUsage);

  // One file: one indented JSON object. Many: one compact object per line (JSON
  // Lines) in input order, or the text blocks separated by an empty line. A file
  // that cannot be read gives its error line and the rest go on.
  const bool json = parser.isSet(QStringLiteral("json"));
  const Layout layout = files.size() == 1 ? Layout::Single : json ? Layout::JsonLines : Layout::Blocks;
  // Files are read and described on a few threads, a chunk at a time, and printed
  // in input order.
  struct Described {
    bool ok = false;
    QByteArray bytes;  // the JSON, or the text block in the file name's own bytes
    QString reason;
  };
  constexpr qsizetype kChunk = 128;
  QThreadPool pool;
  pool.setMaxThreadCount(static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8)));
  bool failed = false, first = true;
  for (qsizetype start = 0; start < files.size(); start += kChunk) {
    const auto count = static_cast<std::size_t>(std::min(kChunk, files.size() - start));
    std::vector<Described> chunk(count);
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    auto describe = [&](std::size_t i) {
      const QString& file = files[start + static_cast<qsizetype>(i)];
      LoadedPattern p;
      Described& d = chunk[i];
      d.ok = LoadPatternFile(file, ops, p, d.reason, read);
      // JSON holds no file names, so its UTF-8 goes out as it is.
      if (d.ok) d.bytes = json ? DescribeJson(p, layout) : NativePath(DescribeText(p, file));
    };
    // One file needs no threads.
    if (count == 1)
      describe(0);
    else
      BlockingMap(pool, indices, describe);
    for (std::size_t i = 0; i < count; ++i) {
      if (!chunk[i].ok) {
        std::fflush(stdout);
        PrintFileError(files[start + static_cast<qsizetype>(i)], chunk[i].reason);
        failed = true;
        continue;
      }
      if (layout == Layout::Blocks && !first) std::fputc('\n', stdout);
      first = false;
      std::fwrite(chunk[i].bytes.constData(), 1, static_cast<std::size_t>(chunk[i].bytes.size()), stdout);
    }
  }
  return failed ? 1 : 0;
}

}  // namespace vantrel::cli
