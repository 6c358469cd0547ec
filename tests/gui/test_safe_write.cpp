#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "qt/SafeWrite.h"

using vantrel::WriteFileSafely;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(SafeWrite, CreatesAndReplacesWithoutLeavingATemporaryFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("AB177h.txt");
  QString error;
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("one\r\n"), &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "one\r\n");
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("two\r\n"), &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "two\r\n");
  EXPECT_EQ(Entries(dir.path()), QStringList{"AB177h.txt"});
}

// Failures that hold for every user, root included: the error names the path and
// the reason, and what was there before is still there.
TEST(SafeWrite, FailsWithoutTouchingWhatIsThere) {
  QTemporaryDir dir;
  const QByteArray old("old contents\r\n");
  WriteFile(dir.filePath("plain.txt"), old);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  WriteFile(dir.filePath("folder/inside.txt"), old);
  struct Case { const char* target; const char* reason; } cases[] = {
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
  EXPECT_EQ(Entries(dir.path()), (QStringList{"folder", "plain.txt"}));
  EXPECT_EQ(Entries(dir.filePath("folder")), QStringList{"inside.txt"});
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
  EXPECT_EQ(Entries(folder), QStringList{"old.txt"});
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
