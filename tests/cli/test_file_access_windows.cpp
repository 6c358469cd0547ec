// Reading inputs and naming files on Windows: devices and pipes refused by name,
// paths past the old length limit, names outside the ANSI code page, the same file
// however its path is spelt, and the console told from a pipe.
#include <gtest/gtest.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"
#include "TestFiles.h"
#include "cli/Terminal.h"
#include "files/FileAccess.h"
#include "files/SafeWrite.h"

using vantrel::ExistingFileIdentity;
using vantrel::PathType;
using vantrel::ReadPatternFileBytes;
using vantrel::TypeOfPath;
using vantrel::testing::Example;
using vantrel::testing::ReadAll;
using vantrel::testing::RunVantrel;
using vantrel::testing::WriteFile;

namespace {

// Gives the backslashes and UTF-16 text that the wide Windows calls take.
std::wstring Wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// A folder inside `dir` whose path is longer than MAX_PATH, made with the long form.
QString LongFolder(const QString& dir) {
  QString path = QDir::toNativeSeparators(dir);
  // CreateDirectoryW makes only the last folder of a path, so each level is made before the next
  // is added. With MAX_PATH at 260 the loop goes on until the path is longer than 280 characters.
  // The number in each name is the length so far, which grows with every level.
  while (path.size() <= MAX_PATH + 20) {
    path += QStringLiteral("\\folder-with-a-rather-long-name-%1").arg(path.size());
    // The prefix lifts the length limit but also turns off the usual tidying of a path: slashes
    // are no longer turned into backslashes. That is why the path is converted before the loop.
    const std::wstring wide = L"\\\\?\\" + path.toStdWString();
    if (!::CreateDirectoryW(wide.c_str(), nullptr)) ADD_FAILURE() << "cannot make " << path.toStdString();
  }
  return path;
}

}  // namespace

TEST(FileAccessWindows, RefusesDeviceNamesInAnyCaseAndWithAnEnding) {
  QTemporaryDir dir;
  // Windows reserves these names whatever their case, and an ending, a blank before the ending or
  // a colon after the name doesn't free them. So "nul .fig" and "lpt3:" are in the list beside the
  // bare names, and the last entry is a pipe given by its full name.
  const char* const devices[] = {"CON",      "nul",     "PRN",     "aux",
                                 "COM1",     "com9",    "LPT1",    "Lpt9",
                                 "NUL.txt",  "con.fig", "AUX.FIG", "com1.pat",
                                 "nul .fig", "CONOUT$", "lpt3:",   "\\\\.\\pipe\\vantrel-none"};
  for (const char* name : devices) {
    SCOPED_TRACE(name);
    // The pipe's name is already a full path. The others are put inside an ordinary folder, to
    // show that a folder in front of a device name makes no difference to the refusal.
    const QString path = QString::fromLatin1(name).startsWith(QLatin1String("\\\\"))
                             ? QString::fromLatin1(name)
                             : dir.filePath(QString::fromLatin1(name));
    // Filled beforehand, so that the check for an empty buffer shows that a refused read clears
    // it.
    QByteArray bytes = "left over";
    const vantrel::Status read = ReadPatternFileBytes(path, bytes);
    ASSERT_FALSE(read.ok);
    EXPECT_TRUE(read.error.startsWith(QLatin1String("It is not a regular file but a ")))
        << read.error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(TypeOfPath(path), PathType::Other);
  }
  // Names that only look like them are files like any other.
  for (const char* name : {"CONSOLE.fig", "com10.fig", "lpt0.fig", "nully.fig", "xcon.fig"}) {
    SCOPED_TRACE(name);
    // Each of these differs from a device name by a little: more letters before or after it, two
    // digits instead of one, or the digit 0. The file is really made, so a refusal could only come
    // from a check of the name that is too broad.
    const QString path = WriteFile(dir.filePath(QString::fromLatin1(name)), QByteArray("bytes"));
    QByteArray bytes;
    const vantrel::Status read = ReadPatternFileBytes(path, bytes);
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(bytes, QByteArray("bytes"));
  }
}

TEST(FileAccessWindows, RefusesFoldersMissingFilesAndLargeFiles) {
  QTemporaryDir dir;
  QByteArray bytes;
  vantrel::Status read = ReadPatternFileBytes(dir.path(), bytes);
  EXPECT_EQ(read.error, QStringLiteral("It is a folder, not a pattern file"));
  read = ReadPatternFileBytes(dir.filePath("missing.fig"), bytes);
  EXPECT_EQ(read.error, QStringLiteral("No such file or directory"));
  // Windows has separate error codes for a missing file and a missing folder on the way to it.
  // Both must end in the same message.
  read = ReadPatternFileBytes(dir.filePath("no-folder/missing.fig"), bytes);
  EXPECT_EQ(read.error, QStringLiteral("No such file or directory"));

  // Exactly at the limit is read; a byte more is refused.
  const QString large = dir.filePath("large.fig");
  QFile file(large);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(vantrel::kMaxPatternFileBytes));
  file.close();
  read = ReadPatternFileBytes(large, bytes);
  EXPECT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(bytes.size(), vantrel::kMaxPatternFileBytes);
  // The file is closed by now; QFile can still resize it by its name. It grows by one byte from
  // the size that was just read in full.
  ASSERT_TRUE(file.resize(vantrel::kMaxPatternFileBytes + 1));
  read = ReadPatternFileBytes(large, bytes);
  EXPECT_EQ(read.error, QStringLiteral("It is too large to be a pattern file (more than 16 MB)"));
  // The buffer held the full 16 MB of the read before, so this shows that the refusal let go of
  // it.
  EXPECT_TRUE(bytes.isEmpty());
}

TEST(FileAccessWindows, ReadsWritesAndTellsApartFilesPastTheOldPathLimit) {
  QTemporaryDir dir;
  const QString folder = LongFolder(dir.path());
  const QString path = folder + QStringLiteral("\\pattern.fig");
  ASSERT_GT(path.size(), MAX_PATH);
  const QByteArray example = ReadAll(Example("KVXR-directional.fig"));
  {
    // The file is made with a direct system call, so that the test doesn't lean on the code it is
    // about to check.
    const std::wstring wide = L"\\\\?\\" + path.toStdWString();
    // CREATE_NEW fails if the file is already there. A share mode of 0 keeps everyone else out
    // while the handle is open, so it must be closed before the first read.
    HANDLE h =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(h, example.constData(), static_cast<DWORD>(example.size()), &written, nullptr));
    ::CloseHandle(h);
  }
  QByteArray bytes;
  const vantrel::Status read = ReadPatternFileBytes(path, bytes);
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(bytes, example);
  EXPECT_EQ(TypeOfPath(path), PathType::RegularFile);
  EXPECT_EQ(TypeOfPath(folder), PathType::Folder);
  ASSERT_TRUE(ExistingFileIdentity(path).has_value());
  // The prefixed and the plain spelling are different texts for one file, and the identity must
  // not depend on which was given.
  EXPECT_EQ(ExistingFileIdentity(path), ExistingFileIdentity(QStringLiteral("\\\\?\\") + path));

  // Written over safely, and the command line reads it and writes beside it.
  const vantrel::Status written = vantrel::WriteFileSafely(path, example);
  EXPECT_TRUE(written.ok) << written.error.toStdString();
  vantrel::testing::CliResult r = RunVantrel({"info", path});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  r = RunVantrel({"export", "edx", "h", path, "-o", folder + QStringLiteral("\\pattern-h.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  // The folder must hold exactly the pattern and the export, so a leftover of the safe write or of
  // the export would show up here. The prefix lets the listing itself go past the length limit.
  EXPECT_EQ(vantrel::testing::EntriesOf(QStringLiteral("\\\\?\\") + folder),
            (QStringList{"pattern-h.txt", "pattern.fig"}));
}

TEST(FileAccessWindows, OneFileHoweverItsPathIsSpelt) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Sub Folder"));
  const QString path = WriteFile(dir.filePath("Sub Folder/Long Pattern Name.fig"), QByteArray("x"));
  // Same content and nearly the same name, so neither content nor the start of the name can pass
  // for identity.
  const QString other = WriteFile(dir.filePath("Sub Folder/Long Pattern Name 2.fig"), QByteArray("x"));
  const std::optional<QByteArray> id = ExistingFileIdentity(path);
  ASSERT_TRUE(id.has_value());
  EXPECT_NE(ExistingFileIdentity(other), id);
  EXPECT_FALSE(ExistingFileIdentity(dir.filePath("Sub Folder/missing.fig")).has_value());

  const QString native = QDir::toNativeSeparators(path);
  // On success the call returns the length without the closing zero, and the resize cuts the
  // padding off. On failure it returns 0, which leaves an empty string that the loop below passes
  // over.
  std::wstring shortName(MAX_PATH * 4, L'\0');
  const DWORD shortLength = ::GetShortPathNameW(Wide(path).c_str(), shortName.data(), MAX_PATH * 4);
  shortName.resize(shortLength);
  const QString shortPath = QString::fromStdWString(shortName);

  // Case, slashes, the long prefix, "." and ".." steps and the short name change only the text of
  // the path. Each must give the same identity and the same write key, or one file could be taken
  // for two.
  const QString spellings[] = {
      native,
      native.toUpper(),
      native.toLower(),
      QDir::fromNativeSeparators(path),
      QStringLiteral("\\\\?\\") + native,
      QDir::toNativeSeparators(dir.path()) + QStringLiteral("\\.\\Sub Folder\\.\\Long Pattern Name.fig"),
      QDir::toNativeSeparators(dir.path()) +
          QStringLiteral("\\Sub Folder\\..\\Sub Folder\\Long Pattern Name.fig"),
      shortPath,
  };
  for (const QString& spelling : spellings) {
    SCOPED_TRACE(spelling.toStdString());
    if (spelling.isEmpty()) continue;
    EXPECT_EQ(ExistingFileIdentity(spelling), id);
    EXPECT_EQ(vantrel::WriteTargetKey(spelling), vantrel::WriteTargetKey(path));
  }
  // The skip comes after the loop, so the other spellings have been checked by then. A volume
  // without short names may hand back the long path itself, hence the comparison.
  if (shortLength == 0 || shortPath.compare(native, Qt::CaseInsensitive) == 0)
    GTEST_SKIP() << "this file system gives no short (8.3) names, so that spelling went untried";
}

// A name outside the ANSI code page reaches the program as it is: the narrow argv
// would hold "?" in its place.
TEST(FileAccessWindows, NamesOutsideTheCodePageTravelThroughTheCommandLine) {
  QTemporaryDir dir;
  // The last character before the ending lies outside the Basic Multilingual Plane and takes two
  // UTF-16 units, so both halves have to survive the way through the command line.
  const QString name = QStringLiteral("\u03A9mega-\u6CE2-\U0001F4E1.fig");
  const QString path = dir.filePath(name);
  ASSERT_TRUE(QFile::copy(Example("KVXR-directional.fig"), path));
  QByteArray bytes;
  const vantrel::Status read = ReadPatternFileBytes(path, bytes);
  EXPECT_TRUE(read.ok) << read.error.toStdString();

  // The program starts in the folder, so the name is passed alone and must be found exactly as it
  // was given.
  vantrel::testing::CliResult r = RunVantrel({"info", "--json", name}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.contains(name.toUtf8())) << r.out.constData();

  // An export next to it keeps the name's characters.
  r = RunVantrel({"export", "edx", "h", name, "-o", QStringLiteral("\u03A9-out.txt")}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("\u03A9-out.txt"))));

  // A message names the file as it is.
  r = RunVantrel({"info", QStringLiteral("\u03A9-missing.fig")}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("\u03A9-missing.fig").toUtf8())) << r.err.constData();
}

// An argv the program makes itself ("help info" runs "info --help") keeps its words
// rather than those of the command line.
TEST(FileAccessWindows, HelpForACommandRunsThatCommandsHelp) {
  const vantrel::testing::CliResult help = RunVantrel({"help", "info"});
  const vantrel::testing::CliResult direct = RunVantrel({"info", "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err.constData();
  EXPECT_EQ(help.out, direct.out);
  // Without this, two runs that both printed nothing would count as equal.
  EXPECT_FALSE(help.out.isEmpty());
}

TEST(TerminalWindows, AConsoleIsATerminalAndAPipeOrAFileIsNot) {
  // Descriptor 2 belongs to the whole test process. This copy is what puts it back at the end,
  // before the results of the console try are judged.
  const int saved = ::_dup(2);
  ASSERT_GE(saved, 0);
  // In the Windows C library _dup2 returns 0 on success, not the new descriptor as on POSIX
  // systems.
  auto stderrTo = [](int fd) { return ::_dup2(fd, 2) == 0; };

  int pipe[2] = {-1, -1};
  ASSERT_EQ(::_pipe(pipe, 4096, _O_BINARY), 0);
  ASSERT_TRUE(stderrTo(pipe[1]));
  EXPECT_FALSE(vantrel::cli::StderrIsTerminal());
  ::_close(pipe[0]);
  ::_close(pipe[1]);

  // The NUL device is a character device, which the C library calls a terminal.
  const int nul = ::_open("NUL", _O_WRONLY);
  ASSERT_GE(nul, 0);
  ASSERT_TRUE(stderrTo(nul));
  EXPECT_FALSE(vantrel::cli::StderrIsTerminal());
  ::_close(nul);

  bool madeConsole = false;
  // Opening this name works only in a process that has a console. If it fails, a console is made
  // and the name is tried once more.
  HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE && ::AllocConsole()) {
    madeConsole = true;
    console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  }
  bool consoleSeen = false, consoleTried = false;
  if (console != INVALID_HANDLE_VALUE) {
    // The descriptor takes over the handle, so _close on it closes the console handle too and no
    // CloseHandle may follow.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
    if (fd >= 0 && stderrTo(fd)) {
      consoleTried = true;
      // The answer is only stored here. It is judged after descriptor 2 is back in place.
      consoleSeen = vantrel::cli::StderrIsTerminal();
    }
    if (fd >= 0) ::_close(fd);
  }
  ::_dup2(saved, 2);
  ::_close(saved);
  // Only a console made here is given up; one that was already there belongs to the process and
  // stays.
  if (madeConsole) ::FreeConsole();
  if (!consoleTried)  // Wine gives a program a console only when it runs on a terminal.
    GTEST_SKIP() << "no console could be opened here, so only the pipe and the file were tried";
  EXPECT_TRUE(consoleSeen);
}
