// `vantrel erp`: the ERP toward a point on the ground, from the pattern's two cuts.
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FormatOptions.h"
#include "core/design/Pattern3d.h"
#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

const char* const kUsage =
    "Usage: vantrel erp [OPS] FILE --erp KW --height M --distance KM [--receive-height M] [--azimuth DEG]\n"
    "                   [--method product|cross] [--json]\n";

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }

}  // namespace

// Checks the whole command line before it opens the file. A wrong option ends in UsageError's exit
// code, a file that cannot be loaded or has no usable cuts in 1, a printed result in 0.
int RunErp(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "The ERP toward a point on the ground: its depression on the 4/3 earth and the pattern's field "
      "there from the azimuth and elevation cuts."));
  AddHelpOption(parser);
  AddPatternOptions(parser);
  AddReadOptions(parser);
  AddValueOption(parser, "erp", "The maximum ERP, kW.", "KW");
  AddValueOption(parser, "height", "Centre of radiation above the ground, m.", "M");
  AddValueOption(parser, "distance", "To the point along the ground, km.", "KM");
  AddValueOption(parser, "receive-height", "The point above the ground, m (default 9.1).", "M");
  AddValueOption(parser, "azimuth", "Toward the point, degrees true (default 0).", "DEG");
  AddValueOption(parser, "method", "The 3D field: product (default) or cross (cross-weighted).",
                 "product|cross");
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The pattern with an elevation cut."));
  const QString usage = QString::fromUtf8(kUsage);
  // A value here is an exit code: the run ends with it and nothing below is reached.
  if (auto done = ParseCommandLine(parser, arguments, usage)) return *done;
  std::vector<PatternOp> ops;
  ReadOptions read;
  QString message;
  // The 9.1 m and 0° repeat the defaults named in the help texts above, so change them together.
  double erp = 0, height = 0, distance = 0, receive = 9.1, azimuth = 0;
  // Tests whether the option was given, not its value, so an explicit "--height 0" counts as
  // present.
  for (const char* required : {"erp", "height", "distance"})
    if (!parser.isSet(QString::fromLatin1(required)))
      return UsageError(QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)), usage);
  // The chain stops at the first option that fails, so message holds that one's reason. The
  // distance starts at 0.001 km, that is 1 m, which keeps a distance of 0 out of the depression. A
  // negative azimuth such as -90 is accepted.
  if (!CollectPatternOps(parser, arguments, ops, message) || !CollectReadOptions(parser, read, message) ||
      !NumberOption(parser, QStringLiteral("erp"), 0, 1e5, erp, message) ||
      !NumberOption(parser, QStringLiteral("height"), 0, 10000, height, message) ||
      !NumberOption(parser, QStringLiteral("distance"), 0.001, 2000, distance, message) ||
      !NumberOption(parser, QStringLiteral("receive-height"), 0, 10000, receive, message) ||
      !NumberOption(parser, QStringLiteral("azimuth"), -360, 360, azimuth, message))
    return UsageError(message, usage);
  Method3d method = Method3d::Product;
  // Lower-cased, so "CROSS" works too; without the option the value is empty and the product
  // method stays.
  const QString m = parser.value(QStringLiteral("method")).toLower();
  if (m == QLatin1String("cross"))
    method = Method3d::CrossWeighted;
  else if (!m.isEmpty() && m != QLatin1String("product"))
    return UsageError(QStringLiteral("--method takes product or cross, not '%1'").arg(m), usage);
  const QStringList files = parser.positionalArguments();
  if (files.size() != 1) return UsageError(QStringLiteral("give one pattern file"), usage);

  LoadedPattern p;
  QString reason;
  if (!LoadPatternFile(files[0], ops, p, reason, read)) {
    PrintFileError(files[0], reason);
    return 1;
  }
  std::string error;
  // Loading the file is not enough: the 3D field needs the cuts, and a document that yields none
  // is reported as an error of the file.
  std::optional<Cuts3d> cuts = CutsOf(p.doc, error);
  if (!cuts) {
    PrintFileError(files[0], QString::fromStdString(error));
    return 1;
  }
  const double depression = DepressionToward(height, receive, distance);
  const double field = Field3d(*cuts, azimuth, depression, method);
  // The field is a relative amplitude and power goes with its square: 50 kW at a field of 0.5
  // gives 50 × 0.25 = 12.5 kW, or 10.97 dBk.
  const double toward = erp * field * field;
  if (parser.isSet(QStringLiteral("json"))) {
    QJsonObject o;
    o.insert(QStringLiteral("file"), files[0]);
    o.insert(QStringLiteral("depression"), depression);
    o.insert(QStringLiteral("relativeField"), field);
    o.insert(QStringLiteral("erp"), toward);
    // A null of the pattern gives 0 kW, which has no logarithm. The key is then left out, so a
    // reader of the JSON must expect it to be absent; the text output drops its dBk bracket for
    // the same reason.
    if (toward > 0) o.insert(QStringLiteral("erpDbk"), 10 * std::log10(toward));
    PrintOut(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
  } else {
    // All seven texts go into one arg() call. With chained calls, a file name that contains "%2"
    // would have the azimuth written into it.
    PrintOut(QStringLiteral(
                 "%1: toward %2° at %3 km: depression %4° (4/3 earth), relative field %5, ERP %6 kW%7\n")
                 .arg(VisibleText(files[0]), Fixed(azimuth, 1), Fixed(distance, 3), Fixed(depression, 3),
                      Fixed(field, 4), Fixed(toward, 3),
                      toward > 0 ? QStringLiteral(" (%1 dBk)").arg(Fixed(10 * std::log10(toward), 2))
                                 : QString()));
  }
  return 0;
}

}  // namespace vantrel::cli
