// `vantrel convert`, and `info`, `render` and `export` reading other makers'
// formats, run as separate processes the way scripts use them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "CliRunner.h"

using vantrel::testing::Example;
using vantrel::testing::FromRoot;
using vantrel::testing::Native;
using vantrel::testing::ReadAll;
using vantrel::testing::RunVantrel;
using vantrel::testing::WriteFile;

namespace {

// The document without the name of the file it came from.
QJsonObject InfoJson(const QStringList& args) {
  auto r = RunVantrel(QStringList{"info"} + args + QStringList{"--json"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  o.remove("file");
  return o;
}

QString ThirdPartyMsi() { return FromRoot(QStringLiteral(VANTREL_THIRD_PARTY "/simulated_05T.msi")); }

// An MSI file of 72 points in 5-degree steps.
QByteArray CoarseMsi() {
  QByteArray b = "NAME Coarse\nFREQUENCY 98.1\nHORIZONTAL 72\n";
  for (int a = 0; a < 360; a += 5) b += QByteArray::number(a) + " " + (a == 90 ? "6.02" : "0") + "\n";
  return b;
}

}  // namespace

TEST(ConvertCli, FigToEveryFormatAndBackThroughInfo) {
  QTemporaryDir dir;
  const QString fig = Example("WQMB-facemount.fig");
  QJsonArray original = InfoJson({fig})["horizontal"].toArray();
  struct Case {
    QStringList args;
    QString out;
    double tolerance;
  } cases[] = {
      {{}, "w.msi", 6e-4}, {{}, "w.adf", 6e-4}, {{"--to", "edx"}, "w.pat", 6e-5},
      {{}, "w.csv", 6e-5}, {{}, "w2.fig", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out.toStdString());
    QString out = dir.filePath(c.out);
    auto r = RunVantrel(QStringList{"convert"} + c.args + QStringList{fig, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QStringList from = c.args.isEmpty() ? QStringList() : QStringList{"--from", "edx"};
    QJsonObject back = InfoJson(from + QStringList{out});
    QJsonArray h = back["horizontal"].toArray();
    ASSERT_EQ(h.size(), 360);
    for (int a = 0; a < 360; ++a) ASSERT_NEAR(h[a].toDouble(), original[a].toDouble(), c.tolerance) << a;
  }
  // The .FIG written by convert reads as the same document.
  EXPECT_EQ(InfoJson({dir.filePath("w2.fig")}), InfoJson({fig}));
}

// The examples are what a new user opens first: each reads whole and passes lint.
TEST(ExamplesCli, EveryExampleReadsWholeAndLintsClean) {
  QStringList patterns;
  for (const QFileInfo& f : QDir(QStringLiteral(VANTREL_EXAMPLES)).entryInfoList(QDir::Files))
    if (f.suffix() != QLatin1String("json")) patterns << f.absoluteFilePath();
  ASSERT_FALSE(patterns.isEmpty());
  auto r = RunVantrel(QStringList{"lint"} + patterns);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

TEST(ConvertCli, ThirdPartyMsiReadsAndSaysWhatItDid) {
  if (!QFileInfo::exists(ThirdPartyMsi())) GTEST_SKIP() << "third-party sample not found";
  auto r = RunVantrel({"info", ThirdPartyMsi()});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.startsWith("MSI Planet pattern: ")) << r.out.constData();
  EXPECT_TRUE(r.out.contains("Note: elevation cut VERTICAL (360 points) is not a component"))
      << r.out.constData();
  EXPECT_TRUE(r.out.contains("Note: vertical component empty (all 0)")) << r.out.constData();
  EXPECT_TRUE(r.out.contains("Frequency (MHz): 1845"));
  // Its elevation cut's figures: the beam 5 degrees down.
  EXPECT_TRUE(r.out.contains("Elevation (depression: degrees below the horizon)")) << r.out.constData();
  EXPECT_TRUE(r.out.contains("  VERTICAL                    5.00°")) << r.out.constData();
  EXPECT_FALSE(r.out.contains("resampled"));
}

TEST(ConvertCli, InfoSaysWhenAPatternWasResampled) {
  QTemporaryDir dir;
  QString msi = dir.filePath("coarse.msi");
  WriteFile(msi, CoarseMsi());
  QJsonObject o = InfoJson({msi});
  EXPECT_EQ(o["kind"].toString(), "MSI Planet");
  QStringList notes;
  for (const auto& n : o["notes"].toArray()) notes << n.toString();
  EXPECT_TRUE(
      notes.contains("horizontal component resampled onto whole degrees from 72 points, 5-degree steps, "
                     "0..355 degrees (linear in field)"))
      << notes.join('\n').toStdString();
  EXPECT_NEAR(o["horizontal"].toArray()[92].toDouble(), 0.5 + 0.5 * 2 / 5.0, 1e-3);  // between 90 and 95
}

// Our CSV always names its columns (pandas, R, spreadsheets); --header, which
// asked for that once, changes nothing and is for CSV output only.
TEST(ConvertCli, CsvHasItsHeaderRow) {
  QTemporaryDir dir;
  const QString bare = dir.filePath("bare.csv"), named = dir.filePath("named.csv");
  ASSERT_EQ(RunVantrel({"convert", Example("KVXR-directional.fig"), "-o", bare}).exitCode, 0);
  auto r = RunVantrel({"convert", "--header", Example("KVXR-directional.fig"), "-o", named});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(ReadAll(bare).startsWith("azimuth,relative_field\r\n0,"));
  EXPECT_EQ(ReadAll(named), ReadAll(bare));
  r = RunVantrel({"convert", "--header", Example("KVXR-directional.fig"), "-o", dir.filePath("x.msi")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("--header applies to csv output only")) << r.err.constData();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.msi")));
}

// Comments and the degree sign: MSI is written in ASCII, and the comments come
// back into a .FIG file and `info`, also when set on the way.
TEST(ConvertCli, MsiIsAsciiAndItsCommentReachesTheFigFile) {
  QTemporaryDir dir;
  const QString msi = dir.filePath("k.msi"), fig = dir.filePath("k.fig"), set = dir.filePath("set.fig");
  auto r = RunVantrel({"convert", Example("KVXR-directional.fig"), "-o", msi});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.err.contains("written as ASCII")) << r.err.constData();
  const QByteArray bytes = ReadAll(msi);
  EXPECT_TRUE(
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_TRUE(bytes.contains("215 deg True")) << bytes.constData();
  ASSERT_EQ(RunVantrel({"convert", msi, "-o", fig}).exitCode, 0);
  ASSERT_EQ(RunVantrel({"convert", msi, "--set", "comments=Set here", "-o", set}).exitCode, 0);
  EXPECT_TRUE(InfoJson({fig})["comments"].toString().contains("215 deg True"));
  EXPECT_EQ(InfoJson({set})["comments"].toString(), "Comments: Set here");
}

TEST(ConvertCli, RenderAndExportReadOtherFormats) {
  QTemporaryDir dir;
  QString msi = dir.filePath("coarse.msi");
  WriteFile(msi, CoarseMsi());
  QString png = dir.filePath("sheet.png");
  auto r = RunVantrel({"render", msi, "-o", png});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_GT(QFileInfo(png).size(), 1000);

  // An EDX file has our .PAT ending: it is read as EDX only when asked.
  QString edx = dir.filePath("coarse.pat");
  ASSERT_EQ(RunVantrel({"convert", msi, "--to", "edx", "-o", edx}).exitCode, 0);
  QString csv = dir.filePath("out.csv");
  r = RunVantrel({"export", "csv", "h", "--from", "edx", edx, "-o", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(ReadAll(csv).contains("\r\n90, 0.500, -6.0"));
}

TEST(ConvertCli, ManyInputsIntoAFolderUnderTheirOwnNames) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("out");
  QStringList inputs = {Example("KVXR-directional.fig"), Example("WQMB-facemount.fig"),
                        Example("omni-KTLN.pat")};
  auto r =
      RunVantrel(QStringList{"convert", "--to", "msi"} + inputs + QStringList{"-d", dir.filePath("out")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QStringList written = QDir(dir.filePath("out")).entryList(QDir::Files);
  written.sort();
  EXPECT_EQ(written.join(' ').toStdString(), "KVXR-directional.msi WQMB-facemount.msi omni-KTLN.msi");
  // What was filled in is said once for the batch, not once per file.
  EXPECT_TRUE(
      r.err.contains("vantrel: note: no elevation cut: VERTICAL written as 0 dB at every angle (no elevation "
                     "shaping) (3 files)\n"))
      << r.err.constData();
  // The gain note, the elevation note and the ASCII note of the two files whose
  // comments hold a degree sign.
  EXPECT_TRUE(r.err.contains("characters outside ASCII were written as ASCII")) << r.err.constData();
  EXPECT_EQ(r.err.count('\n'), 3) << r.err.constData();
}

TEST(ConvertCli, BadInputIsOneErrorLineAndWritesNothing) {
  QTemporaryDir dir;
  QString bad = dir.filePath("bad.msi");
  WriteFile(bad, "NAME x\nHORIZONTAL 360\n0 0\n1 0\n");
  QString out = dir.filePath("out.fig");
  auto r = RunVantrel({"convert", bad, "-o", out});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(QString::fromLocal8Bit(r.err),
            QStringLiteral("vantrel: %1: line 4: the file ends after 2 of 360 HORIZONTAL values\n")
                .arg(Native(bad)));
  EXPECT_FALSE(QFileInfo::exists(out));

  // An existing target survives a failed conversion; the good input of a batch is still written.
  QDir(dir.path()).mkdir("out");
  WriteFile(dir.filePath("out/bad.fig"), "keep me");
  r = RunVantrel({"convert", "--to", "fig", bad, Example("omni-KTLN.pat"), "-d", dir.filePath("out")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadAll(dir.filePath("out/bad.fig")), QByteArray("keep me"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("out/omni-KTLN.fig")));
  EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(ConvertCli, NeverWritesOverAnInput) {
  QTemporaryDir dir;
  QString pat = dir.filePath("p.pat");
  QFile::copy(Example("omni-KTLN.pat"), pat);
  QByteArray before = ReadAll(pat);
  auto r = RunVantrel({"convert", "--to", "pat", pat, "-d", dir.path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("is an input of this run")) << r.err.constData();
  r = RunVantrel({"convert", pat, "-o", pat});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadAll(pat), before);
}

TEST(ConvertCli, SetFillsHeaderFieldsOfTheFigFile) {
  QTemporaryDir dir;
  QString msi = dir.filePath("coarse.msi");
  WriteFile(msi, CoarseMsi());
  QString fig = dir.filePath("k.fig");
  auto r = RunVantrel({"convert", msi, "--set", "call=KABC", "--set", "city=Kestrel Bay, OR", "--set",
                       "figure=12", "--set", "mount=l", "--set", "bracket-azimuth=120", "-o", fig});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = InfoJson({fig});
  QJsonArray header = o["header"].toArray();
  EXPECT_EQ(header[0].toString(), "Kestrel Bay, OR");
  EXPECT_EQ(header[1].toString(), "KABC");
  EXPECT_EQ(header[2].toString(), "12");
  EXPECT_EQ(header[3].toString(), "98.1");
  EXPECT_EQ(header[4].toString(), "Coarse");
  EXPECT_EQ(header[18].toString(), " 121");
  EXPECT_EQ(o["antitext"].toString(), "120");
}

TEST(ConvertCli, UsageErrors) {
  QTemporaryDir dir;
  struct Case {
    QStringList args;
    const char* message;
  } cases[] = {
      {{Example("omni-KTLN.pat"), "-d", dir.path()}, "-d needs --to FORMAT"},
      {{Example("omni-KTLN.pat"), "-o", dir.filePath("x.txt")}, "cannot tell the format from"},
      {{"--to", "msi", "--step", "10", Example("omni-KTLN.pat"), "-o", dir.filePath("x.msi")},
       "--step applies to csv"},
      {{"--set", "call=A~B", Example("omni-KTLN.pat"), "-o", dir.filePath("x.fig")}, "cannot hold '~'"},
      {{"--set", "colour=red", Example("omni-KTLN.pat"), "-o", dir.filePath("x.fig")},
       "--set takes FIELD=TEXT"},
      {{"--to", "dxf", Example("omni-KTLN.pat"), "-o", dir.filePath("x.fig")}, "--to takes fig, pat"},
      {{"--component", "v", Example("omni-KTLN.pat"), "-o", dir.filePath("x.fig")},
       "--component does not apply to fig"},
  };
  for (const Case& c : cases) {
    auto r = RunVantrel(QStringList{"convert"} + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  auto help = RunVantrel({"convert", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("bracket-azimuth")) << help.out.constData();
}

namespace {

// A hand-made MSI file whose elevation beam sits 2 degrees below the horizon:
// 1 there, falling 1/20 a degree to a floor of 0.05.
QByteArray TiltedMsi() {
  QByteArray b = "NAME Tilted\nHORIZONTAL 360\n";
  for (int a = 0; a < 360; ++a) b += QByteArray::number(a) + " 0\n";
  b += "VERTICAL 360\n";
  for (int a = 0; a < 360; ++a) {
    int d = a <= 180 ? a : a - 360;
    double f = std::abs(d) > 90 ? 0.05 : std::max(0.05, 1 - std::abs(d - 2) / 20.0);
    b += QByteArray::number(a) + " " + QByteArray::number(-20 * std::log10(f), 'f', 2) + "\n";
  }
  return b;
}

}  // namespace

TEST(ConvertCli, ElevationCutKeepsItsTiltThroughEveryPairOfFormats) {
  QTemporaryDir dir;
  const QString msi = WriteFile(dir.filePath("tilted.msi"), TiltedMsi());
  struct Format {
    QString name, ending;
  } formats[] = {{"msi", ".msi"}, {"adf", ".adf"}, {"edx", ".pat"}};
  for (const Format& a : formats)
    for (const Format& b : formats) {
      SCOPED_TRACE((a.name + " -> " + b.name).toStdString());
      QString first = dir.filePath("1-" + a.name + a.ending);
      QString second = dir.filePath("2-" + a.name + "-" + b.name + b.ending);
      auto r = RunVantrel({"convert", "--to", a.name, msi, "-o", first});
      ASSERT_EQ(r.exitCode, 0) << r.err.constData();
      r = RunVantrel({"convert", "--from", a.name, "--to", b.name, first, "-o", second});
      ASSERT_EQ(r.exitCode, 0) << r.err.constData();
      QJsonObject cut = InfoJson({"--from", b.name, second})["elevation"].toArray()[0].toObject();
      EXPECT_NEAR(cut["beamTilt"].toDouble(), 2, 1e-6);
      // Half power where 1 - |d - 2| / 20 = 0.7071: 2 -+ 5.858.
      EXPECT_NEAR(cut["halfPowerBeamwidth"].toDouble(), 11.716, 0.05);
      EXPECT_NEAR(cut["horizonField"].toDouble(), 0.9, 0.001);
    }
  // Into our own formats the cut is lost, and convert says so.
  auto r = RunVantrel({"convert", msi, "-o", dir.filePath("t.fig")});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains("the elevation cut cannot be kept: a .FIG file holds azimuth patterns only"))
      << r.err.constData();
}

// --component c writes the composite, the larger of the two components at each
// azimuth, as a one-pattern file; a word that is no component stays a usage error.
TEST(ConvertCli, CompositeComponentIsTheLargerOfTheTwo) {
  QTemporaryDir dir;
  // The horizontal falls from 1 at 0 degrees to 0.2 at 180; the vertical stays at 0.5.
  QByteArray text = "Town~CALL~FIG-1~100~Ant~Tower~0~01/01/2007~Top~~~~~Plain comments\x03\r\n";
  auto h = [](int a) { return 0.2 + 0.8 * std::fabs(180 - a) / 180; };
  for (int a = 0; a < 360; ++a) text += QByteArray::number(h(a)) + (a % 8 == 7 ? "\r\n" : ",");
  text += "\r\n";
  for (int a = 0; a < 360; ++a) text += QByteArray("0.5") + (a % 8 == 7 ? "\r\n" : ",");
  text += "n,n,0,l,0,0,0,0\r\n";
  const QString fig = dir.filePath("two.fig");
  WriteFile(fig, text);
  const QString pat = dir.filePath("c.pat");
  auto r = RunVantrel({"convert", "--component", "c", fig, "-o", pat});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QJsonArray written = InfoJson({pat})["horizontal"].toArray();
  ASSERT_EQ(written.size(), 360);
  for (int a = 0; a < 360; ++a)
    EXPECT_NEAR(written[a].toDouble(), std::max(h(a), 0.5), 1e-5) << "azimuth " << a;
  EXPECT_EQ(RunVantrel({"convert", "--component", "x", fig, "-o", dir.filePath("x.pat")}).exitCode, 2);
}

TEST(ElevationCli, ElevationFilesReadAsTheirMakersMeant) {
  QTemporaryDir dir;
  // A VERTICAL section alone, counted from the zenith: the beam at 92, 2 degrees
  // below the horizon.
  QByteArray msi = "NAME zenith only\r\nVERTICAL 360\r\n";
  for (int a = 0; a < 360; ++a)
    msi +=
        QByteArray::number(a) + " " + QByteArray::number(std::min(30.0, (a - 92) * (a - 92) / 3.0)) + "\r\n";
  const QString file = dir.filePath("zenith.msi");
  WriteFile(file, msi);

  auto r = RunVantrel({"info", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.contains("may count from the zenith (--elevation-from zenith reads it so)"))
      << r.out.constData();
  EXPECT_TRUE(r.out.contains("no azimuth pattern in the file: only its elevation cuts (VERTICAL) are read"));
  r = RunVantrel({"info", file, "--json"});
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_TRUE(o["analysis"].toObject()["horizontal"].isNull());
  // Read from the horizon the beam is past straight down: the front half peaks at its edge.
  EXPECT_NEAR(o["elevation"].toArray()[0].toObject()["beamTilt"].toDouble(), 90, 1e-9);

  r = RunVantrel({"info", "--elevation-from", "zenith", file});
  EXPECT_FALSE(r.out.contains("may count from the zenith"));
  r = RunVantrel({"info", "--elevation-from", "zenith", file, "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  o = QJsonDocument::fromJson(r.out).object();
  EXPECT_NEAR(o["elevation"].toArray()[0].toObject()["beamTilt"].toDouble(), 2, 1e-9);

  // The elevation commands work on it: a plot of the cut, and NSMA, which can hold an EL cut alone.
  EXPECT_EQ(
      RunVantrel({"plot", "--elevation-from", "zenith", file + ":e", "-o", dir.filePath("e.png")}).exitCode,
      0);
  r = RunVantrel({"convert", "--elevation-from", "zenith", file, "-o", dir.filePath("z.adf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"info", dir.filePath("z.adf"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_NEAR(
      QJsonDocument::fromJson(r.out).object()["elevation"].toArray()[0].toObject()["beamTilt"].toDouble(), 2,
      1e-9);
  EXPECT_EQ(RunVantrel({"info", "--elevation-from", "nadir", file}).exitCode, 2);
}

// `lint`: findings on stdout with their lines and exit 3, an unreadable file on
// stderr and exit 1, clean files nothing and exit 0.
TEST(ConvertCli, LintExitsByWhatItFound) {
  QTemporaryDir dir;
  const QString edx = dir.filePath("maker.pat");
  QByteArray bytes = "'8-bay, 2 d',2.15,1\r\n";
  for (int a = 0; a < 360; a += 10) bytes += QByteArray::number(a) + ", 0.5\r\n";
  WriteFile(edx, bytes + "999\r\n");
  auto r = RunVantrel({"lint", Example("panel.msi"), edx});
  EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
  EXPECT_EQ(r.out, Native(edx).toUtf8() +
                       ":1: the name holds a comma: readers that split the first line on commas "
                       "take the wrong fields\n" +
                       Native(edx).toUtf8() +
                       ":2: azimuth table: the maximum is -6.02 dB, not 0 dB (relative field 1)\n");
  const QString broken = dir.filePath("broken.msi");
  WriteFile(broken, "NAME X\r\nHORIZONTAL 360\r\n0 0\r\n");
  r = RunVantrel({"lint", broken, Example("panel.msi")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.startsWith("vantrel: " + Native(broken).toUtf8() + ": line ")) << r.err.toStdString();
  r = RunVantrel({"lint", Example("panel.msi"), Example("elevation-worked-example.adf")});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
}
