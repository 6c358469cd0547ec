// `vantrel exposure`: the power density near a tower by FCC OET Bulletin 65's
// far-field estimate, against the limits of 47 CFR 1.1310.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/ExposureText.h"
#include "cli/FormatOptions.h"
#include "cli/Terminal.h"
#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"
#include "qt/PlotRender.h"

namespace vantrel::cli {
namespace {

constexpr int kPlotWidth = 800;  // pixels
constexpr int kExceeded = 3;     // the general-population limit is exceeded: a result, not an error

const char* const kUsage =
    "Usage: vantrel exposure [--from FORMAT] FILE --erp-h KW [--erp-v KW] --height M --frequency MHz\n"
    "                        [--worst-case] [--reflection R] [--step M] [--to M] [--json]\n"
    "                        [-o OUT.csv|OUT.txt|OUT.png|OUT.svg|OUT.pdf|OUT.html|-] [--format F]\n";

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }

}  // namespace

// Fills r from a parsed command line, for `exposure` itself and for `report --exposure`. On false,
// message holds the reason and r may be partly filled, so the callers stop there. The options must
// have been added with AddExposureOptions first: QCommandLineParser takes an option it was not
// told of as not set.
bool ParseExposureOptions(const QCommandLineParser& parser, ExposureRequest& r, QString& message) {
  r.worstCase = parser.isSet(QStringLiteral("worst-case"));
  // The options without a default are checked first, so that a missing one is named. --erp-v,
  // --reflection, --step and --to may be left out; their help texts give the defaults.
  for (const char* required : {"erp-h", "height", "frequency"})
    if (!parser.isSet(QString::fromLatin1(required))) {
      message = QStringLiteral("--%1 is required").arg(QString::fromLatin1(required));
      return false;
    }
  // The && chain stops at the first option refused, so message describes that one. The row bound
  // comes last because it needs both values: --to 500 with --step 5 gives 100 and passes, --to
  // 100000 with --step 0.5 gives 200000 and is refused. The comma expression sets the message and
  // yields false.
  return NumberOption(parser, QStringLiteral("erp-h"), 0, 1e5, r.input.erpHorizontalKw, message) &&
         NumberOption(parser, QStringLiteral("erp-v"), 0, 1e5, r.input.erpVerticalKw, message) &&
         NumberOption(parser, QStringLiteral("height"), kExposureHeightAboveGround, 2000, r.input.heightM,
                      message) &&
         NumberOption(parser, QStringLiteral("frequency"), 0.3, 100000, r.frequencyMHz, message) &&
         NumberOption(parser, QStringLiteral("reflection"), 1, 2, r.input.reflection, message) &&
         NumberOption(parser, QStringLiteral("step"), 0.1, 1000, r.step, message) &&
         NumberOption(parser, QStringLiteral("to"), 0, 100000, r.to, message) &&
         (r.to / r.step <= 100000 ||
          (message = QStringLiteral("--to / --step gives more than 100000 rows"), false));
}

void AddExposureOptions(QCommandLineParser& parser) {
  AddValueOption(parser, "erp-h", "Horizontally polarised ERP, kW.", "KW");
  AddValueOption(parser, "erp-v", "Vertically polarised ERP, kW (default 0).", "KW");
  AddValueOption(parser, "height", "Centre of radiation above the ground, m (2 or more).", "M");
  AddValueOption(parser, "frequency", "Frequency, MHz (0.3 to 100000): chooses the limits.", "MHZ");
  AddValueOption(parser, "reflection", "Ground-reflection factor of the field (1 to 2, default 1.6).", "R");
  AddValueOption(parser, "step", "Metres between rows (default 5).", "M");
  AddValueOption(parser, "to", "The last distance from the tower base, m (default 500).", "M");
  parser.addOption(
      {QStringLiteral("worst-case"),
       QStringLiteral("Take the relative field as 1 toward every point (no elevation cut needed).")});
}

// Works out the table for one file into r.result, with r already filled by ParseExposureOptions.
// On false, error holds the reason and r.result is left as it was. A caller may use the same r for
// file after file, as `report` does: without --worst-case the cuts and the pointers to them are
// set anew each time.
bool ComputeExposure(const QString& file, const ReadOptions& read, ExposureRequest& r, QString& error) {
  // Checked before the file is read, and it is what allows MpeLimits to be dereferenced for the
  // table below: the frequency does not change in between.
  if (!MpeLimits(r.frequencyMHz)) {
    error = QStringLiteral("no limit for %1 MHz").arg(r.frequencyMHz);
    return false;
  }
  LoadedPattern p;
  QString reason;
  // The file is read even with --worst-case, so an unreadable one is an error there too. No
  // pattern operations are passed, since nothing but the elevation cuts is taken from the
  // document.
  if (!LoadPatternFile(file, {}, p, reason, read)) {
    error = reason;
    return false;
  }
  if (!r.worstCase) {
    // The result for Unknown stands in for a missing polarisation, and without it there is nothing
    // to compute from. The horizontal part falls back to it directly; the vertical part tries the
    // horizontal cut first. A file with a horizontal cut alone thus uses that cut for both.
    auto h = MainElevationCut(p.doc.ElevationCuts, ElevationPolarisation::Horizontal);
    auto any = MainElevationCut(p.doc.ElevationCuts, ElevationPolarisation::Unknown);
    auto v = MainElevationCut(p.doc.ElevationCuts, ElevationPolarisation::Vertical);
    if (!any) {
      error = QStringLiteral(
          "no elevation cut to take the field toward the ground from: give --worst-case for 1");
      return false;
    }
    // The cuts are kept in r because p ends with this function, while the input holds plain
    // pointers to them. Those pointers hold as long as r.cuts is not changed; a plain copy of r
    // would still point into the cuts of the first one.
    r.cuts = p.doc.ElevationCuts;
    r.input.horizontalCut = &r.cuts[h ? *h : *any];
    r.input.verticalCut = &r.cuts[v ? *v : h ? *h : *any];
  }
  r.result = ExposureTable(r.input, *MpeLimits(r.frequencyMHz), r.step, r.to);
  return true;
}

// Checks the whole command line before the pattern file is read, then computes, builds the output
// in memory and writes it. Returns 1 when reading, drawing or writing fails, and kExceeded when
// all of that went well but the limit is exceeded.
int RunExposure(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "The power density 2 m above the ground near a tower (FCC OET Bulletin 65), against the limits of "
      "47 CFR 1.1310. Exit code 3 when the general-population limit is exceeded anywhere."));
  AddHelpOption(parser);
  AddReadOptions(parser);
  AddExposureOptions(parser);
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON: the rows and the maximum.")});
  parser.addOption(
      {{QStringLiteral("o"), QStringLiteral("output")},
       QStringLiteral(
           "Where to write: .csv, .txt, .png, .svg or .pdf (the plot), .html, or - (the default)."),
       QStringLiteral("OUT")});
  parser.addOption(
      {QStringLiteral("format"),
       QStringLiteral("text, csv, png, svg, pdf or html, whatever the ending of OUT (default: from "
                      "the ending, else text)."),
       QStringLiteral("F")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The pattern with its elevation cut."));
  const QString usage = QString::fromUtf8(kUsage);
  if (auto done = ParseCommandLine(parser, arguments, usage)) return *done;
  ExposureRequest r;
  ReadOptions read;
  QString message;
  if (!CollectReadOptions(parser, read, message) || !ParseExposureOptions(parser, r, message))
    return UsageError(message, usage);
  const QStringList files = parser.positionalArguments();
  if (files.size() != 1) return UsageError(QStringLiteral("give one pattern file"), usage);
  const QString out =
      parser.isSet(QStringLiteral("output")) ? parser.value(QStringLiteral("output")) : QStringLiteral("-");
  const QStringList endings{"csv", "txt", "png", "svg", "pdf", "html"};
  // The kind of output is held as a file ending. Standard output has no ending and starts as txt;
  // for a file the ending counts in any case, so OUT.PNG is png.
  QString suffix = IsStandardOutput(out) ? QStringLiteral("txt") : QFileInfo(out).suffix().toLower();
  const bool json = parser.isSet(QStringLiteral("json"));
  if (parser.isSet(QStringLiteral("format"))) {
    const QString name = parser.value(QStringLiteral("format")).toLower();
    // --format overrides the ending: `-o table.dat --format csv` writes CSV. The option's word is
    // text, the ending is txt; the word is mapped to the ending here, and txt given as the word is
    // refused below although it is in the list.
    suffix = name == QLatin1String("text") ? QStringLiteral("txt") : name;
    if (name == QLatin1String("txt") || !endings.contains(suffix))
      return UsageError(QStringLiteral("--format takes text, csv, png, svg, pdf or html, not '%1'")
                            .arg(VisibleText(parser.value(QStringLiteral("format")))),
                        usage);
  } else if (!IsStandardOutput(out) && !endings.contains(suffix)) {
    return UsageError(
        QStringLiteral("the output must end in .csv, .txt, .png, .svg, .pdf or .html, or be -: '%1'")
            .arg(out),
        usage);
  }
  // PNG and PDF are binary and would garble a terminal; SVG and HTML are text and may go there.
  // With --json the output is text whatever the suffix says, so it is let through.
  if (IsStandardOutput(out) && !json && (suffix == QLatin1String("png") || suffix == QLatin1String("pdf")) &&
      StdoutIsTerminal())
    return UsageError(
        QStringLiteral("%1 is not written to a terminal: give -o FILE, or redirect the standard "
                       "output (> FILE or | another program)")
            .arg(suffix.toUpper()),
        usage);

  QString error;
  if (!ComputeExposure(files[0], read, r, error)) {
    PrintFileError(files[0], error);
    return 1;
  }
  QByteArray bytes;
  // --json comes before the suffix, so it wins over --format. PlotFormatForPath wants a path,
  // hence the dot put in front: svg is asked as \".svg\". What no branch takes, txt, ends as the
  // text table.
  if (json)
    bytes = QJsonDocument(ExposureJson(r)).toJson(QJsonDocument::Indented);
  else if (suffix == QLatin1String("csv"))
    bytes = ExposureCsv(r).toUtf8();
  else if (const std::optional<PlotFormat> picture = PlotFormatForPath(QStringLiteral(".") + suffix)) {
    // Every picture, and the page's, is the one drawing.
    const QString title = QFileInfo(files[0]).fileName();
    QByteArray svg;
    const bool page = *picture == PlotFormat::Html;
    // For a page the plot is drawn as SVG into its own buffer and then set into the HTML; any
    // other picture is drawn straight into the output bytes.
    if (Status drawn = RenderExposurePlot(r.result, r.to, title.toStdString(), kPlotWidth,
                                          page ? PlotFormat::Svg : *picture, page ? svg : bytes);
        !drawn) {
      PrintFileError(out, drawn.error);
      return 1;
    }
    if (page) bytes = ExposureHtml(r, title, svg).toUtf8();
  } else
    bytes = ExposureText(r).toUtf8();
  if (!WriteOutputFile(out, files, bytes)) return 1;
  // The summary goes to standard output, so it is left out when the table itself went there.
  if (!IsStandardOutput(out) && !json) {
    const ExposurePoint& m = r.result.maximum;
    PrintOut(QStringLiteral("%1: maximum %2 µW/cm² at %3 m, %4 % of the general-population limit\n")
                 .arg(VisibleText(out), Fixed(m.density, 2), Fixed(m.distance, 1),
                      Fixed(r.result.percentGeneral, 1)));
  }
  // Tested last, so that the table is already written when the exit code tells of the excess.
  return r.result.Exceeded() ? kExceeded : 0;
}

}  // namespace vantrel::cli
