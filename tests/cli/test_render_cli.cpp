// `vantrel render`: real PNG, SVG, PDF and JSON-lines output checked for size,
// a few pixels and structure (never byte-compared), usage and file errors, and
// an existing output that survives a failed render.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <algorithm>

#include "CliOutputFolder.h"
#include "CliRunner.h"
#include "PixelProbe.h"

namespace vantrel::testing {
namespace {

class RenderCli : public CliOutputFolder {};

int CountPixels(const QImage& image, const std::function<bool(QColor)>& match) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += match(image.pixelColor(x, y));
  return n;
}

TEST_F(RenderCli, ScreenSheetPngAtZooms) {
  struct Case {
    const char* zoom;
    int width, height;
  } cases[] = {{"1", 840, 1147}, {"0.6", 504, 688}, {"2.4", 2016, 2752}, {"0.4", 336, 459}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    QString out = Out("sheet.png");
    auto r = RunVantrel({"render", Example("KVXR-directional.fig"), "-o", out, "--zoom", c.zoom});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
  }
  QImage image(Out("sheet.png"));  // zoom 0.4: 15 twips a pixel
  // Centre cross (5800, 6300) x 0.4 and the outer ring at azimuth 90.
  EXPECT_TRUE(NavyNear(image, 155, 168));
  EXPECT_TRUE(NavyNear(image, 288, 168));
}

TEST_F(RenderCli, ScreenSheetPixels) {
  QString out = Out("sheet.png");
  auto r = RunVantrel({"render", Example("omni-KTLN.pat"), "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage image(out);
  ASSERT_EQ(image.size(), QSize(840, 1147));
  EXPECT_TRUE(NavyNear(image, 387, 420));  // centre cross
  EXPECT_TRUE(NavyNear(image, 720, 420));  // outer ring, east
  // The omni trace: a red ring just inside the outer ring.
  int red = CountPixels(image, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; });
  EXPECT_GT(red, 1500);
  EXPECT_EQ(image.pixelColor(420, 1120), QColor(Qt::white));  // below the banner
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(RenderCli, PaperPngAndPdfAreOneLetterPage) {
  QString png = Out("page.png");
  auto r = RunVantrel({"render", Example("WQMB-facemount.fig"), "-o", png, "--paper", "--dpi", "96"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage image(png);
  EXPECT_EQ(image.size(), QSize(816, 1056));
  // The plot centre (6000, 6500) inside a quarter-inch margin, 15 twips a pixel.
  EXPECT_TRUE(NavyNear(image, 424, 457));

  QString pdf = Out("page.pdf");
  r = RunVantrel({"render", Example("WQMB-facemount.fig"), "-o", pdf, "--paper"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/Count 1"));
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612"));
  EXPECT_TRUE(bytes.contains(" 792"));
}

// The SVG is well-formed, has the sheet's size, and holds each text the recording
// holds, as text, in the same order, and the logo's. (Where the texts stand, and
// where the comments wrap, follows the PNG's metrics, which the recording does not
// use: the comments and what follows them are left out.)
TEST_F(RenderCli, SvgHasTheSheetSizeAndTheRecordedTexts) {
  QString out = Out("sheet.SVG");  // the ending in any letter case
  auto r = RunVantrel({"render", Example("WQMB-facemount.fig"), "-o", out, "--zoom", "0.6"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString recording = Out("sheet.jsonl");
  r = RunVantrel({"render", Example("WQMB-facemount.fig"), "-o", recording, "--zoom", "0.6"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&f);
  QStringList svgTexts;
  QString viewBox;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) viewBox = xml.attributes().value("viewBox").toString();
    if (xml.name() != QLatin1String("text")) continue;
    svgTexts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(viewBox, "0 0 504 688");

  QFile rec(recording);
  ASSERT_TRUE(rec.open(QIODevice::ReadOnly));
  QStringList recordedTexts;
  for (const QByteArray& line : rec.readAll().split('\n')) {
    const QJsonObject op = QJsonDocument::fromJson(line).object();
    if (op.value("op").toString() != "text") continue;
    if (op.value("text").toString().startsWith("Comments:")) break;
    recordedTexts << op.value("text").toString();
  }
  ASSERT_GT(recordedTexts.size(), 40);
  qsizetype found = 0;
  for (const QString& text : svgTexts)
    if (found < recordedTexts.size() && text == recordedTexts[found]) ++found;
  EXPECT_EQ(found, recordedTexts.size())
      << "missing from the SVG: " << recordedTexts[std::min(found, recordedTexts.size() - 1)].toStdString();
  EXPECT_TRUE(svgTexts.contains("KESTO")) << "the logo";
}

TEST_F(RenderCli, JsonLinesRecordTheDrawingInOrder) {
  QString out = Out("sheet.jsonl");
  auto r = RunVantrel({"render", "--rotate", "90", Example("KVXR-directional.fig"), "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_TRUE(lines.last().isEmpty());  // every line ends in a line feed
  lines.removeLast();
  ASSERT_GT(lines.size(), 8000);
  QStringList texts;
  QSet<QString> kinds;
  for (const QByteArray& line : lines) {
    QJsonParseError error;
    QJsonDocument d = QJsonDocument::fromJson(line, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    ASSERT_TRUE(d.isObject());
    QJsonObject o = d.object();
    kinds << o["op"].toString();
    if (o["op"] == QLatin1String("text")) texts << o["text"].toString();
  }
  QJsonObject first = QJsonDocument::fromJson(lines.first()).object();
  EXPECT_EQ(first["op"].toString(), QStringLiteral("point"));
  EXPECT_EQ(first["width"].toInt(), 2);
  EXPECT_NEAR(first["x"].toDouble(), 5800, 0.01);  // zoom 1: above the plot centre (north)
  QJsonObject line = QJsonDocument::fromJson(lines[1]).object();
  for (const char* key : {"x1", "y1", "x2", "y2", "color", "width"}) EXPECT_TRUE(line.contains(key)) << key;
  EXPECT_EQ(QJsonDocument::fromJson(lines.last()).object()["op"].toString(), QStringLiteral("image"));
  EXPECT_TRUE(kinds.contains("rect"));
  // The rotation by 90 moved the maximum from 33 to 123 degrees.
  EXPECT_TRUE(texts.contains(QStringLiteral("Maximum: 1 @ 123°")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Horizontal Plane Relative Field Pattern")));
  f.close();

  r = RunVantrel({"render", Example("KVXR-directional.fig"), "-o", out, "--paper"});
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray paper = f.readAll();
  EXPECT_TRUE(paper.contains("\"text\":\"Minimum: .28 @ 207°\""));
  EXPECT_TRUE(paper.contains("\"width\":11"));  // the printed tower sketch
}

TEST_F(RenderCli, OverflowingValuesAreCutOffAtTheSheetEdges) {
  // Read as the largest number, 1e999 overflows the plot radius to infinity.
  QString pat = Out("huge.pat");
  {
    QFile f(pat);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int a = 0; a < 360; ++a) f.write(a % 7 == 0 ? "1e999\r\n" : a % 3 == 0 ? "1e30\r\n" : "0.5\r\n");
  }
  for (const char* out : {"huge.png", "huge.pdf", "huge.svg"}) {
    SCOPED_TRACE(out);
    auto r = RunVantrel({"render", pat, "-o", Out(out)});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.err.contains("NaN")) << r.err.toStdString();
  }
  QImage image(Out("huge.png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(420, 1140), QColor(Qt::white));  // no stray fill below
}

TEST_F(RenderCli, UsageErrors) {
  struct Case {
    const char* name;
    QStringList args;
  } cases[] = {
      {"no output", {"render", Example("omni-KTLN.pat")}},
      {"unknown ending", {"render", Example("omni-KTLN.pat"), "-o", Out("x.gif")}},
      {"no pattern", {"render", "-o", Out("x.png")}},
      {"two patterns", {"render", Example("omni-KTLN.pat"), Example("omni-KTLN.pat"), "-o", Out("x.png")}},
      {"zoom not a number", {"render", Example("omni-KTLN.pat"), "-o", Out("x.png"), "--zoom", "big"}},
      {"dpi out of range", {"render", Example("omni-KTLN.pat"), "-o", Out("x.png"), "--dpi", "0"}},
      {"bad rotation", {"render", "--rotate", "400", Example("omni-KTLN.pat"), "-o", Out("x.png")}},
      {"unknown option", {"render", Example("omni-KTLN.pat"), "-o", Out("x.png"), "--colour"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Usage: vantrel render")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Out("x.png")));
  }
}

TEST_F(RenderCli, FailuresSayWhichFileAndKeepAnExistingOutput) {
  QString out = Out("keep.png");
  ASSERT_NO_FATAL_FAILURE(WriteOldFile(out));
  struct Case {
    const char* name;
    QStringList args;
    QString path;  // the file named in the error
  } cases[] = {
      {"missing pattern", {"render", Out("none.fig"), "-o", out}, Out("none.fig")},
      {"not a pattern file", {"render", Out("x.txt"), "-o", out}, Out("x.txt")},
      {"image too large",
       {"render", Example("omni-KTLN.pat"), "-o", out, "--zoom", "2.4", "--dpi", "2400"},
       out},
      {"output folder missing",
       {"render", Example("omni-KTLN.pat"), "-o", Out("no/such/x.png")},
       Out("no/such/x.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, 1);
    // One line of ours (the platform may add its own notices).
    QList<QByteArray> lines;
    for (const QByteArray& l : r.err.trimmed().split('\n'))
      if (l.startsWith("vantrel")) lines << l;
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(("vantrel: " + Native(c.path) + ": ").toUtf8())) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"keep.png"});  // no leftovers
}

}  // namespace
}  // namespace vantrel::testing
