// `vantrel plot [OPS] FILE[:h|:v]... -o OUT [--db [--range DB]] [--title TEXT] [--size PX]`:
// components of any number of patterns overlaid on one polar plot.
#include <QFileInfo>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "core/analysis/Composite.h"
#include "core/model/NumberText.h"
#include "qt/PlotRender.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel plot [--rotate DEG] [--scale rms|max|together] [READING] FILE[:h|:v|:c]... -o OUT [--db "
    "[--range DB]]\n"
    "                    [--title TEXT] [--size PX] [--compare]\n"
    "                    [--format png|svg|pdf|html]\n"
    "READING: --from F, --as h|v, --column N, --values KIND; each applies to the files after it\n"
    "OUT ends in .png, .svg, .pdf or .html, or is - (the standard output) with --format\n";

constexpr double kMinRangeDb = 5;
constexpr double kMaxRangeDb = 200;

struct PlotInput {
  QString path;
  PatternComponent component = PatternComponent::Horizontal;
};

// "FILE:h" / "FILE:v" / "FILE:c" choose the component; a bare FILE is the horizontal one.
PlotInput SplitComponent(const QString& argument) {
  if (argument.size() > 2 && argument[argument.size() - 2] == QLatin1Char(':'))
    if (auto c = PatternComponentFromText(argument.right(1).toLower().toStdString()))
      return {argument.chopped(2), *c};
  return {argument, PatternComponent::Horizontal};
}

bool ReadNumber(const QCommandLineParser& parser, const QString& name, double low, double high, double& value,
                QString& message) {
  if (!parser.isSet(name)) return true;
  bool ok = false;
  QString text = parser.value(name);
  double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < low || v > high) {
    message =
        QStringLiteral("--%1 takes a number from %2 to %3, not '%4'").arg(name).arg(low).arg(high).arg(text);
    return false;
  }
  value = v;
  return true;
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

}  // namespace

int RunPlot(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Overlay pattern components on one polar plot."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  parser.addOption(
      {{QStringLiteral("o"), QStringLiteral("output")},
       QStringLiteral("The file to write: .png, .svg, .pdf or .html; - for the standard output."),
       QStringLiteral("OUT")});
  parser.addOption({QStringLiteral("format"),
                    QStringLiteral("png, svg, pdf or html, whatever the ending of OUT (needed with -o -)."),
                    QStringLiteral("F")});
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
      QStringLiteral("FILE[:h|:v|:c]"),
      QStringLiteral("Pattern files; :v plots the vertical component, :c the composite (the larger of the "
                     "two at each azimuth), :h or nothing the horizontal one. --from, --as, --column and "
                     "--values apply to the files after them: plot a.fig --from edx b.pat c.pat."),
      QStringLiteral("FILE[:h|:v|:c]..."));
  if (auto done = ParseCommandLine(parser, arguments, kUsage)) return *done;

  QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return UsageError(QStringLiteral("no pattern file given"), kUsage);
  QString out = parser.value(QStringLiteral("output"));
  if (out.isEmpty()) return UsageError(QStringLiteral("no output file given (-o OUT)"), kUsage);
  std::optional<PlotFormat> format;
  if (parser.isSet(QStringLiteral("format"))) {
    const QString name = parser.value(QStringLiteral("format"));
    format = PlotFormatForPath(QStringLiteral(".") + name);
    if (!format)
      return UsageError(QStringLiteral("--format takes png, svg, pdf or html, not '%1'").arg(name), kUsage);
  } else if (IsStandardOutput(out)) {
    return UsageError(QStringLiteral("-o - (the standard output) needs --format png|svg|pdf|html"), kUsage);
  } else {
    format = PlotFormatForPath(out);
    if (!format)
      return UsageError(QStringLiteral("the output must end in .png, .svg, .pdf or .html: '%1'").arg(out),
                        kUsage);
  }

  PlotOptions options;
  options.db = parser.isSet(QStringLiteral("db"));
  options.title = parser.value(QStringLiteral("title")).toStdString();
  double size = 800;
  QString message;
  if (parser.isSet(QStringLiteral("range")) && !options.db)
    return UsageError(QStringLiteral("--range goes with --db"), kUsage);
  if (!ReadNumber(parser, QStringLiteral("range"), kMinRangeDb, kMaxRangeDb, options.rangeDb, message) ||
      !ReadNumber(parser, QStringLiteral("size"), kMinPlotSize, kMaxPlotSize, size, message))
    return UsageError(message, kUsage);
  std::vector<PatternOp> ops;
  if (!CollectPatternOps(parser, arguments, ops, message)) return UsageError(message, kUsage);
  std::vector<ReadOptions> reads;
  if (!CollectReadOptionsPerFile(parser, arguments, reads, message)) return UsageError(message, kUsage);

  // Every input is read before anything is written: a comparison missing one of
  // its patterns would mislead, so an unreadable input writes no plot.
  std::vector<PlotTrace> traces;
  bool failed = false;
  for (qsizetype i = 0; i < files.size(); ++i) {
    PlotInput input = SplitComponent(files[i]);
    LoadedPattern p;
    QString reason;
    if (!LoadPatternFile(input.path, ops, p, reason, reads[static_cast<std::size_t>(i)])) {
      PrintFileError(input.path, reason);
      failed = true;
      continue;
    }
    traces.push_back(TraceOf(p, input));
  }
  if (failed) return 1;
  if (parser.isSet(QStringLiteral("compare"))) {
    if (traces.size() != 2)
      return UsageError(QStringLiteral("--compare takes exactly two patterns, measured then licensed"),
                        kUsage);
    for (int a = 0; a < kAzimuths; ++a)
      if (traces[0].field[static_cast<std::size_t>(a)] > traces[1].field[static_cast<std::size_t>(a)])
        options.excess.push_back(a);
  }

  QByteArray bytes;
  QString error;
  if (!RenderPlot(traces, options, static_cast<int>(std::lround(size)), *format, bytes, error)) {
    PrintFileError(out, error);
    return 1;
  }
  QStringList paths;
  for (const QString& argument : files) paths << SplitComponent(argument).path;
  return WriteOutputFile(out, paths, bytes) ? 0 : 1;
}

}  // namespace vantrel::cli
