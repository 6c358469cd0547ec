// `vantrel check`, `table` and `compare` on the examples and on small patterns
// made for the purpose, with their figures worked out by hand.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "CliRunner.h"

using vantrel::testing::Example;
using vantrel::testing::RunVantrel;

namespace {

QString Data(const char* name) {
  return vantrel::testing::FromRoot(QStringLiteral(VANTREL_TEST_DATA "/engineering/") + name);
}

TEST(CheckCli, ExamplesAgainstTheLimits) {
  struct Case {
    const char* name;
    QString file;
    int exitCode;
    double ratio, maxAz, minAz;  // 73.316(b)(1)
    bool ratioPass;
    double change;  // 73.316(b)(2)
    int from, to;
    bool changePass;
  } cases[] = {
      // 1 at 33-37, 0.28 at 207-223 (the composite: the vertical stays below).
      {"directional example", Example("KVXR-directional.fig"), 0, -20 * std::log10(0.28), 35, 215, true, 1.09,
       129, 139, true},
      // Maximum 1 from 300 across north to 60, 0.1 from 180 to 200; from 0.1 at
      // 200 to 0.55 at 210 is 20 log10(5.5).
      {"failing pattern", Data("failing-directional.pat"), 3, 20, 0, 190, false, 20 * std::log10(5.5), 200,
       210, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunVantrel({"check", c.file, "--json"});
    ASSERT_EQ(r.exitCode, c.exitCode) << r.err.constData();
    QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["file"].toString(), c.file);
    QJsonObject b1 = o["maxToMinDb"].toObject(), b2 = o["change10Db"].toObject();
    EXPECT_NEAR(b1["value"].toDouble(), c.ratio, 1e-9);
    EXPECT_EQ(b1["limit"].toDouble(), 15);
    EXPECT_EQ(b1["pass"].toBool(), c.ratioPass);
    EXPECT_EQ(b1["maximumAzimuth"].toDouble(), c.maxAz);
    EXPECT_EQ(b1["minimumAzimuth"].toDouble(), c.minAz);
    EXPECT_NEAR(b2["value"].toDouble(), c.change, 0.005);
    EXPECT_EQ(b2["limit"].toDouble(), 2);
    EXPECT_EQ(b2["pass"].toBool(), c.changePass);
    EXPECT_EQ(b2["fromAzimuth"].toInt(), c.from);
    EXPECT_EQ(b2["toAzimuth"].toInt(), c.to);
  }

  // Text: one block a file; any failure makes the exit code 3.
  auto r = RunVantrel({"check", Example("KVXR-directional.fig"), Data("failing-directional.pat")});
  EXPECT_EQ(r.exitCode, 3) << r.err.constData();
  const QString text = QString::fromUtf8(r.out);
  EXPECT_TRUE(text.contains(
      "47 CFR 73.316(b)(1) maximum to minimum: 11.06 dB (maximum 1.000 over 33–37°, centre 35°; "
      "minimum 0.280 over 207–223°, centre 215°), limit 15.00 dB: pass"))
      << text.toStdString();
  EXPECT_TRUE(
      text.contains("47 CFR 73.316(b)(2) change over 10°: 1.09 dB (between 129° and 139°), limit 2.00 dB: "
                    "pass"));
  EXPECT_TRUE(text.contains("applies to stations that must protect other stations"));
  EXPECT_TRUE(text.contains("failing-directional.pat: FAIL"));

  // A constant pattern has no azimuth of its maximum or minimum, nor of a change.
  r = RunVantrel({"check", Data("constant-0.9.pat")});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.contains("maximum to minimum: 0.00 dB (0.900 at every azimuth), limit 15.00 dB: pass\n"))
      << r.out.constData();
  EXPECT_TRUE(r.out.contains("change over 10°: 0.00 dB (no change anywhere), limit 2.00 dB: pass\n"));
  r = RunVantrel({"check", Data("constant-0.9.pat"), "--json"});
  const QJsonObject flat = QJsonDocument::fromJson(r.out).object();
  for (const char* key : {"maximumAzimuth", "minimumAzimuth", "maximumRun", "minimumRun"})
    EXPECT_TRUE(flat["maxToMinDb"].toObject()[key].isNull()) << key;
  EXPECT_TRUE(flat["change10Db"].toObject()["fromAzimuth"].isNull());
  EXPECT_EQ(QJsonDocument::fromJson(RunVantrel({"check", Example("KVXR-directional.fig"), "--json"}).out)
                .object()["maxToMinDb"]
                .toObject()["maximumRun"]
                .toArray(),
            QJsonArray({33, 37}));

  // Limits of one's own, an unreadable file (1, even beside a failure) and usage errors (2).
  EXPECT_EQ(RunVantrel({"check", Data("failing-directional.pat"), "--max-ratio", "21", "--max-change", "15"})
                .exitCode,
            0);
  EXPECT_EQ(RunVantrel({"check", Data("failing-directional.pat"), Data("missing.pat")}).exitCode, 1);
  EXPECT_EQ(RunVantrel({"check"}).exitCode, 2);
  EXPECT_EQ(RunVantrel({"check", Example("omni-KTLN.pat"), "--max-ratio", "x"}).exitCode, 2);
}

TEST(TableCli, FilingRowsWithErp) {
  auto r = RunVantrel({"table", Example("KVXR-directional.fig"), "--erp", "6", "-o", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  // The composite: 36 rows on the 10 degree steps, the maximum at 35 and the
  // minimum at 215, with the H and V fields and their ERP beside it.
  ASSERT_EQ(lines.size(), 1 + 36 + 2);
  auto row = [&](const QStringList& rows, const QString& azimuth) {
    for (const QString& l : rows)
      if (l.simplified().startsWith(azimuth + ' ') || l.startsWith(azimuth + ',')) return l.simplified();
    return QString();
  };
  EXPECT_EQ(row(lines, "35"),
            "35 1.000 0.00 6.000 +7.78 1.000 6.000 +7.78 0.620 2.306 +3.63 maximum, additional azimuth");
  EXPECT_EQ(row(lines, "90"), "90 0.795 -1.99 3.792 +5.79 0.795 3.792 +5.79 0.527 1.666 +2.22");
  EXPECT_EQ(row(lines, "215"),
            "215 0.280 -11.06 0.470 -3.28 0.280 0.470 -3.28 0.217 0.283 -5.49 minimum, additional azimuth");

  // Three lobes and three nulls, a ripple of 0.2 dB on a flank, a null flat over
  // 89° and 90°: every lobe and null is listed at a whole degree and the ripple is not.
  r = RunVantrel({"table", Data("three-lobes.pat"), "--erp", "6", "--step", "30"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QStringList lobes = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(row(lobes, "30").endsWith(" maximum"));
  EXPECT_TRUE(row(lobes, "90").endsWith(" minimum"));
  EXPECT_TRUE(row(lobes, "200").endsWith("minimum, additional azimuth"));
  EXPECT_TRUE(row(lobes, "260").startsWith("260 0.700 -3.10 2.940 +4.68"));
  EXPECT_TRUE(row(lobes, "111").isEmpty());
  EXPECT_EQ(lobes.size(), 1 + 12 + 2);
  // 0.5286 at 330 - 10 is printed 0.529: 6 x 0.529^2 = 1.679 kW, 10 log10 = +2.25 dBk.
  r = RunVantrel({"table", Data("three-lobes.pat"), "--erp", "6", "--min-prominence", "0"});
  EXPECT_TRUE(row(QString::fromUtf8(r.out).split('\n'), "320").startsWith("320 0.529 -5.53 1.679 +2.25"))
      << r.out.constData();
  EXPECT_TRUE(row(QString::fromUtf8(r.out).split('\n'), "111").endsWith("maximum, additional azimuth"));

  // The LMS table: azimuth, field, additional.
  r = RunVantrel({"table", Data("three-lobes.pat"), "--format", "lms", "--step", "30"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> lms = r.out.split('\n');
  EXPECT_EQ(lms[0], "azimuth,relative_field,additional\r");
  EXPECT_EQ(lms[1], "0,0.750,no\r");
  EXPECT_EQ(lms[2], "30,1.000,no\r");
  EXPECT_TRUE(lms.contains("200,0.300,yes\r"));

  QTemporaryDir dir;
  const QString csv = dir.filePath("KVXR.csv");
  r = RunVantrel({"table", Example("KVXR-directional.fig"), "--erp", "6", "--step", "30", "-o", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> rows = f.readAll().split('\n');
  EXPECT_EQ(rows[0],
            "azimuth,relative_field,db,erp_kw,erp_dbk,additional,extreme,h_field,h_erp_kw,h_erp_dbk,v_field,"
            "v_erp_kw,v_erp_dbk\r");
  EXPECT_EQ(rows[1], "0,0.911,-0.81,4.980,+6.97,no,,0.911,4.980,+6.97,0.580,2.018,+3.05\r");
  EXPECT_EQ(rows[3], "35,1.000,0.00,6.000,+7.78,yes,maximum,1.000,6.000,+7.78,0.620,2.306,+3.63\r");
  // Without --erp no ERP columns; a field of 0 has the floor's dB, never an empty cell.
  r = RunVantrel({"table", Data("three-lobes.pat"), "--format", "csv", "--component", "v"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> vertical = r.out.split('\n');
  EXPECT_EQ(vertical[0], "azimuth,relative_field,db,additional,extreme,h_field,v_field\r");
  EXPECT_TRUE(vertical[1].startsWith("0,0.000,-180.00,no,")) << vertical[1].constData();
  // --format wins over the ending.
  r = RunVantrel({"table", Example("KVXR-directional.fig"), "--format", "lms", "-o", dir.filePath("k.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile k(dir.filePath("k.txt"));
  ASSERT_TRUE(k.open(QIODevice::ReadOnly));
  EXPECT_TRUE(k.readAll().startsWith("azimuth,relative_field,additional\r\n0,0.911,no\r\n"));

  // Usage errors.
  r = RunVantrel({"table", Example("omni-KTLN.pat"), "--component", "h"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_FALSE(r.out.contains("ERP")) << "no ERP columns without --erp";
  EXPECT_EQ(RunVantrel({"table", Example("omni-KTLN.pat"), "--component", "x"}).exitCode, 2);
  EXPECT_EQ(RunVantrel({"table", Example("omni-KTLN.pat"), "--step", "7.5"}).exitCode, 2);
  EXPECT_EQ(RunVantrel({"table", Example("omni-KTLN.pat"), "--format", "pdf"}).exitCode, 2);
  EXPECT_EQ(RunVantrel({"table", Example("omni-KTLN.pat"), "--min-prominence", "-1"}).exitCode, 2);
  EXPECT_EQ(RunVantrel({"table", Example("omni-KTLN.pat"), "-o", dir.filePath("t.pdf")}).exitCode, 2);
}

TEST(CompareCli, MeasuredOverLicensed) {
  // Licensed 0.8 everywhere; measured 0.8 but 0.88 at 10-12 and 0.9 at 200.
  // Worst 20 log10(0.9 / 0.8) at 200; RMS sqrt((356 x 0.64 + 3 x 0.7744 + 0.81) / 360)
  // = 0.8009948 against 0.8: 100.124 %; the largest k is 0.8 / 0.9.
  auto r = RunVantrel({"compare", Data("measured-over.pat"), Data("licensed-0.8.pat"), "--json"});
  ASSERT_EQ(r.exitCode, 3) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_TRUE(o["exceeds"].toBool());
  EXPECT_EQ(o["excessCount"].toInt(), 4);
  EXPECT_EQ(o["excessRanges"].toArray(), QJsonArray({QJsonArray{10, 12}, QJsonArray{200, 200}}));
  QJsonObject worst = o["worstExcess"].toObject();
  EXPECT_EQ(worst["azimuth"].toInt(), 200);
  EXPECT_NEAR(worst["db"].toDouble(), 1.02305, 1e-5);
  EXPECT_EQ(worst["measured"].toDouble(), 0.9);
  EXPECT_EQ(worst["licensed"].toDouble(), 0.8);
  const double rms = std::sqrt((356 * 0.64 + 3 * 0.7744 + 0.81) / 360);
  EXPECT_NEAR(o["rmsPercent"].toDouble(), 100 * rms / 0.8, 1e-9);
  EXPECT_NEAR(o["rmsPercent"].toDouble(), 100.1243, 1e-4);
  EXPECT_NEAR(o["scale"].toDouble(), 0.8 / 0.9, 1e-12);
  EXPECT_NEAR(o["scaledRmsPercent"].toDouble(), 100 * rms / 0.9, 1e-9);

  r = RunVantrel({"compare", Data("measured-over.pat"), Data("licensed-0.8.pat")});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(r.out.contains("Measured exceeds licensed at 4 azimuths: 10–12°, 200°")) << r.out.constData();
  EXPECT_TRUE(r.out.contains("Worst excess: 1.02 dB at 200° (measured 0.900, licensed 0.800)"));

  // Within the licensed pattern: exit 0, scale 1.
  r = RunVantrel({"compare", Data("licensed-0.8.pat"), Data("measured-over.pat"), "--json"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  o = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(o["excessCount"].toInt(), 0);
  EXPECT_EQ(o["scale"].toDouble(), 1.0);
  EXPECT_TRUE(o["worstExcess"].isNull());
  EXPECT_EQ(RunVantrel({"compare", Data("licensed-0.8.pat")}).exitCode, 2);
}

TEST(CompareCli, VerdictsOnTheLicensedPatternAndTheRms) {
  // 0.672 everywhere against 0.8: never above it, and its RMS 84 % of the licensed RMS.
  struct Case {
    const char* name;
    QStringList extra;
    bool rmsPass;
    int exitCode;
  } cases[] = {
      {"below the default 85 %", {}, false, 3},
      {"exactly at the percentage given", {"--min-rms-percent", "84"}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunVantrel(
        QStringList{"compare", Data("measured-0.672.pat"), Data("licensed-0.8.pat"), "--json"} + c.extra);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.constData();
    QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(o["withinLicensed"].toObject()["pass"].toBool());
    EXPECT_NEAR(o["rms"].toObject()["percent"].toDouble(), 84, 1e-9);
    EXPECT_EQ(o["rms"].toObject()["pass"].toBool(), c.rmsPass);
    EXPECT_EQ(o["pass"].toBool(), c.rmsPass);
    EXPECT_EQ(o["component"].toString(), "composite");
  }
  auto r = RunVantrel({"compare", Data("measured-0.672.pat"), Data("licensed-0.8.pat")});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(r.out.contains("Never above the licensed pattern: PASS\n")) << r.out.constData();
  EXPECT_TRUE(r.out.contains("RMS at least 85 % of the licensed RMS (84.00 %): FAIL\n"));
  // Both verdicts fail on the pattern above the licensed one when more RMS is asked for.
  r = RunVantrel(
      {"compare", Data("measured-over.pat"), Data("licensed-0.8.pat"), "--min-rms-percent", "101"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(r.out.contains("Never above the licensed pattern: FAIL\n"));
  EXPECT_TRUE(r.out.contains("(100.12 %): FAIL\n"));

  // An absent pattern on either side is refused, never given a percentage.
  const struct {
    QStringList arguments;
    const char* file;
    const char* component;
  } absent[] = {
      {{Data("licensed-0.8.pat"), Data("zeros.pat")}, "zeros.pat", "composite"},
      {{Data("zeros.pat"), Data("licensed-0.8.pat")}, "zeros.pat", "composite"},
      {{Example("omni-KTLN.pat"), Example("WQMB-facemount.fig"), "--component", "v"},
       "omni-KTLN.pat",
       "vertical"},
  };
  for (const auto& a : absent) {
    r = RunVantrel(QStringList{"compare"} + a.arguments);
    EXPECT_EQ(r.exitCode, 1) << r.out.constData();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    EXPECT_TRUE(r.err.contains(a.file)) << r.err.constData();
    EXPECT_TRUE(r.err.contains(QByteArray("the ") + a.component +
                               " component is absent (no value above 1E-09): nothing to compare"))
        << r.err.constData();
  }
  EXPECT_EQ(
      RunVantrel({"compare", Data("licensed-0.8.pat"), Data("licensed-0.8.pat"), "--min-rms-percent", "x"})
          .exitCode,
      2);
}

}  // namespace

namespace {

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReportCli, OnePageWithTheFiguresAndTheirRules) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  auto r = RunVantrel({"report", Example("KVXR-directional.fig"), "--erp", "6", "--licensed",
                       Example("KVXR-directional.fig"), "-o", pdf});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QString text = PdfText(pdf);
  for (const char* expected : {"KVXR, Figure 4417-A: azimuth pattern", "47 CFR 73.316(b)(1)",
                               "47 CFR 73.316(b)(2)", "11.06 dB", "1.09 dB", "PASS", "+7.78", "3.792",
                               "Measured against licensed", "stays within the licensed pattern", "Composite"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // One page, Letter by default and A4 on request.
  auto info = [](const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  };
  EXPECT_TRUE(info(pdf).contains("Pages: 1")) << info(pdf).toStdString();
  EXPECT_TRUE(info(pdf).contains("612 x 792 pts")) << info(pdf).toStdString();
  ASSERT_EQ(RunVantrel({"report", Example("KVXR-directional.fig"), "--paper-size", "a4", "-o", pdf}).exitCode,
            0);
  EXPECT_TRUE(info(pdf).contains("Pages: 1"));
  EXPECT_TRUE(info(pdf).contains("(A4)")) << info(pdf).toStdString();

  const QString html = dir.filePath("report.html");
  ASSERT_EQ(RunVantrel({"report", Example("KVXR-directional.fig"), "-o", html}).exitCode, 0);
  QFile h(html);
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QByteArray page = h.readAll();
  EXPECT_TRUE(page.contains("id=\"readout\""));
  EXPECT_TRUE(page.contains("<svg"));
  EXPECT_FALSE(page.contains("<h1>")) << "the title is the page's own, once";
  EXPECT_TRUE(page.contains("<body class=\"page\">")) << "the page keeps its size in any window";
  EXPECT_EQ(RunVantrel({"report", Example("KVXR-directional.fig"), "-o", dir.filePath("r.png")}).exitCode, 2);
  EXPECT_EQ(
      RunVantrel({"report", Example("KVXR-directional.fig"), "--paper-size", "legal", "-o", pdf}).exitCode,
      2);
}

TEST(ReportCli, AnExhibitWithVerdictsAndTheFactsItCarries) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("exhibit.pdf");
  struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    std::vector<const char*> expected, absent;
  } cases[] = {
      // The composite (1 at 33-37) is above the licensed 0.8 at 109 azimuths, and its
      // RMS is 81.2 % of it: both verdicts fail, and the report exits as compare does.
      {"above the licensed pattern",
       {Example("KVXR-directional.fig"), "--erp", "6", "--licensed", Data("licensed-0.8.pat"), "--exhibit",
        "Exhibit 12", "--preparer", "R. Ostrander, P.E.", "--date", "2027-01-03"},
       3,
       {"Exhibit 12", "Prepared by", "R. Ostrander, P.E.", "2027-01-03", "0° = True North",
        "circular or elliptical", "licensed-0.8.pat", "composite, licensed", "1 above 2 at 109 azimuths",
        "Never above the licensed pattern", "FAIL", "(81.18 %)", "compare exits 3", "H kW", "2.306",
        "Horizontal: equal to the composite"},
       {}},
      // 0.61 dB from maximum to minimum: non-directional, the limits do not apply.
      {"non-directional",
       {Example("omni-KTLN.pat")},
       0,
       {"horizontal only", "Non-directional", "0.61 dB", "does not apply", "not applying"},
       {"PASS", "FAIL", "Elevation pattern"}},
      // A file with an elevation cut gets its panel; MSI files state their gain.
      {"an elevation cut",
       {Example("elevation-tilt2.msi")},
       0,
       {"Elevation pattern, VERTICAL", "Tilt 1.99°", "7.20 dBd"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunVantrel(QStringList{"report"} + c.arguments + QStringList{"-o", pdf});
    ASSERT_EQ(r.exitCode, c.exitCode) << r.err.constData();
    const QString text = PdfText(pdf).simplified();
    for (const char* e : c.expected)
      EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();
    for (const char* e : c.absent) EXPECT_FALSE(text.contains(QString::fromUtf8(e))) << e;
  }
  // An absent licensed pattern is refused and nothing is written.
  const QString none = dir.filePath("none.pdf");
  auto r =
      RunVantrel({"report", Example("KVXR-directional.fig"), "--licensed", Data("zeros.pat"), "-o", none});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("component is absent")) << r.err.constData();
  EXPECT_FALSE(QFile::exists(none));
}

}  // namespace
