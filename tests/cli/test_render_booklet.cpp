// `vantrel render --paper FILE... -o BOOK.pdf`: one page per readable file in
// the order given, unreadable files reported and skipped, usage errors.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "CliOutputFolder.h"
#include "CliRunner.h"
#include "HostileFiles.h"

namespace vantrel {
namespace {

using testing::Example;
using testing::Native;
using testing::RunVantrel;

class BookletCli : public testing::CliOutputFolder {};

TEST_F(BookletCli, OnePagePerReadableFileInOrder) {
  QString book = Out("book.pdf");
  auto r =
      RunVantrel({"render", "--paper", "--rotate", "90", Example("WQMB-facemount.fig"), Out("missing.fig"),
                  Example("KVXR-directional.fig"), Example("omni-KTLN.pat"), "-o", book});
  EXPECT_EQ(r.exitCode, 1) << "a skipped file shows in the exit code";
  EXPECT_TRUE(r.err.contains("vantrel: " + Native(Out("missing.fig")).toUtf8() + ": "))
      << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("(skipped)"));
  EXPECT_FALSE(r.err.contains("rendered")) << "no progress line when stderr is not a terminal";
  QByteArray pdf = Read(book);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.contains("/Count 3"));

  QByteArray first = ToolOutput("pdftotext", {"-f", "1", "-l", "1", book, "-"});
  if (!first.isEmpty()) {
    EXPECT_TRUE(first.contains("WQMB")) << first.constData();
    QByteArray second = ToolOutput("pdftotext", {"-f", "2", "-l", "2", book, "-"});
    EXPECT_TRUE(second.contains("KVXR")) << second.constData();
    EXPECT_TRUE(second.contains("Pattern rotated 90")) << "the operations apply to every page";
  }
}

TEST_F(BookletCli, FiftyFilesMakeFiftyPages) {
  QStringList args{"render", "--paper"};
  const char* examples[] = {"KVXR-directional.fig", "WQMB-facemount.fig", "omni-KTLN.pat"};
  for (int i = 0; i < 50; ++i) args << Example(examples[i % 3]);
  args << "-o" << Out("fifty.pdf");
  auto r = RunVantrel(args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray info = ToolOutput("pdfinfo", {Out("fifty.pdf")});
  if (info.isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_TRUE(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Pages:\\s+50\\n"))))
      << info.constData();
  EXPECT_TRUE(info.contains("612 x 792 pts")) << info.constData();
}

TEST_F(BookletCli, ErrorsLeaveAnOldBookAlone) {
  QString book = Out("book.pdf");
  ASSERT_NO_FATAL_FAILURE(WriteOldFile(book));
  const FailingRun cases[] = {
      {"no --paper",
       {"render", Example("omni-KTLN.pat"), Example("omni-KTLN.pat"), "-o", book},
       2,
       "--paper"},
      {"not a pdf",
       {"render", "--paper", Example("omni-KTLN.pat"), Example("omni-KTLN.pat"), "-o", Out("b.png")},
       2,
       ".pdf"},
      {"no output", {"render", "--paper", Example("omni-KTLN.pat"), Example("omni-KTLN.pat")}, 2, "-o OUT"},
      {"nothing readable",
       {"render", "--paper", Out("a.fig"), Out("b.pat"), "-o", book},
       1,
       "no pattern file"},
  };
  ExpectOldFileKept(book, cases);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"book.pdf"});
}

// Pages go to the file as they are drawn, so a booklet can fail half way: after
// its first pages (a file size limit, a full disk) or before any (the target
// refused). Each leaves the old book as it was and no temporary beside it.
TEST_F(BookletCli, AFailedWriteLeavesTheOldBookAndNoTemporary) {
  QStringList sheets;
  for (int i = 0; i < 12; ++i) sheets << Example(i % 2 ? "WQMB-facemount.fig" : "KVXR-directional.fig");
  auto booklet = [&](const QString& out) {
    return QStringList{"render", "--paper"} + sheets + QStringList{"-o", out};
  };
  const QByteArray old = "old book\n";
  auto expectFailure = [&](const testing::CliResult& r, const QString& target, const char* reason,
                           const QString& oldBook) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vantrel: " + Native(target).toUtf8() + ": cannot write: " + reason + "\n");
    EXPECT_EQ(Read(oldBook), old);
  };

  const QString book = Out("book.pdf");
  testing::WriteFile(book, old);
  // Well under the twelve pages, well over the first.
  for (bool ignore : {true, false}) {
    if (!testing::kHasFileSizeLimit) break;  // said by the skip below
    SCOPED_TRACE(ignore ? "SIGXFSZ ignored" : "SIGXFSZ at its default");
    expectFailure(testing::RunVantrelWithSizeLimit(booklet(book), 64 * 1024, ignore), book, "File too large",
                  book);
  }
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.pdf"));
  expectFailure(RunVantrel(booklet(Out("folder.pdf"))), Out("folder.pdf"), "it is a folder", book);
  EXPECT_EQ(testing::EntriesOf(dir_.path()), (QStringList{"book.pdf", "folder.pdf"}));

  testing::SmallTmpfs disk(96);
  if (!disk.Mounted())
    GTEST_SKIP() << testing::kNoSmallTmpfs
                 << (testing::kHasFileSizeLimit ? ""
                                                : "; no file size limit for a process on Windows either");
  const QString onDisk = disk.Path("book.pdf");
  testing::WriteFile(onDisk, old);
  expectFailure(RunVantrel(booklet(onDisk)), onDisk, "No space left on device", onDisk);
  EXPECT_EQ(testing::EntriesOf(disk.Path("")), QStringList{"book.pdf"});
  // The same book fits once the old one is gone: what failed was the room.
  QFile::remove(onDisk);
  sheets = sheets.mid(0, 2);
  auto r = RunVantrel(booklet(onDisk));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(Read(onDisk).endsWith("%%EOF\n"));
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The same sheets give the same PDF bytes run after run, so files can be checked
// by their hash; the creation date is SOURCE_DATE_EPOCH's when that is set.
TEST_F(BookletCli, SamePdfBytesEveryRunWithTheSourceDate) {
  auto run = [&](const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SOURCE_DATE_EPOCH", "1195171200");  // 2007-11-16 00:00:00 UTC
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VANTREL_EXE), args);
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(args.last());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  };
  const QStringList sheets = {Example("WQMB-facemount.fig"), Example("KVXR-directional.fig")};
  for (const QStringList& args :
       {QStringList{"render", "--paper"} + sheets + QStringList{"-o", Out("a.pdf")},
        QStringList{"render", Example("KVXR-directional.fig"), "--format", "pdf", "-o", Out("a.pdf")}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const QByteArray first = run(args);
    QStringList again = args;
    again.last() = Out("b.pdf");
    EXPECT_EQ(run(again), first);
    EXPECT_TRUE(first.contains("/CreationDate (D:20071116000000Z)")) << first.left(400).toStdString();
  }
}

}  // namespace
}  // namespace vantrel
