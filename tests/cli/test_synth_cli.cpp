// `vantrel synth`: design files to pattern files, the refusals of a bad design,
// and the synthesised files through the other commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "CliRunner.h"

using vantrel::testing::RunVantrel;

namespace {

// Three panels 120 degrees apart at one radius. The third spells out its amplitude and phase while
// the others leave them out. The figures expected in several tests come from this design, so a
// change here changes them too.
const char* const kThreePanels =
    R"({"frequencyMHz": 98.7, "element": "cardioid", "panels": [{"azimuth": 0, "radius": 0.5},
        {"azimuth": 120, "radius": 0.5}, {"azimuth": 240, "radius": 0.5, "amplitude": 1, "phase": 0}]})";
// The first two amplitudes are 0.7071, half the power of the other four; bay 0 is the bottom one,
// as the report test shows. The tilt, null and horizon figures below depend on these values.
const char* const kSixBays =
    R"({"bays": 6, "spacing": 0.9, "tilt": 0.75, "amplitudes": [0.7071, 0.7071, 1, 1, 1, 1]})";

// Writes a file into the test's directory and returns its path for the command line. The file is
// closed when the function returns, so its bytes are on disk before a command reads it. A name
// used twice replaces the earlier contents. A failed open is reported with EXPECT because ASSERT
// cannot be used in a function that returns a value.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return path;
}

// Runs each design once and checks two results of that run: the exit code and the figures that
// --json prints on standard output. The pattern files themselves are read back in the later tests.
TEST(SynthCli, WorkedExamplesAsFiguresAndFiles) {
  QTemporaryDir dir;
  const QString az = Write(dir, "three.json", kThreePanels), el = Write(dir, "bays.json", kSixBays);
  auto r = RunVantrel({"synth", "azimuth", az, "-o", dir.filePath("three.fig"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  // The maximum lies midway between the panels at 0 and 120.
  EXPECT_EQ(o["maximumAzimuth"].toDouble(), 60);
  EXPECT_NEAR(o["minimum"].toDouble(), 0.7511, 5e-5);
  // This follows from the minimum against a maximum of 1: 20 log10(1 / 0.7511) = 2.486 dB.
  EXPECT_NEAR(o["maxToMinDb"].toDouble(), 2.486, 5e-4);
  EXPECT_NEAR(o["rms"].toDouble(), 0.8797, 5e-5);

  r = RunVantrel({"synth", "elevation", el, "-o", dir.filePath("bays.adf"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  o = QJsonDocument::fromJson(r.out).object();
  // The beam's peak is found at 0.741 and not exactly at the 0.75 the design asks for, so the two
  // must not be compared as equal.
  EXPECT_NEAR(o["beamTilt"].toDouble(), 0.741, 5e-4);
  EXPECT_NEAR(o["halfPowerBeamwidth"].toDouble(), 9.85, 5e-3);
  EXPECT_NEAR(o["firstNull"].toDouble(), 12.11, 5e-3);
  EXPECT_NEAR(o["nullFillPercent"].toDouble(), 7.23, 5e-3);
  // The tilt test further down uses this horizon field again, after a trip through an ADF file.
  EXPECT_NEAR(o["horizonField"].toDouble(), 0.9926, 5e-5);
  // Six bays of a cos element: about 10 times an isotropic radiator.
  EXPECT_NEAR(o["directivityDbi"].toDouble() - o["directivityDbd"].toDouble(), 2.15, 1e-9);
}

// A refused design must give exit code 1, a message that names the offending key, and no output
// file. A wrong command line gives 2 instead, as the last case shows.
TEST(SynthCli, BadDesignsNameKeyValueAndReasonAndWriteNothing) {
  // One design per row: the cut to synthesise, the JSON text, and a part of the message expected
  // on standard error. Only that part has to match, so the wording around it may change.
  struct Case {
    const char* kind;
    const char* json;
    const char* message;
  } cases[] = {
      {"azimuth", R"({"frequencyMHz": 0, "panels": [{"azimuth": 0}]})", "frequencyMHz = 0: a frequency"},
      {"azimuth", R"({"panels": [{"azimuth": 0}]})", "frequencyMHz: missing"},
      {"azimuth", R"({"frequencyMHz": 98, "panels": [{"azimuth": 0}, {"radius": -0.5}]})",
       "panels[1].radius = -0.5: a distance"},
      {"azimuth", R"({"frequencyMHz": 98, "panels": [{"phase": "north"}]})",
       "panels[0].phase = \"north\": not a number"},
      {"azimuth", R"({"frequencyMHz": 98, "panels": []})", "panels = an array: no elements"},
      {"azimuth", R"({"frequencyMHz": 98, "panels": [{}], "element": "missing.adf"})",
       "element = \"missing.adf\""},
      {"azimuth", R"({"frequencyMHz": 98, "panels": [{"azimuth": 0}, {"azimuth": 0, "phase": 180}]})",
       "cancel in every direction"},
      {"azimuth", R"({"frequencyMHz": 98, "panels": [{)", "not JSON"},
      {"elevation", R"({"bays": 65})", "bays = 65: the bays are a whole number from 1 to 64"},
      {"elevation", R"({"bays": 2.5})", "bays = 2.5: not a whole number"},
      {"elevation", R"({"bays": 3, "phases": [0, "x", 0]})", "phases[1] = \"x\": not a number"},
      {"elevation", R"({"bays": 3, "amplitudes": [1, 1]})", "amplitudes: 2 values: one a bay is 3"},
      {"elevation", R"({"bays": 3, "spacing": 0})", "spacing = 0: a spacing is above 0"},
  };
  QTemporaryDir dir;
  // The rows share one output name, so a file written by one of them makes the existence check
  // fail for the later ones as well.
  const QString out = dir.filePath("out.msi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const QString design = Write(dir, "d.json", c.json);
    auto r = RunVantrel({"synth", c.kind, design, "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message))) << r.err.constData();
    EXPECT_FALSE(QFile::exists(out));
  }
  // 65 panels: the count is refused before any is read.
  QByteArray many = R"({"frequencyMHz": 98, "panels": [)";
  // The comma goes before each element but the first, which keeps the JSON well formed: the
  // refusal must come from the count, 65 against a limit of 64, and not from the parser.
  for (int i = 0; i < 65; ++i) many += i ? ",{}" : "{}";
  auto r = RunVantrel({"synth", "azimuth", Write(dir, "many.json", many + "]}"), "-o", out});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("panels = 65: more than 64 elements")) << r.err.constData();
  // An elevation cut needs a format that holds one: a usage error before anything is read.
  r = RunVantrel({"synth", "elevation", Write(dir, "e.json", kSixBays), "-o", dir.filePath("e.fig")});
  // The design is a good one; only the output format is wrong, hence 2 and not 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(QFile::exists(dir.filePath("e.fig")));
}

// Feeds synthesised files back in as the element of a new design, once for each cut. The designs
// name the element file without a directory, and it lies beside them in the temporary directory,
// so the files have to stay together.
TEST(SynthCli, ElementsFromPatternFiles) {
  QTemporaryDir dir;
  // An element from a synthesised file: one panel of it at the centre gives the
  // file's pattern back.
  ASSERT_EQ(RunVantrel(
                {"synth", "azimuth", Write(dir, "three.json", kThreePanels), "-o", dir.filePath("three.msi")})
                .exitCode,
            0);
  auto r =
      RunVantrel({"synth", "azimuth",
                  Write(dir, "one.json", R"({"frequencyMHz": 98.7, "element": "three.msi", "panels": [{}]})"),
                  "-o", dir.filePath("one.csv"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_NEAR(o["minimum"].toDouble(), 0.7511, 5e-4);  // MSI keeps two decimals of dB
  // A single panel with no keys must neither turn nor move the element, so the maximum stays at
  // 60.
  EXPECT_EQ(o["maximumAzimuth"].toDouble(), 60);
  // A bay element from a file's elevation cut.
  ASSERT_EQ(RunVantrel({"synth", "elevation", Write(dir, "one-bay.json", R"({"bays": 1})"), "-o",
                        dir.filePath("cos.adf")})
                .exitCode,
            0);
  // The element file holds a single bay, so the array alone sets the first null. Eight bays one
  // wavelength apart cancel first where the sine of the angle is 1 / (8 x 1) = 0.125, which is
  // 7.18 degrees.
  r = RunVantrel({"synth", "elevation",
                  Write(dir, "eight.json", R"({"bays": 8, "spacing": 1, "element": "cos.adf"})"), "-o",
                  dir.filePath("eight.edx"), "--to", "edx", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_NEAR(QJsonDocument::fromJson(r.out).object()["firstNull"].toDouble(), 7.18, 5e-3);
}

// Takes one azimuth and one elevation file through check, convert, info, report and plot. The
// ratio of 2.486 dB from the worked example serves as the mark that the azimuth pattern survived.
TEST(SynthCli, SynthesisedFilesGoThroughTheOtherCommands) {
  QTemporaryDir dir;
  const QString fig = dir.filePath("three.fig"), adf = dir.filePath("bays.adf");
  ASSERT_EQ(RunVantrel({"synth", "azimuth", Write(dir, "three.json", kThreePanels), "-o", fig}).exitCode, 0);
  ASSERT_EQ(RunVantrel({"synth", "elevation", Write(dir, "bays.json", kSixBays), "-o", adf}).exitCode, 0);
  auto r = RunVantrel({"check", fig, "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_NEAR(QJsonDocument::fromJson(r.out).object()["maxToMinDb"].toObject()["value"].toDouble(), 2.486,
              5e-3);
  // Each format is written and then read back, so writer and reader are tested as a pair.
  for (const char* to : {"fig", "pat", "msi", "adf", "edx", "csv"}) {
    SCOPED_TRACE(to);
    const QString out = dir.filePath(QStringLiteral("back.") + to);
    r = RunVantrel({"convert", fig, "--to", to, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Naming the format with --from makes the reader under test the one that matches the writer.
    r = RunVantrel({"check", "--from", to, out, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The wider tolerance covers rounding in the formats. With two decimals of dB in MSI, the
    // largest and smallest level can each move by 0.005, and their difference by 0.01.
    EXPECT_NEAR(QJsonDocument::fromJson(r.out).object()["maxToMinDb"].toObject()["value"].toDouble(), 2.486,
                0.02);
  }
  // Only formats that can hold an elevation cut belong in this list; fig, for one, is refused for
  // it in the test of bad designs.
  for (const char* to : {"msi", "adf", "edx"}) {
    SCOPED_TRACE(to);
    const QString out = dir.filePath(QStringLiteral("bays-back.") + to);
    ASSERT_EQ(RunVantrel({"convert", adf, "--to", to, "-o", out}).exitCode, 0);
    r = RunVantrel({"info", out, "--from", to});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("Elevation")) << r.out.constData();
  }
  // For the report and the drawings only the exit code is checked here, not the contents of the
  // page.
  r = RunVantrel({"report", fig, "-o", dir.filePath("three.html")});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"plot", fig, "-o", dir.filePath("three.svg")});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"report", adf, "-o", dir.filePath("bays.pdf")});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
}

}  // namespace

namespace {

// Runs check with the given arguments and returns the highest field it found. Exit code 3 is
// accepted beside 0 because the figures are still read from the output then. If the JSON lacks the
// value the result is 0, which cannot pass for the fields near 1 that the callers expect.
double CheckMaximum(const QStringList& args) {
  auto r = RunVantrel(QStringList{"check", "--json"} + args);
  EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.err.constData();
  return QJsonDocument::fromJson(r.out).object()["maxToMinDb"].toObject()["maximum"].toDouble();
}

// Checks the tilt and depression options on a pattern that is equal all round, so differences
// between azimuths come from the tilt alone. The refusals at the end cover malformed values and
// files without an elevation cut.
TEST(MechanicalTiltCli, TheCommandsSeeTheTippedPattern) {
  QTemporaryDir dir;
  // Six bays tilted 0.75 down, all round: the horizon gets 0.9926 of the beam.
  const QString adf = dir.filePath("bays.adf");
  ASSERT_EQ(RunVantrel({"synth", "elevation", Write(dir, "bays.json", kSixBays), "-o", adf}).exitCode, 0);
  // Without a tilt or depression the check uses the beam's peak, so the maximum is 1 and not the
  // horizon's 0.9926.
  EXPECT_NEAR(CheckMaximum({adf}), 1, 1e-9);
  // At the horizon: the cut's field there, as `info` gives it from the same whole degrees.
  auto info = RunVantrel({"info", adf, "--json"});
  const double horizon = QJsonDocument::fromJson(info.out)
                             .object()["elevation"]
                             .toArray()[0]
                             .toObject()["horizonField"]
                             .toDouble();
  // The loose tolerance allows for the file holding the field at whole degrees. The next
  // comparison can be tight because both commands read that same file.
  EXPECT_NEAR(horizon, 0.9926, 0.005);
  EXPECT_NEAR(CheckMaximum({adf, "--depression", "0"}), horizon, 1e-9);
  // Tipped 3 down toward 90: at 270 the horizon lies 3 below the antenna's own,
  // 3.75 below the beam, the field there from the written whole degrees.
  auto r = RunVantrel({"table", adf, "--mechanical-tilt", "3@90", "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"info", adf, "--mechanical-tilt", "3@90", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"report", adf, "--mechanical-tilt", "3@90", "-o", dir.filePath("tilted.html")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  // The option is joined to its value with an equals sign here and given as two arguments
  // elsewhere, so both spellings are covered.
  r = RunVantrel({"plot", adf, "--mechanical-tilt=3@90", "-o", dir.filePath("tilted.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  // Toward the tilt the beam moves below the horizon, behind it above: the
  // horizon loses field both ways, so the maximum is toward the sides.
  r = RunVantrel({"check", adf, "--mechanical-tilt", "3@90", "--json"});
  QJsonObject b1 = QJsonDocument::fromJson(r.out).object()["maxToMinDb"].toObject();
  const double side = b1["maximumAzimuth"].toDouble();
  // Azimuths 0 and 180 lie at right angles to the tilt toward 90, so their horizon does not move.
  // The sector around 0 needs two tests because azimuths wrap: 350 passes as above 330, 10 as
  // below 30.
  EXPECT_TRUE(std::fabs(side - 180) < 30 || side < 30 || side > 330) << side;

  // Exit code 1 goes with a sound command line on a file that has no elevation cut, 2 with an
  // option value that cannot be used, such as 95@0 or nan.
  struct Refusal {
    QStringList args;
    int exitCode;
    const char* message;
  } refusals[] = {
      {{"check", vantrel::testing::Example("KVXR-directional.fig"), "--mechanical-tilt", "2@0"},
       1,
       "need an elevation cut"},
      {{"convert", vantrel::testing::Example("KVXR-directional.fig"), "--depression", "3", "-o",
        dir.filePath("x.csv")},
       1,
       "need an elevation cut"},
      {{"check", adf, "--mechanical-tilt", "2"}, 2, "DEG@AZ"},
      {{"check", adf, "--mechanical-tilt", "95@0"}, 2, "DEG@AZ"},
      {{"check", adf, "--depression", "nan"}, 2, "--depression takes"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
  }
  // The refused convert must not leave its output behind.
  EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));
}

}  // namespace

namespace {

// Writes the whole grid of the six-bay pattern to a file, then asks for the ERP toward one point,
// and last checks what both commands refuse.
TEST(Pattern3dCli, GridFileAndErpTowardAPoint) {
  QTemporaryDir dir;
  const QString adf = dir.filePath("bays.adf"), csv = dir.filePath("bays3d.csv");
  ASSERT_EQ(RunVantrel({"synth", "elevation", Write(dir, "bays.json", kSixBays), "-o", adf}).exitCode, 0);
  auto r = RunVantrel({"convert", adf, "--to", "csv3d", "--grid", "2", "-o", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Splitting at the line feed leaves the carriage return on each line, hence the \r in the header
  // check, and an empty piece after the last line end.
  const QList<QByteArray> lines = f.readAll().split('\n');
  // A step of 2 degrees gives 360 / 2 = 180 azimuths and 180 / 2 + 1 = 91 depressions, since both
  // ends of the depression range count: 16380 rows, and 16382 pieces with the header and the empty
  // one.
  EXPECT_EQ(lines.size(), 1 + 180 * 91 + 1);  // the header, the grid, the final empty piece
  EXPECT_EQ(lines[0], "azimuth,depression,relative_field,db\r");
  // The ERP 10 km out from 300 m: 1.700 degrees down on the 4/3 earth.
  r = RunVantrel(
      {"erp", adf, "--erp", "50", "--height", "300", "--distance", "10", "--azimuth", "45", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_NEAR(o["depression"].toDouble(), 1.700, 5e-4);
  const double field = o["relativeField"].toDouble();
  EXPECT_GT(field, 0.95);
  // Power goes with the square of the field: a field of 0.95 would leave 50 x 0.9025 = 45.125. The
  // printed field and ERP must agree with each other to 1e-9.
  EXPECT_NEAR(o["erp"].toDouble(), 50 * field * field, 1e-9);

  // The grid file from above already exists, so these rows check the code and the message only,
  // not whether a file was written.
  struct Refusal {
    QStringList args;
    int exitCode;
    const char* message;
  } refusals[] = {
      {{"convert", vantrel::testing::Example("KVXR-directional.fig"), "--to", "csv3d", "-o", csv},
       1,
       "no elevation cut"},
      {{"convert", adf, "--to", "csv3d", "--method", "mean", "-o", csv}, 2, "--method takes"},
      {{"convert", adf, "--to", "csv", "--grid", "2", "-o", csv}, 2, "csv3d only"},
      {{"erp", vantrel::testing::Example("KVXR-directional.fig"), "--erp", "1", "--height", "10",
        "--distance", "1"},
       1,
       "no elevation cut"},
      {{"erp", adf, "--erp", "1", "--height", "10"}, 2, "--distance is required"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
  }
}

}  // namespace

namespace {

// The same design file makes the pattern and is handed to the report, so the page describes the
// antenna it shows.
TEST(ReportDesignCli, TheDesignAndTheExposureOnThePage) {
  QTemporaryDir dir;
  const QString json = Write(dir, "bays.json", kSixBays), adf = dir.filePath("bays.adf");
  ASSERT_EQ(RunVantrel({"synth", "elevation", json, "-o", adf}).exitCode, 0);
  const QString html = dir.filePath("r.html");
  // The exposure figures looked for below belong to these ERP and height values; change one and
  // they must be worked out again.
  auto r = RunVantrel({"report", adf, "--design", json, "--exposure", "--erp-h", "50", "--erp-v", "50",
                       "--height", "100", "--frequency", "98.1", "--worst-case", "-o", html});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile f(html);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The page's words without its markup: a line may wrap anywhere on the page.
  const QString page =
      QString::fromUtf8(f.readAll()).replace(QRegularExpression(QStringLiteral("<[^>]*>")), " ").simplified();
  // Tags became blanks and runs of blanks were joined into one, so a phrase is found even if the
  // page breaks it over lines or elements.
  for (const char* text : {"Design", "6 bays 0.9 wavelengths apart", "bay 0 (bottom): field 0.7071",
                           "RF exposure", "347.87", "173.9 %"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(page.contains(QString::fromUtf8(text)));
  }
  // A bad design file or missing exposure options: refused, nothing written.
  const QString pdf = dir.filePath("r.pdf");
  // Both refusals name the same PDF, so the single existence check at the end covers the two of
  // them. A bad design is exit code 1.
  r = RunVantrel({"report", adf, "--design", Write(dir, "bad.json", R"({"bays": 0})"), "-o", pdf});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("bays = 0")) << r.err.constData();
  // Only one of the exposure values is given, which is a usage error and so exit code 2.
  r = RunVantrel({"report", adf, "--exposure", "--erp-h", "50", "-o", pdf});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
