#include "cli/EngineeringText.h"

#include <QJsonArray>
#include <cmath>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/PatternAnalysis.h"
#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Fixed(double v, int decimals) { return Q(FixedText(v, decimals)); }
QString Az(double a) { return Q(AzimuthText(a)); }
QJsonValue Maybe(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }
QString PassText(bool pass) { return pass ? QStringLiteral("pass") : QStringLiteral("FAIL"); }

QString Verdict(bool pass) { return pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"); }

QString SignedFixed(double v, int decimals) {
  return (v >= 0 ? QStringLiteral("+") : QString()) + Fixed(v, decimals);
}

struct Erp {
  QString kw, dbk;
};

Erp ErpTexts(double relative, const TableText& o) {
  if (!o.erp) return {};
  const double kw = TabulatedErpKw(o.erpKw, relative);
  // No field is written as the floor's: the ERP of a field of 1E-09.
  return {Fixed(kw, 3), SignedFixed(10 * std::log10(std::max(kw, o.erpKw * kAbsentField * kAbsentField)), 2)};
}

struct RowTexts {
  QString azimuth, field, db, h, v;
  Erp erp, erpH, erpV;
  QString note;
};

RowTexts Texts(const TableRow& r, const TableText& o) {
  RowTexts t;
  t.azimuth = QString::number(r.azimuth);
  t.field = Fixed(r.field, 3);
  const double shown = TabulatedField(r.field);
  // A field of 0 has no logarithm: it is written as the floor, -180 dB (1E-09,
  // below which the program counts a component absent).
  t.db = Fixed(20 * std::log10(std::max(shown, kAbsentField)), 2);
  t.h = Fixed(r.horizontal, 3);
  t.v = Fixed(r.vertical, 3);
  t.erp = ErpTexts(r.field, o);
  t.erpH = ErpTexts(r.horizontal, o);
  t.erpV = ErpTexts(r.vertical, o);
  if (r.extreme != Extreme::None)
    t.note = r.extreme == Extreme::Maximum ? QStringLiteral("maximum") : QStringLiteral("minimum");
  return t;
}

}  // namespace

QString DbText(const std::optional<double>& db) {
  return db ? Fixed(*db, 2) + QStringLiteral(" dB") : QStringLiteral("infinite");
}

QStringList CheckLines(const DirectionalCheck& c) {
  const MaxToMinResult& m = c.maxToMin;
  const QString where =
      m.constant ? Q(ExtremeText(m.maximum, m.maximumRun))
                 : QStringLiteral("maximum %1; minimum %2")
                       .arg(Q(ExtremeText(m.maximum, m.maximumRun)), Q(ExtremeText(m.minimum, m.minimumRun)));
  return {QStringLiteral("47 CFR 73.316(b)(1) maximum to minimum: %1 (%2), limit %3: %4")
              .arg(DbText(m.valueDb), where, DbText(m.limitDb), PassText(m.pass)),
          QStringLiteral("47 CFR 73.316(b)(2) change over 10°: %1 (%2), limit %3: %4")
              .arg(DbText(c.change10.valueDb),
                   c.change10.changes ? QStringLiteral("between %1 and %2")
                                            .arg(Az(c.change10.fromAzimuth), Az(c.change10.toAzimuth))
                                      : QStringLiteral("no change anywhere"),
                   DbText(c.change10.limitDb), PassText(c.change10.pass)),
          QStringLiteral("  (b)(2) applies to stations that must protect other stations.")};
}

QJsonObject CheckJson(const DirectionalCheck& c) {
  const MaxToMinResult& m = c.maxToMin;
  auto azimuth = [&](double a) { return m.constant ? QJsonValue(QJsonValue::Null) : QJsonValue(a); };
  auto run = [&](const AzimuthRun& r) {
    return m.constant ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonArray{r.from, r.to});
  };
  return QJsonObject{
      {"maxToMinDb", QJsonObject{{"value", Maybe(m.valueDb)},
                                 {"limit", m.limitDb},
                                 {"pass", m.pass},
                                 {"maximum", m.maximum},
                                 {"minimum", m.minimum},
                                 {"maximumAzimuth", azimuth(m.maximumAzimuth)},
                                 {"minimumAzimuth", azimuth(m.minimumAzimuth)},
                                 {"maximumRun", run(m.maximumRun)},
                                 {"minimumRun", run(m.minimumRun)}}},
      {"change10Db", QJsonObject{{"value", Maybe(c.change10.valueDb)},
                                 {"limit", c.change10.limitDb},
                                 {"pass", c.change10.pass},
                                 {"fromAzimuth", c.change10.changes ? QJsonValue(c.change10.fromAzimuth)
                                                                    : QJsonValue(QJsonValue::Null)},
                                 {"toAzimuth", c.change10.changes ? QJsonValue(c.change10.toAzimuth)
                                                                  : QJsonValue(QJsonValue::Null)}}},
      {"pass", c.Pass()}};
}

QString AbsentComponentText(PatternComponent c) {
  return QStringLiteral("the %1 component is absent (no value above 1E-09): nothing to compare")
      .arg(QString::fromUtf8(PatternComponentName(c)));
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
  lines << QStringLiteral("Never above the licensed pattern: %1").arg(Verdict(c.WithinLicensed()));
  lines << QStringLiteral("RMS at least %1 % of the licensed RMS (%2 %): %3")
               .arg(Q(NumberText(c.minRmsPercent)), Fixed(c.rmsPercent, 2), Verdict(c.rmsPass));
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
  return QJsonObject{
      {"exceeds", c.excessCount > 0},
      {"excessCount", c.excessCount},
      {"excessRanges", ranges},
      {"worstExcess", worst},
      {"rmsPercent", c.rmsPercent},
      {"scale", c.scale},
      {"scaledRmsPercent", c.scaledRmsPercent},
      {"withinLicensed", QJsonObject{{"pass", c.WithinLicensed()}}},
      {"rms",
       QJsonObject{{"percent", c.rmsPercent}, {"minimumPercent", c.minRmsPercent}, {"pass", c.rmsPass}}},
      {"pass", c.Pass()}};
}

QString TableAsText(const std::vector<TableRow>& rows, const TableText& o) {
  QString out = QStringLiteral("Azimuth°  Relative field        dB");
  if (o.erp)
    out += QStringLiteral("   ERP (kW)  ERP (dBk)   H field   H (kW)  H (dBk)   V field   V (kW)  V (dBk)");
  out += QLatin1Char('\n');
  for (const TableRow& r : rows) {
    RowTexts t = Texts(r, o);
    QString line = t.azimuth.rightJustified(8) + t.field.rightJustified(16) + t.db.rightJustified(10);
    if (o.erp)
      line += t.erp.kw.rightJustified(11) + t.erp.dbk.rightJustified(11) + t.h.rightJustified(10) +
              t.erpH.kw.rightJustified(9) + t.erpH.dbk.rightJustified(9) + t.v.rightJustified(10) +
              t.erpV.kw.rightJustified(9) + t.erpV.dbk.rightJustified(9);
    if (!t.note.isEmpty()) line += QStringLiteral("  ") + t.note;
    if (r.additional) line += QStringLiteral(", additional azimuth");
    out += line + QLatin1Char('\n');
  }
  return out;
}

QString TableAsCsv(const std::vector<TableRow>& rows, const TableText& o) {
  // Our one CSV (RFC 4180): a header row, ',' between cells, '.' decimals, CRLF.
  // The ERP columns stand only with --erp, so a number column is never empty.
  QString out = o.erp ? QStringLiteral(
                            "azimuth,relative_field,db,erp_kw,erp_dbk,additional,extreme,h_field,h_erp_kw,"
                            "h_erp_dbk,v_field,v_erp_kw,v_erp_dbk\r\n")
                      : QStringLiteral("azimuth,relative_field,db,additional,extreme,h_field,v_field\r\n");
  for (const TableRow& r : rows) {
    RowTexts t = Texts(r, o);
    const QString additional = r.additional ? QStringLiteral("yes") : QStringLiteral("no");
    QStringList cells{t.azimuth, t.field, t.db};
    if (o.erp)
      cells << t.erp.kw << t.erp.dbk << additional << t.note << t.h << t.erpH.kw << t.erpH.dbk << t.v
            << t.erpV.kw << t.erpV.dbk;
    else
      cells << additional << t.note << t.h << t.v;
    out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return out;
}

QString TableAsLms(const std::vector<TableRow>& rows) {
  QString out = QStringLiteral("azimuth,relative_field,additional\r\n");
  for (const TableRow& r : rows)
    out += QStringLiteral("%1,%2,%3\r\n")
               .arg(r.azimuth)
               .arg(Fixed(r.field, 3), r.additional ? QStringLiteral("yes") : QStringLiteral("no"));
  return out;
}

}  // namespace vantrel::cli
