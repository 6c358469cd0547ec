// `vantrel plot [OPS] FILE[:h|:v]... -o OUT [--db [--range DB]] [--title TEXT] [--size PX]`:
// components of any number of patterns overlaid on one polar plot.
#include "cli/PlotCommand.h"

#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <utility>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "cli/OutputChoice.h"
#include "core/analysis/Composite.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/design/Pattern3d.h"
#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"
#include "files/FileAccess.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel plot [--rotate DEG] [--scale rms|max|together] [READING] FILE[:h|:v|:c]... -o OUT [--db "
    "[--range DB]]\n"
    "                    [--component h|v|c]\n"
    "                    [--title TEXT] [--size PX] [--compare]\n"
    "                    [--format png|svg|pdf|html]\n"
    "       vantrel plot FILE:e[@AZ]... -o OUT [--elevation-range FROM:TO] [--db [--range DB]] ...\n"
    "       vantrel plot FILE:3d -o OUT [--method product|cross] [--grid DEG] [--elevation-range FROM:TO] "
    "[--db [--range DB]] ...\n"
    "READING: --from F, --as h|v, --column N, --values KIND; each applies to the files after it\n"
    "       vantrel plot [OPS] FILE... -d DIR [--format F] ...   one plot per file\n"
    "OUT ends in .png, .svg, .pdf or .html (else --format F, default png), or is - (the standard output)\n"
    "(.png, .svg or .pdf for elevation cuts)\n";

constexpr double kMinRangeDb = 5;
constexpr double kMaxRangeDb = 200;

struct PlotInput {
  QString path;
  PatternComponent component = PatternComponent::Horizontal;
  bool elevation = false;
  std::optional<double> azimuth;  // FILE:e@AZ
  bool map3d = false;             // FILE:3d
};

// "FILE:h" / "FILE:v" / "FILE:c" choose the component; a bare FILE is the horizontal one.
// "FILE:e" is the file's elevation cut, "FILE:e@AZ" its slice at azimuth AZ.
// "FILE:3d" is the pattern in 3D built from the file's two cuts.
PlotInput SplitComponent(const QString& argument, PatternComponent bare = PatternComponent::Horizontal) {
  if (argument.size() > 3 && argument.endsWith(QLatin1String(":3d"), Qt::CaseInsensitive))
    return {argument.chopped(3), PatternComponent::Horizontal, false, {}, true};
  if (argument.size() > 2 && argument[argument.size() - 2] == QLatin1Char(':')) {
    if (auto c = PatternComponentFromText(argument.right(1).toLower().toStdString()))
      return {argument.chopped(2), *c, false, {}};
    if (argument.endsWith(QLatin1String(":e"), Qt::CaseInsensitive))
      return {argument.chopped(2), PatternComponent::Horizontal, true, {}};
  }
  qsizetype at = argument.lastIndexOf(QLatin1String(":e@"), -1, Qt::CaseInsensitive);
  if (at > 0) {
    bool ok = false;
    double azimuth = argument.mid(at + 3).toDouble(&ok);
    if (ok && std::isfinite(azimuth)) return {argument.left(at), PatternComponent::Horizontal, true, azimuth};
  }
  return {argument, bare, false, {}};
}

// The word after the last ':' when it can only be a mistyped component: no
// component is read from it, the argument names nothing, and what stands before
// the ':' does ("a.fig:x", not "C:\\patterns\\a.fig" or a missing file).
std::optional<QString> UnknownComponent(const QString& argument) {
  if (SplitComponent(argument).path != argument) return std::nullopt;
  const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return std::nullopt;
  const QString word = argument.mid(colon + 1);
  if (word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\'))) return std::nullopt;
  if (TypeOfPath(argument) != PathType::Missing || TypeOfPath(argument.left(colon)) == PathType::Missing)
    return std::nullopt;
  return word;
}

// "FROM:TO" in degrees below the horizon, -180 <= FROM < TO <= 180.
bool ReadElevationRange(const QString& text, PlotOptions& options, QString& message) {
  QStringList parts = text.split(QLatin1Char(':'));
  bool ok1 = false, ok2 = false;
  double from = parts.size() == 2 ? parts[0].trimmed().toDouble(&ok1) : 0;
  double to = parts.size() == 2 ? parts[1].trimmed().toDouble(&ok2) : 0;
  if (!ok1 || !ok2 || !std::isfinite(from) || !std::isfinite(to) || from < -180 || to > 180 || from >= to) {
    message = QStringLiteral(
                  "--elevation-range takes FROM:TO in degrees below the horizon, -180 <= FROM < TO <= 180, "
                  "not '%1'")
                  .arg(text);
    return false;
  }
  options.elevationFrom = from;
  options.elevationTo = to;
  return true;
}

// The cut a FILE:e input draws: the slice at the azimuth asked for, else the one
// nearest azimuth 0, as the whole plane the file gives.
bool ElevationTrace(const LoadedPattern& p, const PlotInput& input, PlotTrace& trace, QString& reason) {
  const std::vector<ElevationCut>& cuts = p.doc.ElevationCuts;
  if (cuts.empty()) {
    reason = QStringLiteral("no elevation cut in the file (FILE:e needs one)");
    return false;
  }
  // The cuts are not empty, so there is a main one.
  std::size_t index = MainElevationCut(cuts, ElevationPolarisation::Unknown).value_or(0);
  if (input.azimuth) {
    bool found = false;
    QStringList have;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      if (!cuts[i].azimuth) continue;
      if (!found && std::fabs(std::remainder(*cuts[i].azimuth - *input.azimuth, 360.0)) < 1e-6) {
        index = i;
        found = true;
      }
      have << QString::fromStdString(NumberText(*cuts[i].azimuth));
    }
    if (!found) {
      reason = have.isEmpty() ? QStringLiteral("its elevation cut is not taken at an azimuth; use FILE:e")
                              : QStringLiteral("no elevation slice at azimuth %1 (slices at %2)")
                                    .arg(QString::fromStdString(NumberText(*input.azimuth)),
                                         have.join(QStringLiteral(", ")));
      return false;
    }
  }
  trace.elevation = WholePlane(cuts, index);
  return true;
}

// The 3D field on the plot's grid over the depressions drawn.
bool MapTrace(const LoadedPattern& p, double grid, Method3d method, const PlotOptions& options,
              PlotTrace& trace, QString& reason) {
  std::string error;
  std::optional<Cuts3d> cuts = CutsOf(p.doc, error);
  if (!cuts) {
    reason = QString::fromStdString(error) + QStringLiteral(" (FILE:3d needs both)");
    return false;
  }
  FieldMap m;
  m.grid = grid;
  m.azimuths = static_cast<std::size_t>(std::ceil(360 / grid - 1e-9));
  const double first = std::ceil(options.elevationFrom / grid - 1e-9);
  const double last = std::floor(options.elevationTo / grid + 1e-9);
  m.depressionFrom = first * grid;
  m.depressions = static_cast<std::size_t>(last - first) + 1;
  m.field.resize(m.azimuths * m.depressions);
  for (std::size_t row = 0; row < m.depressions; ++row) {
    const double d = m.depressionFrom + static_cast<double>(row) * grid;
    for (std::size_t c = 0; c < m.azimuths; ++c)
      m.field[row * m.azimuths + c] = Field3d(*cuts, static_cast<double>(c) * grid, d, method);
  }
  m.cutAzimuth = cuts->elevation.azimuth.value_or(0);
  if (std::optional<ElevationFigures> f = AnalyseElevation(cuts->elevation)) m.cutDepression = f->beamTilt;
  m.method = method == Method3d::Product ? "product of the two cuts" : "cross-weighted cuts";
  trace.map = std::move(m);
  return true;
}

PlotFormat ToPlotFormat(OutputFormat format) {
  switch (format) {
    case OutputFormat::Svg: return PlotFormat::Svg;
    case OutputFormat::Pdf: return PlotFormat::Pdf;
    case OutputFormat::Html: return PlotFormat::Html;
    default: return PlotFormat::Png;
  }
}

PlotTrace TraceOf(const LoadedPattern& p, const PlotInput& input) {
  PlotTrace t;
  t.field = ComponentField(p.doc, input.component);
  t.fileName = QFileInfo(input.path).fileName().toStdString();
  t.station = TrimBlanks(TrimBlanks(p.doc.HeaderFields[field::CallSign]) + " " +
                         TrimBlanks(p.doc.HeaderFields[field::FigureNumber]));
  t.component = PatternComponentName(input.component);
  return t;
}

// Measures nothing: notes that a text needed a measurer other than the face's table.
class NoOtherMeasurer : public TextMeasurer {
 public:
  Twips Width(const FontSpec&, std::string_view) override { return Asked(); }
  Twips Height(const FontSpec&) override { return Asked(); }
  Twips Ascent(const FontSpec&) override { return Asked(); }
  bool WasAsked() const { return asked_; }

 private:
  Twips Asked() {
    asked_ = true;
    return 0;
  }
  bool asked_ = false;
};

// The lines the reading of the inputs says, held back while the run may still go
// on to the gui module, which reads them again and says them itself.
class ReadLines {
 public:
  explicit ReadLines(bool hold) : hold_(hold) {}
  void FileError(const QString& path, const QString& reason) {
    if (hold_)
      lines_.emplace_back(path, reason);
    else
      PrintFileError(path, reason);
  }
  void Notes(const QString& path, const LoadedPattern& p) {
    if (!hold_) return PrintReadNotes(path, p);
    // As PrintReadNotes says them.
    if (Quiet()) return;
    if (!p.outcome.damageNote.empty())
      lines_.emplace_back(path, QString::fromStdString(p.outcome.damageNote));
    for (const std::string& n : p.notes)
      lines_.emplace_back(path, QStringLiteral("note: ") + QString::fromStdString(n));
  }
  // Says what was held, and from now on says each line as it comes.
  void Release() {
    for (const auto& [path, text] : lines_) {
      std::fflush(stdout);
      PrintFileError(path, text);
    }
    lines_.clear();
    hold_ = false;
  }

 private:
  bool hold_;
  std::vector<std::pair<QString, QString>> lines_;
};

}  // namespace

int RunPlot(const QStringList& arguments) { return RunPlotWith(arguments, nullptr); }

int RunPlotWith(const QStringList& arguments, PlotRenderer render) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Overlay pattern components on one polar plot."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  AddOutputOptions(parser, kPlotOutput, OutputFormat::Png, "the plot");
  parser.addOption(
      {QStringLiteral("db"), QStringLiteral("Plot in dB: 0 dB at the edge, -range at the centre.")});
  parser.addOption({QStringLiteral("range"),
                    QStringLiteral("dB at the centre below the edge (5 to 200, default 40)."),
                    QStringLiteral("DB")});
  parser.addOption(
      {QStringLiteral("title"), QStringLiteral("The title above the plot."), QStringLiteral("TEXT")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("Width in pixels (200 to 8000, default 800)."),
                    QStringLiteral("PX")});
  parser.addOption(
      {QStringLiteral("compare"),
       QStringLiteral("With two patterns, measured then licensed: mark where the first exceeds the "
                      "second.")});
  parser.addPositionalArgument(
      QStringLiteral("FILE[:h|:v|:c|:e[@AZ]|:3d]"),
      QStringLiteral(
          "Pattern files; :v plots the vertical component, :c the composite (the larger of the "
          "two at each azimuth), :h or nothing the horizontal one. --from, --as, --column and "
          "--values apply to the files after them: plot a.fig --from edx b.pat c.pat. :e draws the "
          "elevation cut (:e@AZ the slice at azimuth AZ), :3d the pattern in 3D from its two cuts."),
      QStringLiteral("FILE[:h|:v|:c|:e[@AZ]|:3d]..."));
  parser.addOption({QStringLiteral("component"),
                    QStringLiteral("The component of every FILE without its own :h, :v or :c (h, v or c; "
                                   "default h)."),
                    QStringLiteral("h|v|c")});
  parser.addOption({QStringLiteral("method"),
                    QStringLiteral("FILE:3d: product of the two cuts (default) or cross (cross-weighted)."),
                    QStringLiteral("M")});
  parser.addOption({QStringLiteral("grid"),
                    QStringLiteral("FILE:3d: degrees between samples (0.1 to 10, default 1)."),
                    QStringLiteral("DEG")});
  parser.addOption({QStringLiteral("elevation-range"),
                    QStringLiteral("Elevation cuts: the depression angles across, FROM:TO degrees below the "
                                   "horizon (default -10:90)."),
                    QStringLiteral("FROM:TO")});
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  OutputRules rules;
  rules.command = kPlotOutput;
  rules.inputs = files.size();
  rules.oneOutputForAll = true;  // every file on one plot; -d DIR gives one plot each
  OutputRequest request;
  if (auto done = ChooseOutput(parser, rules, kUsage, request)) return *done;
  std::optional<PlotFormat> format = ToPlotFormat(request.format);
  const QString out = request.file;
  if (request.ToFolder() && parser.isSet(QStringLiteral("compare")))
    return UsageError(QStringLiteral("--compare sets two patterns on one plot: give -o OUT, not -d DIR"),
                      kUsage);

  PlotOptions options;
  options.db = parser.isSet(QStringLiteral("db"));
  options.title = parser.value(QStringLiteral("title")).toStdString();
  double size = 800;
  QString message;
  if (parser.isSet(QStringLiteral("range")) && !options.db)
    return UsageError(QStringLiteral("--range goes with --db"), kUsage);
  if (!NumberOption(parser, QStringLiteral("range"), kMinRangeDb, kMaxRangeDb, options.rangeDb, message) ||
      !NumberOption(parser, QStringLiteral("size"), kMinPlotSize, kMaxPlotSize, size, message))
    return UsageError(message, kUsage);
  std::vector<PatternOp> ops;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, kUsage);
  PatternComponent bare = PatternComponent::Horizontal;
  if (parser.isSet(QStringLiteral("component"))) {
    const QString word = parser.value(QStringLiteral("component"));
    std::optional<PatternComponent> c = PatternComponentFromText(word.toLower().toStdString());
    if (!c) return UsageError(QStringLiteral("--component takes h, v or c, not '%1'").arg(word), kUsage);
    bare = *c;
  }
  for (const QString& argument : files)
    if (std::optional<QString> word = UnknownComponent(argument))
      return UsageError(QStringLiteral("'%1': unknown component ':%2' (FILE:h, :v, :c, :e, :e@AZ or :3d)")
                            .arg(VisibleText(argument), VisibleText(*word)),
                        kUsage);
  // An elevation cut and an azimuth pattern have different axes: one plot holds one kind.
  std::size_t elevationInputs = 0;
  for (const QString& argument : files) elevationInputs += SplitComponent(argument).elevation ? 1 : 0;
  if (elevationInputs > 0 && elevationInputs < static_cast<std::size_t>(files.size()))
    return UsageError(QStringLiteral("an elevation cut (FILE:e) and an azimuth component (FILE, FILE:h, "
                                     "FILE:v) cannot share one plot"),
                      kUsage);
  options.elevation = elevationInputs > 0;
  std::size_t mapInputs = 0;
  for (const QString& argument : files) mapInputs += SplitComponent(argument).map3d ? 1 : 0;
  if (mapInputs > 0 && files.size() > 1)
    return UsageError(QStringLiteral("the pattern in 3D (FILE:3d) is drawn alone, one file to a plot"),
                      kUsage);
  options.map3d = mapInputs > 0;
  double grid = 1;
  Method3d method = Method3d::Product;
  if (options.map3d) {
    options.elevationFrom = -90;
    if (!NumberOption(parser, QStringLiteral("grid"), 0.1, 10, grid, message))
      return UsageError(message, kUsage);
    const QString name = parser.value(QStringLiteral("method")).toLower();
    if (name == QLatin1String("cross"))
      method = Method3d::CrossWeighted;
    else if (!name.isEmpty() && name != QLatin1String("product"))
      return UsageError(QStringLiteral("--method takes product or cross, not '%1'").arg(name), kUsage);
    if (*format == PlotFormat::Html)
      return UsageError(QStringLiteral("the pattern in 3D is written as .png, .svg or .pdf"), kUsage);
    if (parser.isSet(QStringLiteral("compare")))
      return UsageError(QStringLiteral("--compare takes two azimuth patterns, not FILE:3d"), kUsage);
  } else if (parser.isSet(QStringLiteral("grid")) || parser.isSet(QStringLiteral("method"))) {
    return UsageError(QStringLiteral("--grid and --method go with the pattern in 3D (FILE:3d)"), kUsage);
  }
  if (parser.isSet(QStringLiteral("elevation-range"))) {
    if (!options.elevation && !options.map3d)
      return UsageError(QStringLiteral("--elevation-range goes with elevation cuts (FILE:e) or FILE:3d"),
                        kUsage);
    if (!ReadElevationRange(parser.value(QStringLiteral("elevation-range")), options, message))
      return UsageError(message, kUsage);
    if (options.map3d && (options.elevationFrom < -90 || options.elevationTo > 90))
      return UsageError(QStringLiteral("FILE:3d: --elevation-range lies within -90:90"), kUsage);
  }
  if (options.elevation && *format == PlotFormat::Html)
    return UsageError(QStringLiteral("an elevation plot is written as .png, .svg or .pdf"), kUsage);

  // Here only SVG and HTML are drawn, and the pattern in 3D not at all: the rest goes
  // on to the gui module before any input is read.
  if (!render && (options.map3d || (*format != PlotFormat::Svg && *format != PlotFormat::Html)))
    return kRunInGuiModule;
  ReadLines said(!render);

  // Every input is read before anything is written: a comparison missing one of
  // its patterns would mislead, so an unreadable input writes no plot.
  std::vector<PlotTrace> traces;
  std::vector<QString> tracePaths;  // the file of each trace
  bool failed = false;
  for (qsizetype i = 0; i < files.size(); ++i) {
    PlotInput input = SplitComponent(files[i], bare);
    LoadedPattern p;
    QString reason;
    PlotTrace trace;
    if (!LoadPatternFile(input.path, ops, p, reason, reads[static_cast<std::size_t>(i)]) ||
        (input.elevation && !ElevationTrace(p, input, trace, reason)) ||
        (input.map3d && !MapTrace(p, grid, method, options, trace, reason))) {
      said.FileError(input.path, reason);
      failed = true;
      continue;
    }
    said.Notes(input.path, p);
    if (input.elevation || input.map3d) {
      trace.fileName = QFileInfo(input.path).fileName().toStdString();
      trace.station = TraceOf(p, input).station;
      traces.push_back(std::move(trace));
      tracePaths.push_back(input.path);
    } else {
      traces.push_back(TraceOf(p, input));
      tracePaths.push_back(input.path);
    }
  }
  const int widthPx = static_cast<int>(std::lround(size));
  // Draws here, or in the gui module with Qt's fonts at hand; here, a text the face's
  // table cannot measure sends the whole run there.
  bool needsModule = false;
  const auto draw = [&](const std::vector<PlotTrace>& shown, QByteArray& bytes) -> Status {
    if (render) return render(shown, options, widthPx, *format, bytes);
    NoOtherMeasurer other;
    Status drawn = PlotPicture(shown, options, widthPx).WriteVector(*format, other, bytes);
    needsModule = needsModule || other.WasAsked();
    return drawn;
  };
  if (request.ToFolder()) {
    if (!render) {
      for (std::size_t t = 0; t < traces.size() && !needsModule; ++t) {
        QByteArray bytes;
        (void)draw({traces[t]}, bytes);
      }
      if (needsModule) return kRunInGuiModule;
      said.Release();
    }
    // One plot per file read; a file that could not be read has said so already.
    const QStringList paths(tracePaths.begin(), tracePaths.end());
    const int written = RunIntoFolder(request, paths, [&](qsizetype t, const QString& target) {
      QByteArray bytes;
      if (Status drawn = draw({traces[static_cast<std::size_t>(t)]}, bytes); !drawn) {
        PrintFileError(target, drawn.error);
        return 1;
      }
      return WriteOutputFile(target, {paths[t]}, bytes) ? 0 : 1;
    });
    return failed ? 1 : written;
  }
  if (failed) {
    said.Release();
    return 1;
  }
  if (parser.isSet(QStringLiteral("compare"))) {
    if (traces.size() != 2) {
      said.Release();
      return UsageError(QStringLiteral("--compare takes exactly two patterns, measured then licensed"),
                        kUsage);
    }
    for (int a = 0; a < kAzimuths; ++a)
      if (traces[0].field[static_cast<std::size_t>(a)] > traces[1].field[static_cast<std::size_t>(a)])
        options.excess.push_back(a);
  }

  QByteArray bytes;
  Status drawn = draw(traces, bytes);
  if (needsModule) return kRunInGuiModule;
  said.Release();
  if (!drawn) {
    PrintFileError(out, drawn.error);
    return 1;
  }
  QStringList paths;
  for (const QString& argument : files) paths << SplitComponent(argument).path;
  return WriteOutputFile(out, paths, bytes) ? 0 : 1;
}

}  // namespace vantrel::cli
