#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "HostileFiles.h"
#include "qt/FileAccess.h"
#include "qt/SafeWrite.h"

using vantrel::WriteFileSafely;
using vantrel::testing::EntriesOf;
using vantrel::testing::ReadAll;
using vantrel::testing::WriteFile;

TEST(SafeWrite, CreatesAndReplacesWithoutLeavingATemporaryFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("AB177h.txt");
  QString error;
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("one\r\n"), &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "one\r\n");
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("two\r\n"), &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "two\r\n");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"AB177h.txt"});
}

// Failures that hold for every user, root included: the error names the path and
// the reason, and what was there before is still there.
TEST(SafeWrite, FailsWithoutTouchingWhatIsThere) {
  QTemporaryDir dir;
  const QByteArray old("old contents\r\n");
  WriteFile(dir.filePath("plain.txt"), old);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  WriteFile(dir.filePath("folder/inside.txt"), old);
  struct Case {
    const char* target;
    const char* reason;
  } cases[] = {
      {"folder", "it is a folder"},
      {"plain.txt/x.txt", "Not a directory"},
      {"missing/x.txt", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const QString target = dir.filePath(c.target);
    QString error;
    EXPECT_FALSE(WriteFileSafely(target, QByteArray("new\r\n"), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(target))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
  }
  EXPECT_EQ(ReadAll(dir.filePath("plain.txt")), old);
  EXPECT_EQ(ReadAll(dir.filePath("folder/inside.txt")), old);
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"folder", "plain.txt"}));
  EXPECT_EQ(EntriesOf(dir.filePath("folder")), QStringList{"inside.txt"});
}

// Permission bits stop only ordinary users; the command-line tests cover these
// cases for root by running the program as an ordinary user.
TEST(SafeWrite, ReadOnlyFileAndFolderRefuseOrdinaryUsers) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  QTemporaryDir dir;
  const QByteArray old("old\r\n");
  const QString file = dir.filePath("ro.txt");
  WriteFile(file, old);
  QFile::setPermissions(file, QFile::ReadOwner);
  QString error;
  EXPECT_FALSE(WriteFileSafely(file, QByteArray("new"), &error));
  EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
  EXPECT_EQ(ReadAll(file), old);

  ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
  const QString folder = dir.filePath("ro");
  WriteFile(folder + "/old.txt", old);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(WriteFileSafely(folder + "/old.txt", QByteArray("new"), &error));
  EXPECT_FALSE(WriteFileSafely(folder + "/new.txt", QByteArray("new"), &error));
  EXPECT_TRUE(error.contains("Permission denied")) << error.toStdString();
  EXPECT_EQ(ReadAll(folder + "/old.txt"), old);
  EXPECT_EQ(EntriesOf(folder), QStringList{"old.txt"});
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---- Issue 10: short writes, special targets, links, names that are not UTF-8 --

namespace {

// Lowers this process's file size limit (SIGXFSZ ignored) while it lives: each
// gtest case runs in its own process, and nothing else writes meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  struct rlimit old_ {};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace

TEST(SafeWrite, AShortWriteIsAFailureAndTheOldFileStays) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.csv");
  const QByteArray old("old contents\r\n");
  WriteFile(path, old);
  QString error;
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(WriteFileSafely(path, QByteArray(10000, 'x'), &error));
  }
  EXPECT_EQ(error, "Cannot write " + path + ": File too large");
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"keep.csv"});
}

TEST(SafeWrite, AFullFileSystemIsAFailureAndTheOldFileStays) {
  vantrel::testing::SmallTmpfs disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs here; AShortWriteIsAFailureAndTheOldFileStays covers it";
  const QString path = disk.Path("mimeapps.list");
  QByteArray old;
  for (int i = 0; i < 151; ++i) old += "application/x-type-" + QByteArray::number(i) + "=some.desktop\n";
  WriteFile(path, old);
  disk.Fill();
  QString error;
  EXPECT_FALSE(WriteFileSafely(path, old + "one more line\n", &error));
  EXPECT_EQ(error, "Cannot write " + path + ": No space left on device");
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesOf(disk.Path("")), (QStringList{".fill", "mimeapps.list"}));
}

TEST(SafeWrite, PipesAndDevicesAreNeverReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(vantrel::testing::MakeFifo(dir.filePath("pipe")));
  QString error;
  EXPECT_FALSE(WriteFileSafely(dir.filePath("pipe"), QByteArray("x"), &error));
  EXPECT_EQ(error, "Cannot write " + dir.filePath("pipe") + ": it is not a regular file but a named pipe");
  EXPECT_TRUE(vantrel::testing::IsFifo(dir.filePath("pipe")));
  // A link to a pipe is followed to the pipe, and refused there.
  ASSERT_TRUE(QFile::link("pipe", dir.filePath("link")));
  EXPECT_FALSE(WriteFileSafely(dir.filePath("link"), QByteArray("x"), &error));
  EXPECT_TRUE(error.endsWith("a named pipe")) << error.toStdString();
  if (geteuid() == 0 && vantrel::testing::MakeNullDevice(dir.filePath("null"))) {
    EXPECT_FALSE(WriteFileSafely(dir.filePath("null"), QByteArray("x"), &error));
    EXPECT_TRUE(error.endsWith("it is not a regular file but a character device")) << error.toStdString();
    EXPECT_TRUE(vantrel::testing::IsCharDevice(dir.filePath("null")));
  }
  EXPECT_EQ(EntriesOf(dir.path()).size(), geteuid() == 0 ? 3 : 2);  // nothing left beside them
}

TEST(SafeWrite, ALinkIsFollowedAndKeptAndPermissionsStay) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("real.txt"), "old");
  QFile::setPermissions(dir.filePath("real.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ASSERT_TRUE(QFile::link("real.txt", dir.filePath("link.txt")));
  QString error;
  ASSERT_TRUE(WriteFileSafely(dir.filePath("link.txt"), QByteArray("new"), &error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
  EXPECT_EQ(ReadAll(dir.filePath("real.txt")), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("real.txt")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"link.txt", "real.txt"}));
}

TEST(SafeWrite, ANameThatIsNotUtf8IsWrittenAsItIs) {
  QTemporaryDir dir;
  const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
  const QString path = vantrel::PathFromNative(native);
  QString error;
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("bytes"), &error)) << error.toStdString();
  struct stat st {};
  EXPECT_EQ(::stat(native.constData(), &st), 0);
  EXPECT_EQ(st.st_size, 5);
}
