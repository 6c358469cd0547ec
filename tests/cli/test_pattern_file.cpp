// The one read of a pattern file: where a failed read stopped, the format taken
// from the content where the name does not decide, and our own files read over
// the pattern before them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FigBuilder.h"
#include "TestFiles.h"
#include "files/PatternFile.h"

namespace vantrel::testing {
namespace {

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

TEST(PatternFile, SaysWhereAFailedReadStopped) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("notes.txt"), "just some words\n");
  WriteFile(dir.filePath("bad.msi"), "NAME x\nHORIZONTAL 360\n0 0\n");
  struct Case {
    QString path;
    PatternFile::Failure failure;
    bool named;
  };
  const Case cases[] = {
      {dir.filePath("missing.fig"), PatternFile::Failure::File, true},
      {dir.filePath("missing.txt"), PatternFile::Failure::File, false},
      {dir.path(), PatternFile::Failure::File, false},
      {dir.filePath("notes.txt"), PatternFile::Failure::Format, false},
      {dir.filePath("bad.msi"), PatternFile::Failure::Content, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const PatternFile file = ReadPatternFile(c.path);
    EXPECT_FALSE(file.Ok());
    EXPECT_EQ(file.failure, c.failure);
    EXPECT_EQ(file.named, c.named);
    EXPECT_FALSE(file.error.isEmpty());
  }
  EXPECT_EQ(ReadPatternFile(dir.filePath("notes.txt")).error.toStdString(), UnknownFormatError());
  EXPECT_TRUE(ReadPatternFile(dir.filePath("bad.msi")).error.startsWith(QStringLiteral("line ")));
}

TEST(PatternFile, TakesTheFormatFromTheContentWhereTheNameDoesNotDecide) {
  QTemporaryDir dir;
  std::string edx = "'Panel',9.15,1\n";
  for (int a = 0; a < 360; a += 10) edx += std::to_string(a) + ", " + (a == 0 ? "1" : "0.5") + "\n";
  edx += "999\n0, 0\n";
  WriteFile(dir.filePath("maker.pat"), Bytes(edx));
  PatternFile file = ReadPatternFile(dir.filePath("maker.pat"));
  ASSERT_TRUE(file.Ok()) << file.error.toStdString();
  EXPECT_EQ(file.format, PatternFormat::Edx);
  EXPECT_DOUBLE_EQ(file.doc.HorizontalField[0], 1);
  EXPECT_DOUBLE_EQ(file.doc.HorizontalField[10], 0.5);
  ASSERT_TRUE(file.source.has_value());

  // A file with the bytes at hand reads the same; its name still counts.
  PatternFile again = ReadPatternFile(dir.filePath("maker.pat"), Bytes(edx), {});
  EXPECT_EQ(again.format, PatternFormat::Edx);

  WriteFile(dir.filePath("table.txt"), "0,1\n90,0.5\n180,0.25\n270,0.5\n");
  file = ReadPatternFile(dir.filePath("table.txt"));
  ASSERT_TRUE(file.Ok()) << file.error.toStdString();
  EXPECT_EQ(file.format, PatternFormat::Csv);
  EXPECT_FALSE(file.named);

  // Opening alone gives the bytes and the format, the document untouched.
  const PatternFile opened = OpenPatternFile(dir.filePath("maker.pat"));
  ASSERT_TRUE(opened.Ok());
  EXPECT_EQ(opened.format, PatternFormat::Edx);
  EXPECT_EQ(opened.bytes, Bytes(edx));
  EXPECT_DOUBLE_EQ(opened.doc.HorizontalField[0], 0);
}

TEST(PatternFile, ReadsOurOwnFilesOverThePatternBefore) {
  QTemporaryDir dir;
  // Half the values of a .PAT file: the rest stay the previous pattern's.
  std::string half;
  for (int a = 0; a < 180; ++a) half += "0.25\r\n";
  WriteFile(dir.filePath("short.pat"), Bytes(half));
  PatternDocument before;
  before.HorizontalField.fill(0.75);
  const PatternFile file = ReadPatternFile(dir.filePath("short.pat"), {}, before);
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(file.format, PatternFormat::Pat);
  EXPECT_DOUBLE_EQ(file.doc.HorizontalField[0], 0.25);
  EXPECT_DOUBLE_EQ(file.doc.HorizontalField[300], 0.75);
  EXPECT_FALSE(file.outcome.damageNote.empty());

  // Another maker's file replaces the pattern whole.
  WriteFile(dir.filePath("t.csv"), "0,1\n180,0.5\n");
  const PatternFile csv = ReadPatternFile(dir.filePath("t.csv"), {}, before);
  ASSERT_TRUE(csv.Ok()) << csv.error.toStdString();
  EXPECT_LT(csv.doc.HorizontalField[180], 0.75);
  EXPECT_DOUBLE_EQ(csv.doc.VerticalField[0], 0);
}

}  // namespace
}  // namespace vantrel::testing
