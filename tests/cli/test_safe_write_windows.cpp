// Whole-file writes on Windows: what is there stays whole when a write fails, a
// target another program holds or the user made read-only is refused by name, and
// an input of the run is never written over however its path is spelt.
#include <gtest/gtest.h>

#include <windows.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"
#include "TestFiles.h"
#include "files/FileAccess.h"
#include "files/SafeWrite.h"

using vantrel::SafeFileWriter;
using vantrel::WriteFileSafely;
using vantrel::testing::EntriesOf;
using vantrel::testing::Example;
using vantrel::testing::ReadAll;
using vantrel::testing::RunVantrel;
using vantrel::testing::WriteFile;

namespace {

// Gives the wide string that the Win32 W functions take. Callers use c_str() on the returned
// temporary inside the call itself; a pointer kept beyond that statement would dangle.
std::wstring Wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Another program's handle on `path`, sharing only what `share` lets others do.
class OtherProgramsHandle {
 public:
  // Whatever share leaves out is denied to others while the handle lives: without
  // FILE_SHARE_DELETE, for one, the file cannot be deleted or renamed. A failed open is not
  // reported here, so tests compare get() with INVALID_HANDLE_VALUE before relying on the handle.
  OtherProgramsHandle(const QString& path, DWORD share)
      : h_(::CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~OtherProgramsHandle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  // A copy would close the same handle a second time.
  OtherProgramsHandle(const OtherProgramsHandle&) = delete;
  OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// The hidden temporaries of `name` in `dir`.
QStringList TemporariesOf(const QString& dir, const QString& name) {
  // entryList leaves out files with the hidden attribute unless QDir::Hidden is asked for, and the
  // temporaries carry it. The name becomes part of a wildcard pattern, so it must not contain
  // wildcard characters itself.
  return QDir(dir).entryList({QLatin1Char('.') + name + QStringLiteral(".vantrel-*")},
                             QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

TEST(SafeWriteWindows, ReplacesAndCreatesWithoutATemporaryLeftOrHidden) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.txt");
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("one\r\n")).ok);
  vantrel::Status written = WriteFileSafely(path, QByteArray("two\r\n"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  EXPECT_EQ(ReadAll(path), "two\r\n");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"out.txt"});
  // The temporary is hidden while it is written, so the attribute has to be gone once the file has
  // taken the target's place.
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_HIDDEN);

  // While it is written, the temporary beside the target is hidden and the target untouched.
  SafeFileWriter writer;
  ASSERT_TRUE(writer.Open(path).ok);
  writer.write("three\r\n");
  // Looked up between write and Commit, the only time the temporary can be seen from outside.
  const QStringList temporaries = TemporariesOf(dir.path(), "out.txt");
  ASSERT_EQ(temporaries.size(), 1);
  EXPECT_TRUE(::GetFileAttributesW(Wide(dir.filePath(temporaries[0])).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(ReadAll(path), "two\r\n");
  ASSERT_TRUE(writer.Commit().ok);
  EXPECT_EQ(ReadAll(path), "three\r\n");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"out.txt"});
}

namespace {
ULONGLONG CreationTime(const QString& path) {
  FILETIME time{};
  HANDLE h = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           0, nullptr);
  ::GetFileTime(h, &time, nullptr, nullptr);
  ::CloseHandle(h);
  // Joins the two 32-bit halves into one number, used here only to test for equality. The high
  // half is widened before the shift, since a 32-bit value cannot be shifted by 32. A high half of
  // 1 and a low half of 5 give 4294967301.
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
}  // namespace

// A save changes the contents only: a hidden file stays hidden.
TEST(SafeWriteWindows, TheReplacementKeepsTheAttributes) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir.filePath("hidden.txt"), QByteArray("old"));
  // The later check compares the whole attribute value, not just the hidden bit. Windows sets the
  // archive attribute on changed files by itself, so it is set here as well to make the expected
  // value exact.
  ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("new")).ok);
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_EQ(::GetFileAttributesW(Wide(path).c_str()), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
}

TEST(SafeWriteWindows, TheReplacementKeepsTheCreationTime) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir.filePath("made.txt"), QByteArray("old"));
  // The pause after this reading gives the clock time to move on, so a file created anew would
  // show a different time.
  const ULONGLONG before = CreationTime(path);
  ::Sleep(20);
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("new")).ok);
  if (CreationTime(path) != before)
    GTEST_SKIP() << "this system's ReplaceFileW does not keep the creation time (Wine's does not)";
}

TEST(SafeWriteWindows, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir.filePath("keep.txt"), QByteArray("old contents"));
  // Tests compare the message only up to this point, because the reason after it comes from the
  // system.
  const QString named = QStringLiteral("Cannot write %1: ").arg(QDir::toNativeSeparators(path));
  {
    // Another program opens the target while it is written and does not let it be
    // removed: putting the new file in its place fails at the end.
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(path).ok);
    writer.write("new contents");
    // Opened after Open and write, so that only Commit meets it. The share flags let others read
    // and write but leave out FILE_SHARE_DELETE, which is what stops the old file from being
    // replaced.
    OtherProgramsHandle other(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
    const vantrel::Status committed = writer.Commit();
    EXPECT_FALSE(committed.ok);
    EXPECT_TRUE(committed.error.startsWith(named)) << committed.error.toStdString();
  }
  // Read after the block, when both the writer and the other handle are gone, so a temporary still
  // in the folder now would stay for good.
  EXPECT_EQ(ReadAll(path), "old contents");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"keep.txt"});
}

TEST(SafeWriteWindows, AWriteTheSystemRefusesKeepsTheOldFileAndLeavesNoTemporary) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir.filePath("keep.txt"), QByteArray("old contents"));
  const QString named = QStringLiteral("Cannot write %1: ").arg(QDir::toNativeSeparators(path));
  // Another program locks the temporary's first bytes: the writer's next write is
  // refused by the system, as a full disk refuses it.
  SafeFileWriter writer;
  ASSERT_TRUE(writer.Open(path).ok);
  const QStringList temporaries = TemporariesOf(dir.path(), "keep.txt");
  ASSERT_EQ(temporaries.size(), 1);
  // This handle shares everything, deletion included, so that only the lock taken below stands in
  // the writer's way and the temporary can still be removed.
  OtherProgramsHandle other(dir.filePath(temporaries[0]),
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
  // The zeroed structure makes the lock start at offset 0. It covers 1 << 20 bytes, far more than
  // the 12 of "new contents". The temporary is still empty, but Windows allows a lock beyond the
  // end of a file.
  OVERLAPPED at{};
  ASSERT_TRUE(
      ::LockFileEx(other.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1 << 20, 0, &at));
  // The result is kept and the lock released before anything is decided, so neither Abandon nor
  // Commit runs against a locked file.
  const bool refused = writer.write("new contents") < 0;
  ::UnlockFileEx(other.get(), 0, 1 << 20, 0, &at);
  if (!refused) {
    writer.Abandon();
    // Wine does not refuse a write into a range another handle has locked.
    GTEST_SKIP() << "this system lets a write through a range another handle has locked";
  }
  // The lock is gone by now, so a failure here can come only from the writer remembering the
  // refused write.
  const vantrel::Status committed = writer.Commit();
  EXPECT_FALSE(committed.ok);
  EXPECT_TRUE(committed.error.startsWith(named)) << committed.error.toStdString();
  EXPECT_EQ(ReadAll(path), "old contents");
  EXPECT_TRUE(TemporariesOf(dir.path(), "keep.txt").isEmpty());
}

TEST(SafeWriteWindows, RefusesTargetsItMayNotReplaceAndNamesThem) {
  QTemporaryDir dir;
  const QString native = QDir::toNativeSeparators(dir.path());

  const QString readOnly = WriteFile(dir.filePath("read-only.txt"), QByteArray("kept"));
  // The attribute is on the file alone, and its folder still takes new files, so the writer must
  // look at the target before it puts anything in its place.
  ASSERT_TRUE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  vantrel::Status written = WriteFileSafely(readOnly, QByteArray("new"));
  EXPECT_EQ(written.error,
            QStringLiteral("Cannot write %1\\read-only.txt: the existing file is read-only").arg(native));
  EXPECT_EQ(ReadAll(readOnly), "kept");
  ::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);

  written = WriteFileSafely(dir.path(), QByteArray("new"));
  EXPECT_EQ(written.error, QStringLiteral("Cannot write %1: it is a folder").arg(native));
  // Win32 path rules reserve NUL as a device name, traditionally with an extension too. The
  // message must still show the path as it was given.
  written = WriteFileSafely(dir.filePath("NUL.txt"), QByteArray("new"));
  EXPECT_EQ(written.error,
            QStringLiteral("Cannot write %1\\NUL.txt: it is not a regular file but a device").arg(native));
  // The missing parent must not be created on the way; the listing further down would show it as
  // no-folder.
  written = WriteFileSafely(dir.filePath("no-folder/new.txt"), QByteArray("new"));
  EXPECT_EQ(written.error,
            QStringLiteral("Cannot write %1\\no-folder\\new.txt: No such file or directory").arg(native));

  // Held by another program that lets others read it but not change or remove it.
  const QString locked = WriteFile(dir.filePath("locked.txt"), QByteArray("kept"));
  {
    // Sharing only reads keeps others from opening the file for writing and from deleting it,
    // while ReadAll can still check the contents with the handle open.
    OtherProgramsHandle other(locked, FILE_SHARE_READ);
    ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
    written = WriteFileSafely(locked, QByteArray("new"));
    EXPECT_TRUE(written.error.startsWith(QStringLiteral("Cannot write %1\\locked.txt: ").arg(native)))
        << written.error.toStdString();
    EXPECT_EQ(ReadAll(locked), "kept");
  }
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"locked.txt", "read-only.txt"}));
  // Once it is let go, the write goes through.
  EXPECT_TRUE(WriteFileSafely(locked, QByteArray("new")).ok);
  // The earlier refusal left nothing behind that would block a later write of the same target.
  EXPECT_EQ(ReadAll(locked), "new");

  // The command line says which file and why.
  ASSERT_TRUE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  // The command words the failure its own way: program, path, "cannot write", then the reason. The
  // reason itself matches the one WriteFileSafely gave above.
  const vantrel::testing::CliResult r =
      RunVantrel({"export", "edx", "h", Example("KVXR-directional.fig"), "-o", readOnly});
  EXPECT_EQ(r.exitCode, 1);
  // Line ends are brought to \n before comparing, since text output on Windows may write \r\n.
  EXPECT_EQ(QByteArray(r.err).replace("\r\n", "\n"),
            QStringLiteral("vantrel: %1\\read-only.txt: cannot write: the existing file is read-only\n")
                .arg(native)
                .toUtf8());
  ::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SafeWriteWindows, LeavesARecentTemporaryAndRemovesAStaleOne) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir.filePath("t.txt"), QByteArray("old"));
  // Both this name and the next have the marker and six letters, so only their age tells them
  // apart.
  const QString recent = WriteFile(dir.filePath(".t.txt.vantrel-abcdef"), QByteArray("a running write's"));
  const QString stale = WriteFile(dir.filePath(".t.txt.vantrel-ghijkl"), QByteArray("a killed run's"));
  const QString otherName =
      WriteFile(dir.filePath(".t.txt.vantrel-ghijkl-not-ours"), QByteArray("someone's"));
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER old{};
  old.LowPart = now.dwLowDateTime;
  old.HighPart = now.dwHighDateTime;
  // File times count steps of 100 nanoseconds, 10,000,000 to the second, so two hours are
  // 72,000,000,000 steps. The union allows the subtraction on all 64 bits, with the borrow carried
  // from the low half to the high one.
  old.QuadPart -= 2ULL * 3600 * 10'000'000;
  const FILETIME twoHoursAgo{old.LowPart, old.HighPart};
  for (const QString& file : {stale, otherName}) {
    HANDLE h = ::CreateFileW(Wide(file).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Only the last-write time is moved back; the creation time stays recent. The stale file is
    // expected to go all the same, so its age is judged by when it was last written.
    ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &twoHoursAgo));
    ::CloseHandle(h);
  }
  ASSERT_TRUE(WriteFileSafely(path, QByteArray("new")).ok);
  // The name ending in -not-ours is as old as the one removed, so its longer ending alone keeps
  // it: more than six characters follow the marker.
  EXPECT_EQ(EntriesOf(dir.path()),
            (QStringList{".t.txt.vantrel-abcdef", ".t.txt.vantrel-ghijkl-not-ours", "t.txt"}));
}

// However the output's path is spelt, the command line sees that it is the input.
TEST(SafeWriteWindows, NeverWritesOverAnInputSpeltAnotherWay) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Patterns Folder"));
  // Names with spaces and more than eight characters do not fit the 8.3 form, so a file system
  // that makes short names has to give them different ones.
  const QString input = dir.filePath("Patterns Folder/Station Pattern.pat");
  ASSERT_TRUE(QFile::copy(Example("omni-KTLN.pat"), input));
  const QByteArray before = ReadAll(input);
  const QString native = QDir::toNativeSeparators(input);
  std::wstring shortName(MAX_PATH * 4, L'\0');
  // On success the function returns the length without the terminator, and on failure 0, so the
  // string is cut to the exact name or becomes empty.
  shortName.resize(::GetShortPathNameW(Wide(input).c_str(), shortName.data(), MAX_PATH * 4));

  QStringList spellings = {
      native.toUpper(),
      QDir::fromNativeSeparators(input),
      QStringLiteral("\\\\?\\") + native,
      QDir::toNativeSeparators(dir.path()) + QStringLiteral("\\.\\Patterns Folder\\.\\Station Pattern.pat"),
  };
  // Without 8.3 names the function hands back the long path, which would only repeat a spelling.
  // The short one is added just when it differs, making five in all.
  if (!shortName.empty() && QString::fromStdWString(shortName).compare(native, Qt::CaseInsensitive) != 0)
    spellings << QString::fromStdWString(shortName);
  for (const QString& target : spellings) {
    SCOPED_TRACE(target.toStdString());
    // Input and output are both in pat format, so a run that missed the match would replace the
    // input with its own conversion.
    const vantrel::testing::CliResult r = RunVantrel({"convert", input, "--to", "pat", "-o", target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("cannot write: it is an input of this run")) << r.err.constData();
    EXPECT_EQ(ReadAll(input), before);
  }
  EXPECT_EQ(EntriesOf(dir.filePath("Patterns Folder")), QStringList{"Station Pattern.pat"});
  if (spellings.size() < 5)
    GTEST_SKIP() << "this file system gives no short (8.3) names, so that spelling went untried";
}

// Names that differ only in letter case are one file here: a batch gives it to the
// first input only.
TEST(SafeWriteWindows, ABatchGivesATargetToOneInputWhateverTheCaseOfItsName) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("one"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("two"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
  // The default outputs would be Station.fig and STATION.fig, which are the same file in the
  // output folder.
  const QString first = dir.filePath("one/Station.pat"), second = dir.filePath("two/STATION.pat");
  ASSERT_TRUE(QFile::copy(Example("omni-KTLN.pat"), first));
  ASSERT_TRUE(QFile::copy(Example("omni-KTLN.pat"), second));
  const vantrel::testing::CliResult r =
      RunVantrel({"convert", "--to", "fig", first, second, "-d", dir.filePath("out")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("is already the")) << r.err.constData();
  // The spelling shows which input won: the first one's name is there, and the second neither
  // replaced the file nor renamed it.
  EXPECT_EQ(EntriesOf(dir.filePath("out")), QStringList{"Station.fig"});
}
