// `vantrel exposure` as a user runs it: the worked example, the outputs, and the
// refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRunner.h"

using vantrel::testing::Example;
using vantrel::testing::RunVantrel;

namespace {

// Runs the exposure command with one shared set of station values and checks its JSON figures, the
// files it writes and the calls it refuses. WorkedExample builds the common arguments for a given
// pattern file, and each test appends its own options to the returned list. The exit code carries
// the result: 0 when the density stays within the general limit, 3 when it exceeds it, 1 and 2 for
// refusals. The code is therefore checked before any output is parsed.
QStringList WorkedExample(const QString& file) {
  return {"exposure", file, "--erp-h", "50", "--erp-v", "50", "--height", "100", "--frequency", "98.1"};
}

TEST(ExposureCli, WorkedExampleExceedsTheGeneralLimit) {
  auto r = RunVantrel(WorkedExample(Example("KVXR-directional.fig")) << "--worst-case"
                                                                     << "--json"
                                                                     << "--to"
                                                                     << "50");
  // Exceeding the limit is a result and not a failure: the exit code is 3, yet the full JSON is
  // still on standard output.
  ASSERT_EQ(r.exitCode, 3) << r.err.constData();
  QJsonObject o = QJsonDocument::fromJson(r.out).object();
  QJsonObject m = o["maximum"].toObject();
  EXPECT_NEAR(m["density"].toDouble(), 347.87, 0.005);
  EXPECT_EQ(m["distance"].toDouble(), 0);
  // 347.87 against the general limit of 200 is 173.9 percent. The 34.79 percent below corresponds
  // to an occupational limit of 1000.
  EXPECT_NEAR(m["percentGeneral"].toDouble(), 173.9, 0.05);
  EXPECT_NEAR(m["percentOccupational"].toDouble(), 34.79, 0.005);
  // Both ends count: 0, 5, 10 and so on up to 50 make 11 rows.
  EXPECT_EQ(o["rows"].toArray().size(), 11);  // every 5 m to 50 m
  EXPECT_EQ(o["limitGeneral"].toDouble(), 200);
}

TEST(ExposureCli, TheElevationCutAndTheOutputs) {
  QTemporaryDir dir;
  const QString adf = Example("elevation-tilt2.msi");
  // With the cut the density near the base is far lower than with F = 1.
  auto r = RunVantrel(WorkedExample(adf) << "--json");
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QJsonObject m = QJsonDocument::fromJson(r.out).object()["maximum"].toObject();
  EXPECT_LT(m["percentGeneral"].toDouble(), 100);
  // With the cut the maximum moves away from the base, where the worst case above has it at
  // distance 0.
  EXPECT_GT(m["distance"].toDouble(), 0);
  for (const char* name : {"e.csv", "e.txt", "e.svg", "e.html"}) {
    SCOPED_TRACE(name);
    r = RunVantrel(WorkedExample(adf) << "-o" << dir.filePath(name));
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(QByteArrayLiteral("200")));  // the general limit, in every form
  }
  // The pictures are the one drawing: in the PNG the occupational limit's line
  // (1000) lies above the general one's (200), each across the whole frame.
  r = RunVantrel(WorkedExample(adf) << "-o" << dir.filePath("e.png"));
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QImage image(dir.filePath("e.png"));
  // Also catches a PNG that could not be loaded, since a null QImage has a width of 0.
  ASSERT_EQ(image.width(), 800);
  // Finds the row with the most pixels of exactly this colour, and how many it has. The topmost
  // row wins a tie, and a colour that does not occur gives row -1 with a count of 0.
  auto rowOf = [&](QColor want) {
    int best = -1, bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
      int count = 0;
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == want ? 1 : 0;
      if (count > bestCount) bestCount = count, best = y;
    }
    return std::pair{best, bestCount};
  };
  const auto [general, generalCount] = rowOf(QColor(0, 80, 192));
  const auto [occupational, occupationalCount] = rowOf(QColor(0, 128, 64));
  // Three fifths of 700 is 420, so 250 leaves room for blended dash ends but is more than
  // scattered pixels would reach.
  EXPECT_GT(generalCount, 250);  // dashed: 3/5 of the frame's 700 pixels
  EXPECT_GT(occupationalCount, 250);
  // Image rows count downwards, so the higher limit has the smaller row number.
  EXPECT_LT(occupational, general);
  // log10(1000/200) of the decade's height apart.
  EXPECT_GT(general - occupational, 20);
  r = RunVantrel(WorkedExample(adf) << "-o" << dir.filePath("e.pdf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile pdf(dir.filePath("e.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

TEST(ExposureCli, Refusals) {
  QTemporaryDir dir;
  const QString out = dir.filePath("e.csv");
  struct Case {
    QStringList args;
    // Code 1 stands for a problem with the pattern file, such as a missing elevation cut or a
    // missing file, and 2 for wrong or absent options.
    int exitCode;
    const char* message;
  } cases[] = {
      {WorkedExample(Example("KVXR-directional.fig")) << "-o" << out, 1, "no elevation cut"},
      {QStringList{"exposure", Example("panel.msi"), "--height", "100", "--frequency", "98"}, 2,
       "--erp-h is required"},
      {WorkedExample(Example("panel.msi")) << "--frequency"
                                           << "0.1"
                                           << "-o" << out,
       2, "--frequency"},
      {WorkedExample(dir.filePath("missing.msi")) << "-o" << out, 1, "missing.msi"},
      {WorkedExample(Example("panel.msi")) << "-o" << dir.filePath("e.xlsx"), 2, "must end in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    auto r = RunVantrel(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    // The cases share one output path, so a file left by any of them would show up here.
    EXPECT_FALSE(QFile::exists(out));
  }
}

}  // namespace
