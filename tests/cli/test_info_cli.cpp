#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "HostileFiles.h"
#include "info/JsonWriter.h"

using vantrel::testing::Example;
using vantrel::testing::Native;
using vantrel::testing::ReasonText;
using vantrel::testing::RunVantrel;
using vantrel::testing::SystemReason;

// Only what could be a pattern is taken as one: a .FIG or .PAT that gives no value,
// or that holds bytes no text file holds, is refused with one line and the rest of
// a batch goes on; one that gives some values is read, said to lack the rest.
TEST(InfoCli, WhatIsNoPatternIsRefused) {
  QTemporaryDir dir;
  auto write = [&dir](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  };
  const QString junk = write("junk.fig", "junk\n");
  const QString words = write("words.pat", "north east south west\n");
  const QString png =
      write("picture.pat", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + "1,2,3");
  QFile example(Example("KVXR-directional.fig"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QString cut = write("cut.fig", example.read(400));
  const struct {
    QString file;
    const char* reason;
  } refused[] = {{junk, "no value could be read from it"},
                 {words, "no value could be read from it"},
                 {png, "it holds bytes no text file holds"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.file.toStdString());
    const QByteArray line =
        "vantrel: " + Native(c.file).toUtf8() + ": not a pattern file: " + c.reason + "\n";
    for (const char* command : {"info", "check", "table", "lint"}) {
      auto r = RunVantrel({command, c.file});
      EXPECT_EQ(r.exitCode, 1) << command;
      EXPECT_EQ(r.err, line) << command;
      EXPECT_TRUE(r.out.isEmpty()) << command;
    }
  }
  auto batch = RunVantrel({"info", junk, Example("omni-KTLN.pat")});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_TRUE(batch.out.contains("omni-KTLN.pat")) << batch.out.constData();
  auto damaged = RunVantrel({"info", cut});
  EXPECT_EQ(damaged.exitCode, 0);
  EXPECT_TRUE(damaged.err.endsWith(" values; the rest are 0.\n")) << damaged.err.constData();
}

TEST(InfoCli, JsonHasTheDocument) {
  auto r = RunVantrel({"info", Example("KVXR-directional.fig"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  QStringList keys = o.keys();
  keys.sort();
  EXPECT_EQ(keys, QStringList({"Text3", "Textaz", "analysis", "antitext", "comments", "fields", "file",
                               "header", "horizontal", "horizontalDb", "kind", "notes", "plotScale",
                               "statistics", "vertical", "verticalDb"}));
  EXPECT_EQ(o["file"].toString(), Example("KVXR-directional.fig"));
  EXPECT_EQ(o["kind"].toString(), "FIG");
  EXPECT_EQ(o["header"].toArray().size(), 26);
  EXPECT_EQ(o["header"].toArray()[1].toString(), "KVXR");
  EXPECT_EQ(o["horizontal"].toArray().size(), 360);
  EXPECT_EQ(o["verticalDb"].toArray().size(), 360);
  // The dB texts are built for the JSON, which the other commands skip.
  EXPECT_EQ(o["horizontalDb"].toArray()[0].toString(), "-0.810");
  EXPECT_EQ(o["verticalDb"].toArray()[1].toString(), "-4.702");
  EXPECT_EQ(o["antitext"].toString(), "120");
  EXPECT_EQ(o["Textaz"].toString(), "0");
  EXPECT_EQ(o["plotScale"].toDouble(), 1.0);
  QJsonObject h = o["statistics"].toObject()["horizontal"].toObject();
  EXPECT_EQ(h["maximum"].toDouble(), 1.0);
  EXPECT_TRUE(o["comments"].toString().startsWith("Comments: Directional protection toward 215° True."));
  // Shortest round-trip numbers: a value read as 0.911 prints as 0.911.
  EXPECT_TRUE(r.out.contains("0.911")) << r.out.left(400).constData();
}

// "fields" names the header for people: texts, numbers as numbers, the sketch's
// answers as true or false, the rotation in degrees; the older keys stay.
TEST(InfoCli, JsonFieldsNameTheHeader) {
  auto r = RunVantrel({"info", "--rotate", "90", Example("WQMB-facemount.fig"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  const QJsonObject f = o["fields"].toObject();
  EXPECT_EQ(f["callSign"].toString(), "WQMB");
  EXPECT_EQ(f["city"].toString(), "Pine Hollow, VT");
  EXPECT_EQ(f["figureNumber"].toString(), "5120");
  EXPECT_EQ(f["frequencyMHz"].toDouble(), 101.3);
  EXPECT_EQ(f["mountKind"].toString(), "face");
  EXPECT_EQ(f["faceOrientation"].toDouble(), 60);
  EXPECT_EQ(f["bracketAzimuth"].toDouble(), 90);
  EXPECT_TRUE(f["sketchApplies"].isBool());
  EXPECT_TRUE(f["rotated"].toBool());
  EXPECT_EQ(f["rotation"].toDouble(), 90);
  for (const char* kept : {"Text3", "Textaz", "antitext", "header", "comments"})
    EXPECT_TRUE(o.contains(kept)) << kept;
  EXPECT_EQ(o["header"].toArray().size(), 26);
  EXPECT_EQ(o["Textaz"].toString(), "90");
  // A text that is no number is null among the numbers, and stays in "header".
  QTemporaryDir dir;
  QFile in(Example("WQMB-facemount.fig"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  const qsizetype third = bytes.indexOf('~', bytes.indexOf('~', bytes.indexOf('~') + 1) + 1);
  bytes.replace(third + 1, bytes.indexOf('~', third + 1) - third - 1, "FM band");
  QFile out(dir.filePath("text.fig"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  r = RunVantrel({"info", out.fileName(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QJsonObject t = QJsonDocument::fromJson(r.out).object();
  EXPECT_TRUE(t["fields"].toObject()["frequencyMHz"].isNull());
  EXPECT_EQ(t["header"].toArray()[3].toString(), "FM band");
}

TEST(InfoCli, OperationsApplyInOrder) {
  auto rotated =
      RunVantrel({"info", "--rotate", "90", "--scale", "rms", Example("WQMB-facemount.fig"), "--json"});
  ASSERT_EQ(rotated.exitCode, 0) << rotated.err.constData();
  QJsonObject o = QJsonDocument::fromJson(rotated.out).object();
  EXPECT_EQ(o["Textaz"].toString(), "90");
  EXPECT_EQ(o["Text3"].toString(), "1");
  EXPECT_NEAR(o["statistics"].toObject()["horizontal"].toObject()["rms"].toDouble(), 1.0, 1e-12);
  EXPECT_EQ(o["plotScale"].toDouble(), 0.5);
  EXPECT_EQ(o["horizontalDb"].toArray()[1].toString(), "-0.683");  // of the turned, scaled values
  EXPECT_TRUE(o["comments"].toString().endsWith("This tower has a rotatable index plate. "));

  // A turn of -180 is carried out as 180, so the two turns add up to 360.
  auto twice = RunVantrel({"info", "--rotate=180", "--rotate", "-180", Example("omni-KTLN.pat"), "--json"});
  ASSERT_EQ(twice.exitCode, 0);
  QJsonObject t = QJsonDocument::fromJson(twice.out).object();
  EXPECT_EQ(t["kind"].toString(), "PAT");
  EXPECT_EQ(t["Textaz"].toString(), "360");  // 180 + (-180 carried out as 180)
}

TEST(InfoCli, ReadableSummary) {
  auto r = RunVantrel({"info", Example("omni-KTLN.pat")});
  ASSERT_EQ(r.exitCode, 0);
  QString text = QString::fromUtf8(r.out);
  EXPECT_TRUE(text.contains("PAT pattern:"));
  EXPECT_TRUE(text.contains("Plot scale: 1.000"));
  EXPECT_TRUE(text.contains("Vertical   RMS 0.000, maximum 0.000 at 0°"));
}

TEST(InfoCli, ErrorsAndUsage) {
  QTemporaryDir dir;
  QFile txt(dir.filePath("notes.txt"));
  ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
  txt.write("hello");
  txt.close();
  struct Case {
    QStringList args;
    int exit;
    const char* errPart;
  } cases[] = {
      {{"info", dir.filePath("missing.fig")}, 1, "missing.fig: "},
      {{"info", txt.fileName()}, 1, "notes.txt: not a pattern file"},
      {{"info", dir.path() + "/"}, 1, "not a pattern file"},
      {{"info"}, 2, "Usage: vantrel info"},
      {{"info", "--rotate", "360", Example("omni-KTLN.pat")}, 2, "-359 to 359"},
      {{"info", "--rotate", "ten", Example("omni-KTLN.pat")}, 2, "-359 to 359"},
      {{"info", "--scale", "db", Example("omni-KTLN.pat")}, 2, "rms, max or together"},
      {{"info", "--bogus", Example("omni-KTLN.pat")}, 2, "Usage: vantrel info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    auto r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, c.exit);
    EXPECT_TRUE(r.err.contains(c.errPart)) << r.err.constData();
    if (c.exit == 1) {
      EXPECT_TRUE(r.err.startsWith("vantrel: ")) << r.err.constData();
    }
  }
  EXPECT_EQ(RunVantrel({"--version"}).exitCode, 0);
  auto help = RunVantrel({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("vantrel info"));
}

TEST(InfoCli, AnalysisFiguresInJsonAndText) {
  auto r = RunVantrel({"info", Example("KVXR-directional.fig"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject a = QJsonDocument::fromJson(r.out).object()["analysis"].toObject();
  QJsonObject h = a["horizontal"].toObject();
  QStringList keys = h.keys();
  keys.sort();
  EXPECT_EQ(keys, QStringList({"beamAxis", "beamwidth10dB", "circularityDb", "directivityDb", "frontToBackDb",
                               "frontToRearDb", "halfPowerBeamwidth", "maximumRun", "minimumRun", "nulls"}));
  // Maximum 1 from 33 to 37, its axis at 35; 0.280 from 207 to 223 behind it and as the minimum.
  EXPECT_EQ(h["beamAxis"].toDouble(), 35);
  EXPECT_EQ(h["maximumRun"].toArray(), QJsonArray({33, 37}));
  EXPECT_EQ(h["minimumRun"].toArray(), QJsonArray({207, 223}));
  EXPECT_NEAR(h["frontToBackDb"].toDouble(), -20 * std::log10(0.28), 1e-9);
  EXPECT_NEAR(h["circularityDb"].toDouble(), -20 * std::log10(0.28), 1e-9);
  EXPECT_GT(h["halfPowerBeamwidth"].toDouble(), 100);
  // 0.280 from 207 to 223: one flat null, reported at its middle.
  QJsonArray nulls = h["nulls"].toArray();
  ASSERT_EQ(nulls.size(), 1);
  EXPECT_EQ(nulls[0].toObject()["azimuth"].toInt(), 215);
  EXPECT_NEAR(nulls[0].toObject()["depthDb"].toDouble(), -20 * std::log10(0.28), 1e-9);
  // The vertical component never falls 10 dB.
  QJsonObject v = a["vertical"].toObject();
  EXPECT_GT(v["halfPowerBeamwidth"].toDouble(), 100);
  EXPECT_TRUE(v["beamwidth10dB"].isNull());

  r = RunVantrel({"info", Example("omni-KTLN.pat"), "--json"});
  ASSERT_EQ(r.exitCode, 0);
  QJsonObject omni = QJsonDocument::fromJson(r.out).object()["analysis"].toObject()["horizontal"].toObject();
  EXPECT_TRUE(omni["halfPowerBeamwidth"].isNull());
  EXPECT_TRUE(omni["beamwidth10dB"].isNull());

  // Every value equal: no beam, in the JSON and the table; the designed statistics stay.
  r = RunVantrel({"info", VANTREL_TEST_DATA "/engineering/constant-0.9.pat", "--json"});
  ASSERT_EQ(r.exitCode, 0);
  const QJsonObject flatDoc = QJsonDocument::fromJson(r.out).object();
  EXPECT_TRUE(flatDoc["analysis"].toObject()["horizontal"].toObject()["beamAxis"].isNull());
  EXPECT_EQ(flatDoc["statistics"].toObject()["horizontal"].toObject()["maximumAzimuth"].toInt(), 0);
  r = RunVantrel({"info", VANTREL_TEST_DATA "/engineering/constant-0.9.pat"});
  EXPECT_TRUE(r.out.contains("\n  Beam axis               none")) << r.out.constData();
  EXPECT_TRUE(r.out.contains(
      "Horizontal RMS 0.900, maximum 0.900 at every azimuth, minimum 0.900 at every azimuth\n"))
      << r.out.constData();

  QTemporaryDir dir;
  QString zeros = dir.filePath("zeros.pat");
  {
    QFile f(zeros);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 360; ++i) f.write("0\r\n");
  }
  r = RunVantrel({"info", zeros, "--json"});
  ASSERT_EQ(r.exitCode, 0);
  a = QJsonDocument::fromJson(r.out).object()["analysis"].toObject();
  EXPECT_TRUE(a["horizontal"].isNull()) << "no maximum above 0: no figures";
  EXPECT_TRUE(a["vertical"].isNull()) << "1E-09 everywhere: a .PAT file has no vertical component";
  EXPECT_TRUE(a["composite"].isNull());

  r = RunVantrel({"info", Example("KVXR-directional.fig")});
  ASSERT_EQ(r.exitCode, 0);
  QString text = QString::fromUtf8(r.out);
  EXPECT_TRUE(text.contains("\nAnalysis                  Horizontal    Vertical      Composite\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\n  Beam axis               35°           ")) << text.toStdString();
  // Outside the sheet the maximum and minimum are runs with their centres.
  EXPECT_TRUE(
      text.contains("Horizontal RMS 0.649, maximum 1.000 over 33–37°, centre 35°, minimum 0.280 over "
                    "207–223°, centre 215°\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\n  Front-to-back           11.06 dB")) << text.toStdString();
  EXPECT_LT(text.indexOf("Plot scale:"), text.indexOf("Analysis")) << "added after the existing lines";
  EXPECT_LT(text.indexOf("Analysis"), text.indexOf("Comments:"));

  // A .PAT file's vertical component is absent, not a circle.
  r = RunVantrel({"info", Example("omni-KTLN.pat")});
  text = QString::fromUtf8(r.out);
  EXPECT_TRUE(text.contains("\n  no vertical component\n")) << text.toStdString();
  EXPECT_FALSE(text.contains("Circularity             0.00 dB")) << text.toStdString();
}

TEST(InfoCli, CompositeAndScalingTogether) {
  // WQMB has both components; the composite takes the larger at each azimuth and
  // --scale together puts its maximum at 1 while keeping V/H.
  auto plain = RunVantrel({"info", Example("WQMB-facemount.fig"), "--json"});
  auto together = RunVantrel({"info", "--scale", "together", Example("WQMB-facemount.fig"), "--json"});
  ASSERT_EQ(together.exitCode, 0) << together.err.constData();
  QJsonObject p = QJsonDocument::fromJson(plain.out).object(),
              t = QJsonDocument::fromJson(together.out).object();
  QJsonArray ph = p["horizontal"].toArray(), pv = p["vertical"].toArray();
  QJsonArray th = t["horizontal"].toArray(), tv = t["vertical"].toArray();
  double largest = 0;
  for (int a = 0; a < 360; ++a) largest = std::max({largest, ph[a].toDouble(), pv[a].toDouble()});
  double scaledLargest = 0;
  for (int a = 0; a < 360; ++a) {
    EXPECT_NEAR(th[a].toDouble(), ph[a].toDouble() / largest, 1e-12);
    EXPECT_NEAR(tv[a].toDouble(), pv[a].toDouble() / largest, 1e-12);
    scaledLargest = std::max({scaledLargest, th[a].toDouble(), tv[a].toDouble()});
  }
  EXPECT_DOUBLE_EQ(scaledLargest, 1.0);
  EXPECT_TRUE(t["analysis"].toObject()["composite"].isObject());
}

TEST(InfoCli, NegativeValuesAreReadAsGivenWithANote) {
  QTemporaryDir dir;
  QString path = dir.filePath("negative.pat");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 360; ++i) f.write(i == 90 ? "-0.25\r\n" : i == 91 ? "-0.5\r\n" : "0.75\r\n");
  }
  auto r = RunVantrel({"info", path, "--json"});
  ASSERT_EQ(r.exitCode, 0);
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(o["horizontal"].toArray()[91].toDouble(), -0.5);
  EXPECT_EQ(o["notes"].toArray(),
            QJsonArray({"2 values of the horizontal component below 0, read as given (smallest -0.5)"}));
}

TEST(CliHelp, UsageLineSaysVantrelNotThePath) {
  // The usage line names the program as the README does, never the path it was started by.
  for (const char* command : {"info", "export", "render"}) {
    SCOPED_TRACE(command);
    auto r = RunVantrel({QString::fromLatin1(command), QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    const QByteArray firstLine = r.out.left(r.out.indexOf('\n'));
    EXPECT_TRUE(firstLine.startsWith(QByteArray("Usage: vantrel ") + command + " [options]"))
        << firstLine.constData();
    EXPECT_FALSE(r.out.contains(QByteArray(VANTREL_EXE))) << r.out.constData();
  }
}

TEST(InfoCli, ManyFilesGiveOneResultEachInInputOrderAndGoOnPastAFailure) {
  const QString fig = Example("KVXR-directional.fig"), pat = Example("omni-KTLN.pat");
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.fig");

  // JSON Lines: one compact object a line, each the same document one file alone gives.
  auto r = RunVantrel({"info", "--json", fig, missing, pat, fig});
  EXPECT_EQ(r.exitCode, 1) << "a failed input makes the run fail";
  EXPECT_EQ(r.err, "vantrel: " + Native(missing).toUtf8() + ": " +
                       ReasonText(SystemReason::NoSuchFile).toUtf8() + "\n");
  QList<QByteArray> lines = r.out.split('\n');
  ASSERT_EQ(lines.size(), 4) << r.out.constData();
  EXPECT_TRUE(lines[3].isEmpty());
  const QString expected[] = {fig, pat, fig};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QJsonParseError error;
    QJsonDocument line = QJsonDocument::fromJson(lines[i], &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(line, QJsonDocument::fromJson(RunVantrel({"info", "--json", expected[i]}).out));
    EXPECT_EQ(line["file"].toString(), expected[i]) << "each line names its file";
  }

  // Text: each file's block, which starts with the line naming it, an empty line between.
  r = RunVantrel({"info", pat, fig});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_EQ(r.out, RunVantrel({"info", pat}).out + "\n" + RunVantrel({"info", fig}).out);
  EXPECT_TRUE(r.out.startsWith("PAT pattern: " + pat.toUtf8() + "\n")) << r.out.constData();
}

TEST(InfoCli, JsonNumbersAreTheShortestThatReadBack) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-215, "-215"},
      {0.911, "0.911"},
      {1.0 / 3, "0.3333333333333333"},
      {100000, "100000"},
      {1e-4, "1e-04"},
      {0.000123456, "0.000123456"},
      {0.001, "0.001"},
      {2.5e-7, "2.5e-07"},
      {9007199254740992.0, "9007199254740992"},
      {1e16, "1e+16"},
      {5.993e16, "5.993e+16"},
      {1e300, "1e+300"},
      {123456.75, "123456.75"},
      {-1.5e-300, "-1.5e-300"},
      {std::nan(""), "null"},
      {HUGE_VAL, "null"},
  };
  for (const Case& c : cases) {
    char text[vantrel::kNumberTextSize];
    const int length = vantrel::JsonNumberText(c.value, text);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), c.text) << c.value;
  }
}

// The digits are those of the exponent form std::to_chars gives, for values read
// from text with a few decimals (the quick way) and for any other value.
TEST(InfoCli, JsonNumberDigitsAreTheShortestRoundTrip) {
  std::mt19937_64 random(37);
  std::vector<double> values = {0.1,
                                0.9110,
                                0.0001,
                                1.5,
                                99.95,
                                359.9,
                                0.3,
                                2.675,
                                1e-7,
                                123456789.125,
                                99999999999999.9,
                                0.1 + 0.2,
                                1.0 / 3,
                                5e-324,
                                1.7976931348623157e308};
  for (int n = 0; n < 200000; ++n) {
    const int decimals = static_cast<int>(random() % 10);
    const auto whole = static_cast<double>(random() % 100000000);
    const double step = std::pow(10.0, -decimals);
    values.push_back((whole + static_cast<double>(random() % 1000)) * step);
    double any = 0;
    const std::uint64_t bits = random();
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(std::fabs(any));
    values.push_back(std::nextafter(values[values.size() - 2], 1e300));
  }
  for (double v : values) {
    if (!(v > 0) || !std::isfinite(v) || std::trunc(v) == v) continue;
    char sci[64];
    char* end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
    const std::string text(sci, static_cast<std::size_t>(end - sci));
    const std::size_t e = text.find('e');
    std::string expected = text.substr(0, e);
    expected.erase(std::remove(expected.begin(), expected.end(), '.'), expected.end());
    const int expectedPoint = std::stoi(text.substr(e + 1)) + 1;
    char digits[20];
    int decpt = 0;
    const int count = vantrel::ShortestDigits(v, digits, decpt);
    ASSERT_EQ(std::string(digits, static_cast<std::size_t>(count)), expected) << text;
    ASSERT_EQ(decpt, expectedPoint) << text;
  }
}

// Every document keeps one layout: what a reader parses and writes back again in
// the same layout gives the same bytes (sorted keys, four-space indent, empty
// arrays on two lines, the numbers' text), also for hostile header texts.
TEST(InfoCli, JsonKeepsItsLayout) {
  QTemporaryDir dir;
  QFile example(Example("KVXR-directional.fig"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  QByteArray bytes = example.readAll();
  bytes.replace(0, bytes.indexOf('~'), "Ctl\x1f \"q\" \\ K\xe9X\x80 <!--</x>");
  const QString hostile = dir.filePath("hostile.fig");
  vantrel::testing::WriteFile(hostile, bytes);
  QStringList files = {Example("KVXR-directional.fig"), Example("WQMB-facemount.fig"),
                       Example("omni-KTLN.pat"), hostile};
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    auto r = RunVantrel({"info", "--rotate", "37", "--scale", "rms", file, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out, QJsonDocument::fromJson(r.out).toJson(QJsonDocument::Indented));
  }
  auto r = RunVantrel(QStringList{"info", "--json"} + files);
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QList<QByteArray> lines = r.out.split('\n');
  ASSERT_EQ(lines.size(), files.size() + 1);
  for (qsizetype i = 0; i < files.size(); ++i)
    EXPECT_EQ(lines[i], QJsonDocument::fromJson(lines[i]).toJson(QJsonDocument::Compact)) << i;
  EXPECT_TRUE(r.out.contains("\"Ctl\\u001f \\\"q\\\" \\\\ K\xc3\xa9X\xe2\x82\xac <!--</x>\""))
      << r.out.left(900).constData();
}
