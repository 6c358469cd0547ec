// `vantrel plot`: real PNG, SVG, PDF and HTML output checked for size, pixels,
// real text and structure; usage and file errors; and the HTML page's pointer
// readout in a real headless Chromium when one is installed.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "CliOutputFolder.h"
#include "CliRunner.h"
#include "HeadlessBrowser.h"
#include "core/plot/ComparisonPlot.h"

namespace vantrel {
namespace {

using testing::Example;
using testing::RunVantrel;

class PlotCli : public testing::CliOutputFolder {};

int CountNear(const QImage& image, Color want) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - want.r) + std::abs(c.green() - want.g) + std::abs(c.blue() - want.b) < 40;
    }
  return n;
}

TEST_F(PlotCli, PngOverlayLinearAndDb) {
  for (bool db : {false, true}) {
    SCOPED_TRACE(db);
    QString out = Out("plot.png");
    QStringList args{
        "plot", Example("KVXR-directional.fig"), Example("WQMB-facemount.fig") + ":v", "-o", out, "--size",
        "600"};
    if (db)
      args << "--db"
           << "--range"
           << "30";
    auto r = RunVantrel(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 600);
    EXPECT_GT(image.height(), 600);  // the legend below the plot
    EXPECT_GT(CountNear(image, StyleFor(0).color), 400);
    EXPECT_GT(CountNear(image, StyleFor(1).color), 200);
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), QColor(Qt::white));
  }
}

TEST_F(PlotCli, SvgAndPdfCarryRealText) {
  QString svgPath = Out("plot.svg");
  auto r = RunVantrel({"plot", "--rotate", "10", Example("KVXR-directional.fig"), Example("omni-KTLN.pat"),
                       "-o", svgPath, "--db", "--title", "Two & more <patterns>"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray bytes = Read(svgPath);
  QXmlStreamReader xml(bytes);
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name(), QLatin1String("svg"));
  EXPECT_TRUE(xml.attributes().value("viewBox").startsWith(QLatin1String("0 0 800 ")));
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(bytes.contains("<text")) << bytes.left(300).constData();
  EXPECT_TRUE(bytes.contains("KVXR-directional.fig")) << "file names are text";
  EXPECT_TRUE(bytes.contains("Two &amp; more &lt;patterns&gt;"));
  EXPECT_TRUE(bytes.contains("-30 dB"));

  QString pdf = Out("plot.pdf");
  r = RunVantrel({"plot", Example("KVXR-directional.fig"), "-o", pdf});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray p = Read(pdf);
  EXPECT_TRUE(p.startsWith("%PDF-"));
  EXPECT_TRUE(p.contains("/FontFile")) << "text is set in an embedded font, not drawn as curves";
  QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!pdftotext.isEmpty()) {
    QProcess t;
    t.start(pdftotext, {pdf, QStringLiteral("-")});
    t.waitForFinished(30000);
    QByteArray text = t.readAllStandardOutput();
    EXPECT_TRUE(text.contains("KVXR-directional.fig")) << text.constData();
    EXPECT_TRUE(text.contains("half-power")) << text.constData();
  }
}

// Drawn by an SVG reader, the SVG is the PNG: the same lines and texts in the same
// places, apart from how each smooths edges.
TEST_F(PlotCli, SvgShowsWhatThePngShows) {
  const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  const QStringList plot{"plot", Example("KVXR-directional.fig"), Example("omni-KTLN.pat"), "--db", "-o"};
  ASSERT_EQ(RunVantrel(plot + QStringList{Out("plot.png")}).exitCode, 0);
  ASSERT_EQ(RunVantrel(plot + QStringList{Out("plot.svg")}).exitCode, 0);
  QProcess convert;
  convert.start(rsvg, {"-b", "white", Out("plot.svg"), "-o", Out("svg.png")});
  ASSERT_TRUE(convert.waitForFinished(60000));
  ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().constData();
  const QImage png(Out("plot.png")), svg(Out("svg.png"));
  ASSERT_EQ(png.size(), svg.size());
  qint64 differing = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QColor a = png.pixelColor(x, y), b = svg.pixelColor(x, y);
      if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                    std::abs(a.blue() - b.blue())}) > 96)
        ++differing;
    }
  // Text set a pixel off, or a line in another place, differs in several percent.
  EXPECT_LT(differing, png.width() * png.height() / 500) << differing << " pixels differ";
}

TEST_F(PlotCli, HtmlPageIsSelfContained) {
  QString out = Out("plot.html");
  auto r = RunVantrel({"plot", Example("KVXR-directional.fig"), Example("WQMB-facemount.fig"), "-o", out,
                       "--title", "</script><b>x</b>"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QString page = QString::fromUtf8(Read(out));
  EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(page.contains("<svg"));
  EXPECT_FALSE(page.contains("<?xml"));
  EXPECT_TRUE(page.contains("&lt;/script&gt;&lt;b&gt;x&lt;/b&gt;"));
  // Nothing is fetched: no external scripts, styles, images or fonts.
  static const QRegularExpression fetch(QStringLiteral("(src|href)\\s*=|@import|url\\("),
                                        QRegularExpression::CaseInsensitiveOption);
  EXPECT_FALSE(page.contains(fetch)) << page.mid(page.indexOf(fetch) - 100, 200).toStdString();
  EXPECT_FALSE(page.contains("https:"));
  // The figures table, one row per pattern.
  EXPECT_TRUE(page.contains("<table id=\"figures\">"));
  EXPECT_EQ(page.count("<tr><td class=\"name\">"), 2);
}

// An EDX file has our .PAT ending: its content, or --from edx, reads it (and the
// files after it) as EDX, while the .FIG before it is read as ours.
TEST_F(PlotCli, ReadingOptionsApplyToTheFilesAfterThem) {
  const QString edx = Out("KVXR-edx.pat");
  ASSERT_EQ(RunVantrel({"convert", "--to", "edx", Example("KVXR-directional.fig"), "-o", edx}).exitCode, 0);
  const QString svg = Out("mixed.svg");
  auto r = RunVantrel({"plot", Example("KVXR-directional.fig"), "--from", "edx", edx, "-o", svg});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_FALSE(text.contains("max 178")) << "the EDX file was read as our .PAT";
  // Without --from its content says EDX: read as ours, its numbers would give a
  // spiral reaching 178; --from pat still insists on ours.
  r = RunVantrel({"plot", edx, "-o", Out("by-content.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile byContent(Out("by-content.svg"));
  ASSERT_TRUE(byContent.open(QIODevice::ReadOnly));
  EXPECT_FALSE(byContent.readAll().contains("max 178"));
  r = RunVantrel({"plot", "--from", "pat", edx, "-o", Out("spiral.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile spiral(Out("spiral.svg"));
  ASSERT_TRUE(spiral.open(QIODevice::ReadOnly));
  EXPECT_TRUE(spiral.readAll().contains("max 178"));
}

TEST_F(PlotCli, UsageAndFileErrors) {
  QString out = Out("keep.png");
  ASSERT_NO_FATAL_FAILURE(WriteOldFile(out));
  const FailingRun cases[] = {
      {"no output", {"plot", Example("omni-KTLN.pat")}, 2, "-o OUT"},
      {"no pattern", {"plot", "-o", out}, 2, "no pattern file"},
      {"unknown ending", {"plot", Example("omni-KTLN.pat"), "-o", Out("x.gif")}, 2, ".html"},
      {"range without db", {"plot", Example("omni-KTLN.pat"), "-o", out, "--range", "30"}, 2, "--db"},
      {"range too small",
       {"plot", Example("omni-KTLN.pat"), "-o", out, "--db", "--range", "2"},
       2,
       "--range"},
      {"size not a number", {"plot", Example("omni-KTLN.pat"), "-o", out, "--size", "big"}, 2, "--size"},
      {"bad rotation", {"plot", "--rotate", "400", Example("omni-KTLN.pat"), "-o", out}, 2, "--rotate"},
      {"missing input", {"plot", Example("omni-KTLN.pat"), Out("none.fig"), "-o", out}, 1, "none.fig"},
      {"unknown component",
       {"plot", Example("omni-KTLN.pat") + ":x", "-o", out},
       2,
       "unknown component ':x'"},
      {"reading option after the last file",
       {"plot", Example("omni-KTLN.pat"), Example("omni-KTLN.pat"), "--from", "edx", "-o", out},
       2,
       "--from stands after the last file"},
      {"unknown format", {"plot", "--from", "xyz", Example("omni-KTLN.pat"), "-o", out}, 2, "--from takes"},
  };
  ExpectOldFileKept(out, cases);
  auto r = RunVantrel({"plot", Example("omni-KTLN.pat"), "-o", Out("no/such/dir/x.png")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("x.png")) << r.err.toStdString();
}

// An NSMA file with one EL cut: 1 at `tilt` degrees below the horizon, falling
// 1/20 a degree to 0.05, elevation angles -90..90.
QByteArray TiltedNsma(int tilt) {
  QByteArray b = "REVNUM:,NSMA WG16.99.050\nMODNUM:,Tilted\nNUMCUT:,2\nPATCUT:,AZ\nPOLARI:,H/H\nNUPOIN:,4\n";
  b += "0,0\n90,0\n180,0\n270,0\nPATCUT:,EL\nNUPOIN:,181\n";
  for (int e = -90; e <= 90; ++e) {
    double f = std::max(0.05, 1 - std::abs(-e - tilt) / 20.0);
    b += QByteArray::number(e) + "," + QByteArray::number(20 * std::log10(f), 'f', 2) + "\n";
  }
  return b + "ENDFIL:,EOF\n";
}

TEST_F(PlotCli, ElevationCutsOnARectangularPlot) {
  QString a = testing::WriteFile(Out("a.adf"), TiltedNsma(2));
  QString b = testing::WriteFile(Out("b.adf"), TiltedNsma(10));
  QString png = Out("elevation.png");
  auto r = RunVantrel({"plot", a + ":e", b + ":e", "-o", png});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage image(png);
  ASSERT_EQ(image.width(), 800);
  // The first curve's highest pixel stands over 2 degrees below the horizon.
  PlotOptions options;
  options.elevation = true;
  PlotLayout layout = LayOutComparisonPlot({}, options);
  double scale = 800 / layout.width;
  double expectX = (layout.frameLeft + layout.frameWidth * (2 + 10) / 100.0) * scale;
  const Color first = StyleFor(0).color;
  int topY = image.height(), topX = -1;
  for (int y = 0; y < image.height() && topX < 0; ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - first.r) + std::abs(c.green() - first.g) + std::abs(c.blue() - first.b) < 40) {
        topY = y;
        topX = x;
        break;
      }
    }
  EXPECT_NEAR(topX, expectX, 4) << "top at y " << topY;
  EXPECT_GT(CountNear(image, StyleFor(1).color), 200);

  QString out = Out("keep.png");
  ASSERT_NO_FATAL_FAILURE(WriteOldFile(out));
  const FailingRun cases[] = {
      {"mixed kinds", {"plot", a + ":e", a, "-o", out}, 2, "cannot share one plot"},
      {"range backwards", {"plot", a + ":e", "-o", out, "--elevation-range", "20:5"}, 2, "--elevation-range"},
      {"range without elevation", {"plot", a, "-o", out, "--elevation-range", "0:20"}, 2, "FILE:e"},
      {"html", {"plot", a + ":e", "-o", Out("x.html")}, 2, ".png, .svg or .pdf"},
      {"no cut", {"plot", Example("omni-KTLN.pat") + ":e", "-o", out}, 1, "no elevation cut"},
      {"no slice there", {"plot", a + ":e@90", "-o", out}, 1, "not taken at an azimuth"},
  };
  ExpectOldFileKept(out, cases);
}

// The pattern in 3D: the map's colour at a point is the band of the product of
// the two cuts there, on every format, and a bad request writes nothing.
TEST_F(PlotCli, PatternIn3dAsAShadedMap) {
  QByteArray nsma = TiltedNsma(10);
  nsma.replace("0,0\n90,0\n180,0\n270,0\n", "0,0\n90,-8\n180,-20\n270,-8\n");
  QString a = testing::WriteFile(Out("a.adf"), nsma);
  QString png = Out("map.png");
  auto r = RunVantrel({"plot", a + ":3d", "-o", png});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage image(png);
  ASSERT_EQ(image.width(), 800);
  PlotOptions options;
  options.map3d = true;
  options.elevationFrom = -90;
  PlotLayout layout = LayOutComparisonPlot({}, options);
  const double scale = 800 / layout.width;
  struct Probe {
    double azimuth, depression;
    int band;
  } probes[] = {
      {5, 11, 9},   // the azimuth maximum by the beam (its line is at 10)
      {90, 11, 3},  // -8 dB: 0.398 x 0.95
      {5, 60, 0},   // far below the beam: 0.05
      {5, -40, 0},  // as far above it
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.azimuth);
    SCOPED_TRACE(p.depression);
    const int x = static_cast<int>((layout.frameLeft + layout.frameWidth * p.azimuth / 360) * scale);
    const int y =
        static_cast<int>((layout.frameTop + layout.frameHeight * (p.depression + 90) / 180) * scale);
    const QColor c = image.pixelColor(x, y);
    const Color want = MapBandColor(p.band);
    EXPECT_LE(std::abs(c.red() - want.r) + std::abs(c.green() - want.g) + std::abs(c.blue() - want.b), 6)
        << c.name().toStdString();
  }
  for (const char* name : {"map.svg", "map.pdf"}) {
    r = RunVantrel({"plot", a + ":3d", "--db", "--method", "cross", "--grid", "2", "-o", Out(name)});
    EXPECT_EQ(r.exitCode, 0) << name << r.err.toStdString();
    EXPECT_GT(QFileInfo(Out(name)).size(), 1000) << name;
  }

  QString out = Out("keep.png");
  ASSERT_NO_FATAL_FAILURE(WriteOldFile(out));
  const FailingRun cases[] = {
      {"two files", {"plot", a + ":3d", a, "-o", out}, 2, "drawn alone"},
      {"grid without 3d", {"plot", a, "--grid", "2", "-o", out}, 2, "FILE:3d"},
      {"bad method", {"plot", a + ":3d", "--method", "mean", "-o", out}, 2, "--method takes"},
      {"grid too fine", {"plot", a + ":3d", "--grid", "0.01", "-o", out}, 2, "--grid"},
      {"range beyond", {"plot", a + ":3d", "--elevation-range", "-100:20", "-o", out}, 2, "-90:90"},
      {"html", {"plot", a + ":3d", "-o", Out("x.html")}, 2, ".png, .svg or .pdf"},
      {"no cut", {"plot", Example("omni-KTLN.pat") + ":3d", "-o", out}, 1, "no elevation cut"},
  };
  ExpectOldFileKept(out, cases);
}

// The page in a real browser: a probe moves the pointer to known azimuths over the
// plot, then reads the readout from the page's DOM.
TEST_F(PlotCli, HtmlReadoutFollowsThePointerInChromium) {
  if (testing::ChromiumProgram().isEmpty()) GTEST_SKIP() << "chromium is not installed";
  QString out = Out("plot.html");
  auto r = RunVantrel({"plot", Example("KVXR-directional.fig"), Example("omni-KTLN.pat"), "-o", out, "--db"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList lines = testing::ReadoutAtPoints(out, Out(""), {{33, 0.6}, {207, 0.2}, {90, 0.95}});
  ASSERT_EQ(lines.size(), 4);
  lines.removeLast();
  // KVXR's horizontal field: 1.000 at 33, 0.280 at 207 (its minimum), 0.795 at 90;
  // the omni's: 0.963 at 33, 0.970 at 90.
  EXPECT_TRUE(lines[0].contains("Azimuth 33°")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("1.000 0.00 dB")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("0.963 -0.33 dB")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("Azimuth 207°")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("0.280 -11.06 dB")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].contains("Azimuth 90°")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains("0.795 -1.99 dB")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains("0.970 -0.26 dB")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains("omni-KTLN.pat")) << lines[2].toStdString();
}

// Header texts, a file name and a title that try to break out of the page or the XML:
// every output keeps them as text, and the page's script still builds its readout.
// SVG and HTML are drawn by the program itself, but a text the face's table lacks is
// measured with Qt's fonts: such a plot is drawn elsewhere, its reading said once.
TEST_F(PlotCli, TextsBeyondTheFaceTableAreMeasuredAndTheReadingSaidOnce) {
  // A file cut short, so that reading it has something to say.
  const QString cut =
      testing::WriteFile(Out("cut.fig"), testing::ReadAll(Example("KVXR-directional.fig")).left(400));
  const QString note = QString::fromUtf8(RunVantrel({"info", cut}).err);
  ASSERT_TRUE(note.contains("the rest are 0.")) << note.toStdString();
  for (const char* ending : {"svg", "html"}) {
    SCOPED_TRACE(ending);
    QMap<QString, QString> titleX;
    for (const QString& title :
         {QString::fromUtf8("東京"), QString::fromUtf8("東京東京"), QStringLiteral("Tokyo")}) {
      const QString out = Out(QStringLiteral("title%1.%2").arg(titleX.size()).arg(QLatin1String(ending)));
      auto r = RunVantrel({"plot", cut, "--title", title, "-o", out});
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      EXPECT_EQ(r.err.toStdString(), note.toStdString());
      const QRegularExpression text("<text x=\"([0-9.]+)\"[^>]*>" + title + "</text>");
      const QRegularExpressionMatch m = text.match(QString::fromUtf8(testing::ReadAll(out)));
      ASSERT_TRUE(m.hasMatch());
      titleX[title] = m.captured(1);
    }
    // Centred: a wider title starts further left.
    EXPECT_GT(titleX[QString::fromUtf8("東京")].toDouble(), titleX[QString::fromUtf8("東京東京")].toDouble());
  }
}

TEST_F(PlotCli, HostileTextsStayText) {
  QByteArray fig = testing::ReadAll(Example("KVXR-directional.fig"));
  fig.replace("Kestrel Bay, OR~KVXR~",
              "Kestrel\x01"
              "Bay</script><b>~<!--<script>~");
#ifdef _WIN32
  // Windows keeps control characters out of file names.
  const QString in = testing::WriteFile(Out("in put.fig"), fig);
#else
  const QString in = testing::WriteFile(Out("in\x02put.fig"), fig);
#endif
  const QStringList common{"plot", in, "--title", "T\x01itle</title><script>alert(1)</script>"};

  for (const char* ending : {"svg", "html"}) {
    SCOPED_TRACE(ending);
    const QString out = Out(QStringLiteral("hostile.") + ending);
    auto r = RunVantrel(common + QStringList{"-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = testing::ReadAll(out);
    for (char c : bytes)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
          << "control character " << int(c);
    EXPECT_FALSE(bytes.contains("<script>alert")) << "the title is escaped";
    EXPECT_FALSE(bytes.contains("<!--<script>")) << "escaped in the page's data";
  }
  QXmlStreamReader xml(testing::ReadAll(Out("hostile.svg")));
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

  if (testing::ChromiumProgram().isEmpty()) GTEST_SKIP() << "chromium is not installed";
  const QStringList lines = testing::ReadoutAtPoints(Out("hostile.html"), Out(""), {{33, 0.5}});
  ASSERT_EQ(lines.size(), 2) << "the page's script did not run";
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8("Azimuth 33°"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("1.000")) << lines[0].toStdString();
  // The rows are built when the page loads, each naming its pattern as given.
  EXPECT_TRUE(lines[1].contains("1. in put.fig")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("<!--<script> 4417-A")) << lines[1].toStdString();
}

TEST_F(PlotCli, ComponentOptionForEveryFileWithoutItsOwn) {
  const QString in = Example("KVXR-directional.fig");
  auto a = RunVantrel({"plot", "--component", "v", in, "-o", "-", "--format", "svg"});
  auto b = RunVantrel({"plot", in + ":v", "-o", "-", "--format", "svg"});
  EXPECT_EQ(a.exitCode, 0) << a.err.constData();
  EXPECT_EQ(a.out, b.out);
}

// A file cut short: plot says what info says about it.
TEST_F(PlotCli, SaysWhatReadingPassedOverAsInfoDoes) {
  QTemporaryDir dir;
  QFile example(Example("KVXR-directional.fig"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  QFile cut(dir.filePath("cut.fig"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(example.read(400));
  cut.close();
  auto info = RunVantrel({"info", cut.fileName()});
  ASSERT_EQ(info.exitCode, 0);
  auto plot = RunVantrel({"plot", cut.fileName(), "-o", dir.filePath("plot.svg")});
  EXPECT_EQ(plot.exitCode, 0);
  EXPECT_EQ(plot.err, info.err);
}

}  // namespace
}  // namespace vantrel
