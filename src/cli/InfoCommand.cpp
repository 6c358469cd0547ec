// `vantrel info [OPS] FILE [--json]`: the document after loading and OPS.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "cli/BatchMap.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/InfoAnalysis.h"
#include "cli/InfoJson.h"
#include "core/analysis/AnalysisText.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"
#include "files/FileAccess.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel info [--from FORMAT] [--rotate DEG] [--scale rms|max|together] FILE... [--json]\n"
    "--from, --as, --column and --values apply to the files after them\n";

QString Q(const std::string& s) { return QString::fromStdString(s); }

void StatisticsJson(JsonWriter& w, const PatternStatistics& s) {
  w.StartObject();
  w.Key("maximum");
  w.Number(s.maximum);
  w.Key("maximumAzimuth");
  w.Number(s.maximumAzimuth);
  w.Key("minimum");
  w.Number(s.minimum);
  w.Key("minimumAzimuth");
  w.Number(s.minimumAzimuth);
  w.Key("rms");
  w.Number(s.rms);
  w.EndObject();
}

template <typename Array>
void Numbers(JsonWriter& w, const Array& values) {
  w.StartArray();
  for (int a = 0; a < kAzimuths; ++a) w.Number(values[static_cast<std::size_t>(a)]);
  w.EndArray();
}

template <typename Array>
void Texts(JsonWriter& w, const Array& values) {
  w.StartArray();
  for (int a = 0; a < kAzimuths; ++a) w.String(values[static_cast<std::size_t>(a)]);
  w.EndArray();
}

// The text form gives every figure to three decimals, as the sheet does; --json keeps
// the full precision.
QString Figure(double value) { return Q(FixedText(value, 3)); }

// The maximum and minimum as runs with their centres, as everywhere but the sheet;
// an absent component keeps the plain figures.
QString StatisticsLine(const char* name, const PatternStatistics& s, std::span<const double> field) {
  if (std::optional<PatternAnalysis> a = AnalysePattern(field))
    return QStringLiteral("%1 RMS %2, maximum %3, minimum %4\n")
        .arg(QLatin1String(name), Figure(s.rms), Q(MaximumText(*a)), Q(MinimumText(*a)));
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

// A header text that is a number ("98.1", " 121"), else nothing: a script reads
// the number, the text stays in "header".
std::optional<double> NumberIn(const std::string& text) {
  bool ok = false;
  const double v = Q(text).trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// "y" / "n" as the mounting sketch asks them; anything else is no answer.
void Answer(JsonWriter& w, const std::string& text) {
  const QString t = Q(text).trimmed().toLower();
  if (t == QLatin1String("y"))
    w.Bool(true);
  else if (t == QLatin1String("n"))
    w.Bool(false);
  else
    w.Null();
}

// The header by name, for people and scripts: texts as texts, numbers as numbers,
// the sketch's answers as true or false; keys in sorted order like the rest.
void FieldsJson(JsonWriter& w, const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  auto text = [&](const char* key, int index) {
    w.Key(key);
    w.String(hf[static_cast<std::size_t>(index)]);
  };
  auto number = [&](const char* key, int index) {
    w.Key(key);
    w.Number(NumberIn(hf[static_cast<std::size_t>(index)]));
  };
  w.StartObject();
  text("antennaType", field::AntennaType);
  w.Key("bracketAzimuth");  // the leg that carries the bracket, 0..360
  w.Number(doc.antitext);
  w.Key("bracketFitted");
  Answer(w, hf[field::BracketFitted]);
  text("callSign", field::CallSign);
  text("city", field::City);
  text("comments", field::Comments);
  text("date", field::Date);
  number("faceOrientation", field::FaceOrientation);
  text("figureNumber", field::FigureNumber);
  number("frequencyMHz", field::Frequency);
  w.Key("indexPlate");
  w.Bool(hf[field::IndexPlate] == "1");
  number("legAzimuth", field::LegAzimuth);
  number("legOrientation", field::LegOrientation);
  w.Key("mountKind");
  if (hf[field::MountKind] == "l")
    w.String("leg");
  else if (hf[field::MountKind] == "f")
    w.String("face");
  else
    w.Null();
  text("mounting", field::Mounting);
  number("orientation", field::Orientation);
  w.Key("rotated");
  w.Bool(doc.Text3);
  w.Key("rotation");  // degrees clockwise since the file was read
  w.Number(doc.Textaz.value_or(0));
  w.Key("sketchApplies");
  Answer(w, hf[field::SketchApplies]);
  text("towerType", field::TowerType);
  w.EndObject();
}

enum class Layout { Single, JsonLines, Blocks };

QByteArray DescribeJson(LoadedPattern& p, const QString& file, Layout layout) {
  JsonWriter w(layout == Layout::Single);
  InfoJson(w, p, file);
  QByteArray out = w.Take();
  if (layout != Layout::Single) out += '\n';
  return out;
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
  out += StatisticsLine("Horizontal", h, p.doc.HorizontalField);
  out += StatisticsLine("Vertical  ", v, p.doc.VerticalField);
  out += QStringLiteral("Plot scale: %1\n").arg(Figure(ComputePlotScale(h, v)));
  out += AnalysisTable(p.doc);
  out += T(BuildCommentsText(p.doc)) + QLatin1Char('\n');
  return out;
}

}  // namespace

void InfoJson(JsonWriter& w, LoadedPattern& p, const QString& file) {
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  w.StartObject();
  w.Key("Text3");
  w.String(p.doc.Text3 ? "1" : "0");
  w.Key("Textaz");
  w.String(OptionalNumberText(p.doc.Textaz));
  w.Key("analysis");
  AnalysisJson(w, p.doc);
  w.Key("antitext");
  w.String(OptionalNumberText(p.doc.antitext));
  w.Key("comments");
  w.String(BuildCommentsText(p.doc));
  if (!p.doc.ElevationCuts.empty()) {
    w.Key("elevation");
    ElevationJson(w, p.doc);
  }
  w.Key("fields");
  FieldsJson(w, p.doc);
  w.Key("file");
  w.String(file.toStdString());
  w.Key("header");
  w.StartArray();
  for (const auto& f : p.doc.HeaderFields) w.String(f);
  w.EndArray();
  w.Key("horizontal");
  Numbers(w, p.doc.HorizontalField);
  w.Key("horizontalDb");
  Texts(w, p.doc.HorizontalDb);
  w.Key("kind");
  w.String(FormatTitle(p.format));
  w.Key("notes");
  w.StartArray();
  for (const std::string& n : p.notes) w.String(n);
  w.EndArray();
  w.Key("plotScale");
  w.Number(ComputePlotScale(h, v));
  w.Key("statistics");
  w.StartObject();
  w.Key("horizontal");
  StatisticsJson(w, h);
  w.Key("vertical");
  StatisticsJson(w, v);
  w.EndObject();
  w.Key("vertical");
  Numbers(w, p.doc.VerticalField);
  w.Key("verticalDb");
  Texts(w, p.doc.VerticalDb);
  w.EndObject();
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
  // Const: the threads index it, and indexing a shared list that is not const
  // would copy it on each of them at once.
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  std::vector<PatternOp> ops;
  QString message;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, kUsage);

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
    QString damageNote;  // what the reading passed over, for stderr
  };
  constexpr qsizetype kChunk = 128;
  bool failed = false, first = true;
  for (qsizetype start = 0; start < files.size(); start += kChunk) {
    const auto count = static_cast<std::size_t>(std::min(kChunk, files.size() - start));
    std::vector<Described> chunk(count);
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    auto describe = [&](std::size_t i) {
      const qsizetype index = start + static_cast<qsizetype>(i);
      const QString& file = files[index];
      LoadedPattern p;
      Described& d = chunk[i];
      d.ok = LoadPatternFile(file, ops, p, d.reason, reads[static_cast<std::size_t>(index)],
                             json ? DbTexts::Build : DbTexts::Skip);
      // JSON is UTF-8 throughout, its "file" included.
      if (d.ok) d.bytes = json ? DescribeJson(p, file, layout) : NativePath(DescribeText(p, file));
      d.damageNote = QString::fromStdString(p.outcome.damageNote);
    };
    BlockingMap(WorkerThreads(), indices, describe);  // one file takes no other thread
    for (std::size_t i = 0; i < count; ++i) {
      if (!chunk[i].ok) {
        std::fflush(stdout);
        PrintFileError(files[start + static_cast<qsizetype>(i)], chunk[i].reason);
        failed = true;
        continue;
      }
      // A damaged file is described as read, and the user told what was passed over.
      if (!chunk[i].damageNote.isEmpty() && !Quiet()) {
        std::fflush(stdout);
        PrintFileError(files[start + static_cast<qsizetype>(i)], chunk[i].damageNote);
      }
      if (layout == Layout::Blocks && !first) WriteOut("\n");
      first = false;
      WriteOut(chunk[i].bytes);
    }
  }
  return failed ? 1 : 0;
}

}  // namespace vantrel::cli
