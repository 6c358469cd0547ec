#include "cli/EngineeringText.h"

#include <QJsonArray>
#include <cmath>

#include "core/analysis/AnalysisText.h"
#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Fixed(double v, int decimals) { return Q(FixedText(v, decimals)); }
QString Az(double a) { return Q(AzimuthText(a)); }
QJsonValue Maybe(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }
QString PassText(bool pass) { return pass ? QStringLiteral("pass") : QStringLiteral("FAIL"); }

QString SignedFixed(double v, int decimals) {
  return (v >= 0 ? QStringLiteral("+") : QString()) + Fixed(v, decimals);
}

struct RowTexts {
  QString azimuth, field, db, kw, dbk;
};

RowTexts Texts(const TableRow& r, const TableText& o) {
  RowTexts t;
  t.azimuth = Q(AzimuthText(r.azimuth));
  t.azimuth.chop(1);  // the degree sign goes in the heading
  t.field = Fixed(r.field, 3);
  t.db = r.field > 0 ? Fixed(20 * std::log10(r.field), 2) : QString();
  if (o.erp) {
    const double kw = o.erpKw * r.field * r.field;
    t.kw = Fixed(kw, 3);
    t.dbk = kw > 0 ? SignedFixed(10 * std::log10(kw), 2) : QString();
  }
  return t;
}

}  // namespace

QString DbText(const std::optional<double>& db) {
  return db ? Fixed(*db, 2) + QStringLiteral(" dB") : QStringLiteral("infinite");
}

QStringList CheckLines(const DirectionalCheck& c) {
  return {QStringLiteral(
              "47 CFR 73.316(b)(1) maximum to minimum: %1 (maximum at %2, minimum at %3), limit %4: %5")
              .arg(DbText(c.maxToMin.valueDb), Az(c.maxToMin.maximumAzimuth), Az(c.maxToMin.minimumAzimuth),
                   DbText(c.maxToMin.limitDb), PassText(c.maxToMin.pass)),
          QStringLiteral("47 CFR 73.316(b)(2) change over 10°: %1 (between %2 and %3), limit %4: %5")
              .arg(DbText(c.change10.valueDb), Az(c.change10.fromAzimuth), Az(c.change10.toAzimuth),
                   DbText(c.change10.limitDb), PassText(c.change10.pass)),
          QStringLiteral("  (b)(2) applies to stations that must protect other stations.")};
}

QJsonObject CheckJson(const DirectionalCheck& c) {
  return QJsonObject{{"maxToMinDb", QJsonObject{{"value", Maybe(c.maxToMin.valueDb)},
                                                {"limit", c.maxToMin.limitDb},
                                                {"pass", c.maxToMin.pass},
                                                {"maximumAzimuth", c.maxToMin.maximumAzimuth},
                                                {"minimumAzimuth", c.maxToMin.minimumAzimuth}}},
                     {"change10Db", QJsonObject{{"value", Maybe(c.change10.valueDb)},
                                                {"limit", c.change10.limitDb},
                                                {"pass", c.change10.pass},
                                                {"fromAzimuth", c.change10.fromAzimuth},
                                                {"toAzimuth", c.change10.toAzimuth}}},
                     {"pass", c.Pass()}};
}

QStringList CompareLines(const Comparison& c) {
  QStringList lines;
  if (c.excessCount == 0) {
    lines << QStringLiteral("The measured pattern stays within the licensed pattern at every azimuth.");
  } else {
    QStringList ranges;
    for (const AzimuthRun& r : c.excessRuns) ranges << Q(RunText(r));
    lines << QStringLiteral("Measured exceeds licensed at %1 azimuth%2: %3")
                 .arg(c.excessCount)
                 .arg(c.excessCount == 1 ? QString() : QStringLiteral("s"),
                      ranges.join(QStringLiteral(", ")));
    lines << QStringLiteral("Worst excess: %1 at %2 (measured %3, licensed %4)")
                 .arg(DbText(c.worstDb), Az(*c.worstAzimuth), Fixed(c.worstMeasured, 3),
                      Fixed(c.worstLicensed, 3));
  }
  lines << QStringLiteral("Measured RMS: %1 % of the licensed RMS").arg(Fixed(c.rmsPercent, 1));
  lines << QStringLiteral("Largest scale that fits: %1 (RMS then %2 % of the licensed RMS)")
               .arg(Fixed(c.scale, 4), Fixed(c.scaledRmsPercent, 1));
  return lines;
}

QJsonObject CompareJson(const Comparison& c) {
  QJsonArray ranges;
  for (const AzimuthRun& r : c.excessRuns) ranges.append(QJsonArray{r.from, r.to});
  QJsonValue worst = QJsonValue::Null;
  if (c.worstAzimuth)
    worst = QJsonObject{{"db", Maybe(c.worstDb)},
                        {"azimuth", *c.worstAzimuth},
                        {"measured", c.worstMeasured},
                        {"licensed", c.worstLicensed}};
  return QJsonObject{{"exceeds", c.excessCount > 0},
                     {"excessCount", c.excessCount},
                     {"excessRanges", ranges},
                     {"worstExcess", worst},
                     {"rmsPercent", c.rmsPercent},
                     {"scale", c.scale},
                     {"scaledRmsPercent", c.scaledRmsPercent}};
}

QString TableAsText(const std::vector<TableRow>& rows, const TableText& o) {
  QString out = QStringLiteral("Azimuth°  Relative field        dB");
  if (o.erp) out += QStringLiteral("   ERP (kW)  ERP (dBk)");
  out += QLatin1Char('\n');
  for (const TableRow& r : rows) {
    RowTexts t = Texts(r, o);
    QString line = t.azimuth.rightJustified(8) + t.field.rightJustified(16) + t.db.rightJustified(10);
    if (o.erp) line += t.kw.rightJustified(11) + t.dbk.rightJustified(11);
    if (r.additional) line += QStringLiteral("  additional (maximum or minimum)");
    out += line + QLatin1Char('\n');
  }
  return out;
}

QString TableAsCsv(const std::vector<TableRow>& rows, const TableText& o) {
  // The same columns with or without --erp, so that a spreadsheet reads both alike.
  QString out = QStringLiteral("azimuth,relative_field,db,erp_kw,erp_dbk,additional\n");
  for (const TableRow& r : rows) {
    RowTexts t = Texts(r, o);
    QStringList cells{t.azimuth, t.field, t.db, t.kw, t.dbk};
    cells << (r.additional ? QStringLiteral("yes") : QStringLiteral("no"));
    out += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
  }
  return out;
}

}  // namespace vantrel::cli
