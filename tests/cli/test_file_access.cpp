// The one pattern-file reader, file identity and lossless file names (issue 10).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include "HostileFiles.h"
#include "files/FileAccess.h"

namespace vantrel::testing {
namespace {

TEST(FileAccess, ReadsARegularFileWhole) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.pat"), "0.5\r\n");
  QByteArray bytes;
  vantrel::Status read = ReadPatternFileBytes(dir.filePath("a.pat"), bytes);
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(bytes, "0.5\r\n");
  if (CanMakeSymbolicLinks(dir.path())) {
    ASSERT_TRUE(MakeSymbolicLink("a.pat", dir.filePath("link.pat")));
    bytes.clear();
    read = ReadPatternFileBytes(dir.filePath("link.pat"), bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(bytes, "0.5\r\n");
  }
  WriteFile(dir.filePath("empty.pat"), "");
  ASSERT_TRUE(ReadPatternFileBytes(dir.filePath("empty.pat"), bytes).ok);
  EXPECT_TRUE(bytes.isEmpty());
}

TEST(FileAccess, RefusesWhatIsNotARegularFileWithoutReadingIt) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    QString reason;
  };
  std::vector<Case> cases = {
      {dir.filePath("missing.pat"), ReasonText(SystemReason::NoSuchFile)},
      {dir.path(), "It is a folder, not a pattern file"},
  };
  if (kHasSpecialFiles) {
    ASSERT_TRUE(MakeFifo(dir.filePath("fifo.pat")));
    ASSERT_TRUE(MakeSymbolicLink("/dev/zero", dir.filePath("zero.pat")));
    cases.push_back({dir.filePath("fifo.pat"), "It is not a regular file but a named pipe"});
    cases.push_back({dir.filePath("zero.pat"), "It is not a regular file but a character device"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // A reader that opened the pipe for reading would wait for a writer for ever:
    // the check runs on its own thread and a writer comes by after 10 seconds.
    auto done = std::async(std::launch::async, [&] {
      QByteArray bytes;
      return ReadPatternFileBytes(c.path, bytes);
    });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the reader hangs";
      QFile writer(c.path);
      writer.open(QIODevice::WriteOnly);  // lets the hanging reader see the end
    }
    const vantrel::Status read = done.get();
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, c.reason);
  }
}

TEST(FileAccess, SixteenMegabytesAtMost) {
  QTemporaryDir dir;
  QByteArray bytes;
  for (qint64 size : {kMaxPatternFileBytes, kMaxPatternFileBytes + 1}) {
    QFile f(dir.filePath("big.pat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
    f.close();
    const vantrel::Status read = ReadPatternFileBytes(dir.filePath("big.pat"), bytes);
    if (size == kMaxPatternFileBytes) {
      EXPECT_TRUE(read.ok) << read.error.toStdString();
      EXPECT_EQ(bytes.size(), size);
    } else {
      EXPECT_FALSE(read.ok);
      EXPECT_EQ(read.error, "It is too large to be a pattern file (more than 16 MB)");
    }
  }
}

TEST(FileAccess, OneFileHasOneIdentityHoweverItIsSpelt) {
  QTemporaryDir dir;
  if (!CanMakeSymbolicLinks(dir.path())) GTEST_SKIP() << kNoSymbolicLinks;
  WriteFile(dir.filePath("in.fig"), "x");
  WriteFile(dir.filePath("other.fig"), "x");
  ASSERT_TRUE(MakeSymbolicLink("in.fig", dir.filePath("link.fig")));
  ASSERT_TRUE(MakeSymbolicLink(".", dir.filePath("self")));
  ASSERT_TRUE(MakeHardLink(dir.filePath("in.fig"), dir.filePath("hard.fig")));
  const auto id = ExistingFileIdentity(dir.filePath("in.fig"));
  ASSERT_TRUE(id.has_value());
  for (const char* spelling : {"link.fig", "self/in.fig", "self/self/link.fig", "hard.fig", "./in.fig"})
    EXPECT_EQ(ExistingFileIdentity(dir.filePath(spelling)), id) << spelling;
  EXPECT_NE(ExistingFileIdentity(dir.filePath("other.fig")), id);
  EXPECT_FALSE(ExistingFileIdentity(dir.filePath("missing.fig")).has_value());

  // Where writes land: a link is followed, and a folder is known by its real path.
  EXPECT_EQ(ResolvedWritePath(dir.filePath("link.fig")), dir.filePath("in.fig"));
  EXPECT_EQ(WriteTargetKey(dir.filePath("self/new.csv")), WriteTargetKey(dir.filePath("new.csv")));
  EXPECT_EQ(WriteTargetKey(dir.filePath("self/link.fig")), WriteTargetKey(dir.filePath("in.fig")));
  EXPECT_NE(WriteTargetKey(dir.filePath("a.csv")), WriteTargetKey(dir.filePath("b.csv")));
  EXPECT_EQ(TypeOfPath(dir.filePath("self")), PathType::Folder);
  EXPECT_EQ(TypeOfPath(dir.filePath("link.fig")), PathType::RegularFile);
  EXPECT_EQ(TypeOfPath(dir.filePath("missing")), PathType::Missing);
}

TEST(FileAccess, FileNamesRoundTripAsTheirBytes) {
  if (!kFileNamesAreBytes) GTEST_SKIP() << "file names on Windows are UTF-16: none is outside UTF-8";
  QByteArrayList names = {"plain.fig", "caf\xc3\xa9.fig", "caf\xe9.fig", "\xff\xfe", "a\xc3", "\xed\xa0\x80",
                          "\xf0\x9f\x93\xa1 ok", "\xc0\xaf", "\xf4\x90\x80\x80",
                          // U+FEFF at the start, and after an invalid byte: a name, not a byte order mark
                          "\xef\xbb\xbf"
                          "b.pat",
                          "\xff\xef\xbb\xbf"
                          "b.pat"};
  QByteArray every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  names << every;
  for (const QByteArray& n : names) {
    SCOPED_TRACE(n.toHex().toStdString());
    EXPECT_EQ(NativePath(PathFromNative(n)), n);
  }
  EXPECT_EQ(PathFromNative("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));  // valid UTF-8 as usual
  EXPECT_EQ(NativePath(QString::fromUtf8("\xf0\x9f\x93\xa1")), "\xf0\x9f\x93\xa1");
  char a0[] = "vantrel", a1[] = "caf\xe9.fig";
  char* argv[] = {a0, a1};
  EXPECT_EQ(NativePath(ArgumentsFromNative(2, argv)[1]), "caf\xe9.fig");

  QTemporaryDir dir;
  const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.pat";
  {
    FILE* raw = std::fopen(native.constData(), "wb");
    ASSERT_NE(raw, nullptr);
    std::fputs("0.5\r\n", raw);
    std::fclose(raw);
  }
  QByteArray bytes;
  const vantrel::Status read = ReadPatternFileBytes(PathFromNative(native), bytes);
  EXPECT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(bytes, "0.5\r\n");
}

}  // namespace
}  // namespace vantrel::testing
