// `vantrel synth azimuth|elevation DESIGN -o OUT`: the pattern of an antenna from
// its design file, written as a pattern file every other command reads.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/DesignFile.h"
#include "core/analysis/PatternAnalysis.h"
#include "core/formats/Interchange.h"
#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

// Computes an antenna pattern from a JSON design and writes it in a pattern format. The kind and
// output format are settled first, so usage errors come before the design is read. The azimuth
// branch fills the horizontal field; the elevation branch adds one cut to a document with a
// uniform horizontal field. Both leave figures twice, as JSON values and as text lines, and then
// share the header, the writing and the report. The report is printed only after the file is
// written, and not at all when the pattern itself goes to the standard output.
const char* const kUsage =
    "Usage: vantrel synth azimuth|elevation DESIGN.json -o OUT|- [--to FORMAT] [--json]\n";

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }

// The formats accepted for an elevation design. RunSynth tests against this after the format is
// settled, so a format derived from the ending of OUT is checked as well.
bool HoldsElevation(PatternFormat f) {
  return f == PatternFormat::Msi || f == PatternFormat::Adf || f == PatternFormat::Edx;
}

void SetHeader(PatternDocument& doc, int index, const QString& text) {
  std::string error;
  SetHeaderField(doc, index, text.toStdString(), error);  // plain text: never refused
}

// Fills two forms of the same results: unrounded values in the returned object and rounded text in
// `lines`. The RMS is summed here directly, so it is given even when AnalysePattern returns
// nothing.
QJsonObject AzimuthFigures(const PatternDocument& doc, QStringList& lines) {
  QJsonObject o;
  std::span<const double> h(doc.HorizontalField.data(), kAzimuths);
  std::optional<PatternAnalysis> a = AnalysePattern(h);
  double sum = 0;
  for (double v : h) sum += v * v;
  const double rms = std::sqrt(sum / kAzimuths);
  o.insert(QStringLiteral("rms"), rms);
  lines << QStringLiteral("RMS %1").arg(Fixed(rms, 4));
  if (a) {
    o.insert(QStringLiteral("maximum"), a->maximum);
    o.insert(QStringLiteral("minimum"), a->minimum);
    // A constant pattern has its maximum and minimum everywhere, so no azimuth is named, here or
    // in the JSON.
    lines << QStringLiteral("maximum %1").arg(Fixed(a->maximum, 4)) +
                 (a->constant ? QString() : QStringLiteral(" at %1°").arg(Fixed(a->beamAxis, 1)));
    lines << QStringLiteral("minimum %1").arg(Fixed(a->minimum, 4)) +
                 (a->constant ? QString() : QStringLiteral(" at %1°").arg(Fixed(a->minimumRun.Centre(), 1)));
    if (!a->constant) o.insert(QStringLiteral("maximumAzimuth"), a->beamAxis);
    if (!a->constant) o.insert(QStringLiteral("minimumAzimuth"), a->minimumRun.Centre());
    // A zero minimum would divide by zero, so the ratio is then left out. The factor is 20 because
    // these are fields, not powers: a maximum of 1 over a minimum of 0.5 gives 6.021 dB.
    if (a->minimum > 0) {
      double ratio = 20 * std::log10(a->maximum / a->minimum);
      o.insert(QStringLiteral("maxToMinDb"), ratio);
      lines << QStringLiteral("max/min %1 dB").arg(Fixed(ratio, 3));
    }
  }
  return o;
}

// Figures that the cut does not yield are left out of both forms rather than written as zero, so a
// reader of the JSON must expect missing keys.
QJsonObject ElevationFiguresJson(const ElevationCut& cut, QStringList& lines) {
  QJsonObject o;
  if (std::optional<ElevationFigures> f = AnalyseElevation(cut)) {
    o.insert(QStringLiteral("beamTilt"), f->beamTilt);
    lines << QStringLiteral("beam tilt %1° below the horizon").arg(Fixed(f->beamTilt, 3));
    if (f->halfPowerBeamwidth) {
      o.insert(QStringLiteral("halfPowerBeamwidth"), *f->halfPowerBeamwidth);
      lines << QStringLiteral("half-power beamwidth %1°").arg(Fixed(*f->halfPowerBeamwidth, 2));
    }
    if (f->firstNull) {
      o.insert(QStringLiteral("firstNull"), f->firstNull->depression);
      o.insert(QStringLiteral("nullFillPercent"), f->firstNull->fillPercent);
      lines << QStringLiteral("first null %1°, filled to %2 % of the maximum field")
                   .arg(Fixed(f->firstNull->depression, 2), Fixed(f->firstNull->fillPercent, 2));
    }
    if (f->horizonField) {
      o.insert(QStringLiteral("horizonField"), *f->horizonField);
      lines << QStringLiteral("field at the horizon %1").arg(Fixed(*f->horizonField, 4));
    }
  }
  // Asked for separately from the analysis above, so either group can appear without the other.
  if (std::optional<Directivity> d = VerticalDirectivity(cut)) {
    o.insert(QStringLiteral("directivityDbi"), d->dbi);
    o.insert(QStringLiteral("directivityDbd"), d->dbd);
    lines << QStringLiteral("vertical directivity %1 (%2 dBd, %3 dBi)")
                 .arg(Fixed(d->ratio, 3), Fixed(d->dbd, 2), Fixed(d->dbi, 2));
  }
  return o;
}

}  // namespace

int RunSynth(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Synthesise a pattern from a design file: panels round a tower (azimuth) or bays on a mast "
      "(elevation)."));
  AddHelpOption(parser);
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the pattern to OUT (\"-\": the standard output)."),
                    QStringLiteral("OUT")});
  parser.addOption({QStringLiteral("to"), QStringLiteral("Write FORMAT (default: from the ending of OUT)."),
                    QStringLiteral("FORMAT")});
  parser.addOption({QStringLiteral("format"), QStringLiteral("The same as --to."), QStringLiteral("FORMAT")});
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print the figures as JSON.")});
  parser.addPositionalArgument(QStringLiteral("KIND"), QStringLiteral("azimuth or elevation."));
  parser.addPositionalArgument(QStringLiteral("DESIGN"), QStringLiteral("The design file (JSON)."));
  const QString usage = QString::fromUtf8(kUsage);
  if (auto done = ParseCommandLine(parser, arguments, usage)) return *done;
  const QStringList args = parser.positionalArguments();
  if (args.size() != 2) return UsageError(QStringLiteral("give the kind and one design file"), usage);
  const bool azimuth = args[0].compare(QLatin1String("azimuth"), Qt::CaseInsensitive) == 0;
  // Tested here so that below this line a false `azimuth` can only mean elevation.
  if (!azimuth && args[0].compare(QLatin1String("elevation"), Qt::CaseInsensitive) != 0)
    return UsageError(QStringLiteral("the kind is azimuth or elevation, not '%1'").arg(VisibleText(args[0])),
                      usage);
  const QString& design = args[1];
  const QString out = parser.value(QStringLiteral("output"));
  // An absent -o and an empty one both give an empty string and are refused alike.
  if (out.isEmpty()) return UsageError(QStringLiteral("no output: give -o OUT"), usage);
  std::optional<PatternFormat> to;
  // --format is --to by the name every other command uses.
  const QString toOption =
      parser.isSet(QStringLiteral("format")) ? QStringLiteral("format") : QStringLiteral("to");
  // Giving both options is accepted when they agree apart from letter case, as in --to msi
  // --format MSI. The comparison is of the words, before either is looked up as a format.
  if (parser.isSet(QStringLiteral("format")) && parser.isSet(QStringLiteral("to")) &&
      parser.value(QStringLiteral("format"))
              .compare(parser.value(QStringLiteral("to")), Qt::CaseInsensitive) != 0)
    return UsageError(QStringLiteral("--format and --to name different formats"), usage);
  if (parser.isSet(toOption)) {
    to = FormatFromName(parser.value(toOption).toStdString());
    if (!to)
      return UsageError(
          QStringLiteral("--%1: unknown format '%2'").arg(toOption, VisibleText(parser.value(toOption))),
          usage);
  } else {
    // The standard output has no ending to read, so each kind has its own default there. The
    // elevation default has to be one of the formats HoldsElevation accepts, or the check below
    // would refuse it.
    to = IsStandardOutput(out) ? std::optional(azimuth ? PatternFormat::Fig : PatternFormat::Msi)
                               : FormatFromPath(out.toStdString());
    if (!to) return UsageError(QStringLiteral("cannot tell the format from '%1': give --to").arg(out), usage);
  }
  if (!azimuth && !HoldsElevation(*to))
    return UsageError(QStringLiteral("a %1 file holds no elevation cut: write msi, adf or edx")
                          .arg(QString::fromStdString(std::string(FormatName(*to)))),
                      usage);

  PatternDocument doc;
  DesignText text;
  QString error;
  std::string failure;
  QStringList lines;
  QJsonObject figures;
  // Zero stands for no frequency, and the header field is then not set.
  double frequency = 0;
  if (azimuth) {
    AzimuthDesign d;
    if (!ReadAzimuthDesign(design, d, text, error)) {
      PrintFileError(design, error);
      return 1;
    }
    frequency = d.frequencyMHz;
    if (!SynthesiseAzimuth(d, doc, failure)) {
      PrintFileError(design, QString::fromStdString(failure));
      return 1;
    }
    // Taken after the synthesis has filled the document, since the figures are measured from the
    // horizontal field it holds.
    figures = AzimuthFigures(doc, lines);
  } else {
    ElevationDesign d;
    if (!ReadElevationDesign(design, d, text, error)) {
      PrintFileError(design, error);
      return 1;
    }
    ElevationCut cut;
    cut.label = "SYNTHESISED";
    if (!SynthesiseElevation(d, cut, failure)) {
      PrintFileError(design, QString::fromStdString(failure));
      return 1;
    }
    // Bays of the same omnidirectional element: the same field all round.
    for (std::size_t i = 0; i < kAzimuths; ++i) doc.HorizontalField[i] = 1;
    doc.WriteClosingCopies();
    doc.ElevationCuts.push_back(std::move(cut));
    // Read from the document because `cut` was moved into it on the line before and no longer
    // holds the samples.
    figures = ElevationFiguresJson(doc.ElevationCuts.front(), lines);
  }
  // Only the last ending is removed, so "site.v2.json" gives "site.v2". The name serves both as
  // the antenna type and as the fallback name for the writer.
  const QString name = QFileInfo(design).completeBaseName();
  SetHeader(doc, field::AntennaType, name);
  // Up to ten significant digits without trailing zeros, so 98.1 is written as "98.1".
  if (frequency > 0) SetHeader(doc, field::Frequency, QString::number(frequency, 'g', 10));
  SetHeader(doc, field::Comments, QStringLiteral("synthesised: ") + text.summary.join(QStringLiteral("; ")));

  WriteOptions options;
  options.fallbackName = name.toStdString();
  // The whole file is built in memory first, so a document the format cannot hold is reported
  // before the output is touched.
  WriteResult file = WritePattern(*to, doc, options);
  if (!file.Ok()) {
    PrintWriteError(out, QString::fromStdString(file.error));
    return 1;
  }
  if (!WriteOutputFile(out, {design},
                       QByteArrayView(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()))))
    return 1;
  // The pattern has just gone to the standard output, and figures printed after it would end up
  // inside the pattern data. This applies with --json too.
  if (IsStandardOutput(out)) return 0;
  if (parser.isSet(QStringLiteral("json"))) {
    // Added only here, once the file has been written, so the JSON names an output that was
    // produced.
    figures.insert(QStringLiteral("file"), out);
    PrintOut(QString::fromUtf8(QJsonDocument(figures).toJson(QJsonDocument::Indented)));
  } else {
    PrintOut(QStringLiteral("%1: %2\n").arg(VisibleText(out), text.summary.join(QStringLiteral("; "))));
    for (const QString& l : lines) PrintOut(QStringLiteral("  ") + l + QLatin1Char('\n'));
  }
  return 0;
}

}  // namespace vantrel::cli
