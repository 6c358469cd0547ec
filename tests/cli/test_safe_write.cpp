/*
 * Checks whole-file replacement in real temporary folders: a write either puts the full new
 * contents at the target or fails with a message and leaves what was there. A typical test plants
 * an old file, makes one condition hostile, writes, then compares the status, the contents and the
 * folder's listing, which includes hidden entries and so shows a leftover temporary. Writes go
 * through WriteFileSafely, through SafeFileWriter's Open, write and Commit, or through
 * BatchWriter, which stages files and replaces targets after a flush. Tests that swap the flush in
 * their own process must put the former call back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include <QHash>
#include <QRegularExpression>
#include <cerrno>
#include "HostileFiles.h"
#include "cli/Commands.h"
#include "files/FileAccess.h"
#include "files/SafeWrite.h"

using vantrel::WriteFileSafely;
using vantrel::testing::EntriesOf;
using vantrel::testing::ReadAll;
using vantrel::testing::WriteFile;

// The path is written twice because the first call finds no target and the second has one to
// replace. The \r\n endings must come back as given, so the writer may not translate line ends.
TEST(SafeWrite, CreatesAndReplacesWithoutLeavingATemporaryFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("AB177h.txt");
  vantrel::Status written;
  written = WriteFileSafely(path, QByteArray("one\r\n"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  EXPECT_EQ(ReadAll(path), "one\r\n");
  written = WriteFileSafely(path, QByteArray("two\r\n"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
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
  using vantrel::testing::ReasonText;
  using vantrel::testing::SystemReason;
  // Each target is impossible in its own way: an existing folder, a path that runs through a plain
  // file, and a path whose parent does not exist.
  struct Case {
    const char* target;
    QString reason;
  } cases[] = {
      {"folder", "it is a folder"},
      {"plain.txt/x.txt", ReasonText(SystemReason::NotAFolder)},
      {"missing/x.txt", ReasonText(SystemReason::NoSuchFolder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const QString target = dir.filePath(c.target);
    vantrel::Status written;
    written = WriteFileSafely(target, QByteArray("new\r\n"));
    EXPECT_FALSE(written.ok);
    // The message shows the path with the platform's separators, so the expected path is converted
    // too: on Windows folder/x would be looked for as folder\x.
    EXPECT_TRUE(written.error.contains(QDir::toNativeSeparators(target))) << written.error.toStdString();
    EXPECT_TRUE(written.error.contains(c.reason)) << written.error.toStdString();
  }
  EXPECT_EQ(ReadAll(dir.filePath("plain.txt")), old);
  EXPECT_EQ(ReadAll(dir.filePath("folder/inside.txt")), old);
  // Both levels are listed because a temporary belongs beside its target: one for "folder" would
  // show up here, one placed inside the folder in the next check.
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"folder", "plain.txt"}));
  EXPECT_EQ(EntriesOf(dir.filePath("folder")), QStringList{"inside.txt"});
}

// Permission bits stop only ordinary users; the command-line tests cover these
// cases for root by running the program as an ordinary user.
TEST(SafeWrite, ReadOnlyFileAndFolderRefuseOrdinaryUsers) {
  if (vantrel::testing::RunsAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
  QTemporaryDir dir;
  const QByteArray old("old\r\n");
  const QString file = dir.filePath("ro.txt");
  WriteFile(file, old);
  // Only the file loses its write bit; its folder stays writable. On POSIX a rename over the file
  // needs just the folder's permission and would succeed, so the refusal has to come from the
  // writer looking at the file itself.
  QFile::setPermissions(file, QFile::ReadOwner);
  vantrel::Status written;
  written = WriteFileSafely(file, QByteArray("new"));
  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.contains("read-only")) << written.error.toStdString();
  EXPECT_EQ(ReadAll(file), old);

  if (!vantrel::testing::kReadOnlyFolders)
    GTEST_SKIP() << "a read-only folder takes new files on Windows (the read-only file above was refused)";
  ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
  const QString folder = dir.filePath("ro");
  WriteFile(folder + "/old.txt", old);
  // Read and execute without write: files inside can still be listed and opened, but no entry can
  // be added, so a temporary cannot be made there. old.txt is itself writable, which leaves the
  // folder as the reason for both failures.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  written = WriteFileSafely(folder + "/old.txt", QByteArray("new"));
  EXPECT_FALSE(written.ok);
  written = WriteFileSafely(folder + "/new.txt", QByteArray("new"));
  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.contains("Permission denied")) << written.error.toStdString();
  EXPECT_EQ(ReadAll(folder + "/old.txt"), old);
  EXPECT_EQ(EntriesOf(folder), QStringList{"old.txt"});
  // The write bit comes back so that the temporary folder can be emptied when dir goes out of
  // scope.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---- Issue 10: short writes, special targets, links, names that are not UTF-8 --

namespace {

using vantrel::testing::FileSizeLimit;
using vantrel::testing::kHasFileSizeLimit;

}  // namespace

TEST(SafeWrite, AShortWriteIsAFailureAndTheOldFileStays) {
  if (!kHasFileSizeLimit) GTEST_SKIP() << "no file size limit for a process on Windows";
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.csv");
  const QByteArray old("old contents\r\n");
  WriteFile(path, old);
  vantrel::Status written;
  {
    // At most 4096 of the 10000 bytes fit, so the system may accept the first part of the data
    // before it refuses the rest. The block ends the limit before the checks that follow.
    FileSizeLimit limit(4096);
    written = WriteFileSafely(path, QByteArray(10000, 'x'));
    EXPECT_FALSE(written.ok);
  }
  EXPECT_EQ(written.error, "Cannot write " + path + ": File too large");
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"keep.csv"});
}

// The file written as it is made: the old file stays while pieces go to the
// temporary, until the commit; a file given up, or whose write failed half way,
// leaves the old file and nothing beside it.
TEST(SafeWrite, AFileWrittenInPiecesReplacesTheOldOneOnlyAtTheCommit) {
  if (!kHasFileSizeLimit) GTEST_SKIP() << "no file size limit for a process on Windows";
  QTemporaryDir dir;
  const QString path = dir.filePath("book.pdf");
  const QByteArray old("old contents\r\n");
  WriteFile(path, old);
  vantrel::Status written;
  {
    // This writer is never committed. Its destruction at the end of the block has to remove the
    // temporary, which the two checks after the block confirm.
    vantrel::SafeFileWriter file;
    written = file.Open(path);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(file.write("first "), 6);
    EXPECT_EQ(EntriesOf(dir.path()).size(), 2) << "the temporary beside the old file";
    EXPECT_EQ(ReadAll(path), old);
  }
  EXPECT_EQ(ReadAll(path), old) << "given up at its end";
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"book.pdf"});
  {
    vantrel::SafeFileWriter file;
    written = file.Open(path);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    // The limit starts after Open, so only the writes meet it. The first 3000 bytes fit; the
    // second 3000 would end at 6000, past 4096, with room for 1096 at most. Such a partial write
    // must come back as -1, not as a smaller count.
    FileSizeLimit limit(4096);
    EXPECT_EQ(file.write(QByteArray(3000, 'x')), 3000);
    EXPECT_EQ(file.write(QByteArray(3000, 'y')), -1);
    EXPECT_EQ(file.write("z"), -1) << "nothing more after a failed write";
    // write reports a failure only as -1, so Commit is where the caller learns the reason. After a
    // failed write it must refuse to replace the target and return that first error.
    written = file.Commit();
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "Cannot write " + path + ": File too large");
  }
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"book.pdf"});

  // With no limit in force, the same steps now succeed: two pieces of 6 bytes each end up in the
  // target in the order they were written, 12 bytes in all.
  vantrel::SafeFileWriter file;
  written = file.Open(path);
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  file.write("first ");
  file.write("second");
  written = file.Commit();
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  EXPECT_EQ(ReadAll(path), "first second");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"book.pdf"});
}

TEST(SafeWrite, AFullFileSystemIsAFailureAndTheOldFileStays) {
  // A small file system of its own, so that it can be filled without touching the real disk. Where
  // it cannot be mounted the test is skipped.
  vantrel::testing::SmallTmpfs disk;
  if (!disk.Mounted())
    GTEST_SKIP() << vantrel::testing::kNoSmallTmpfs
                 << (kHasFileSizeLimit ? "; AShortWriteIsAFailureAndTheOldFileStays covers it" : "");
  const QString path = disk.Path("mimeapps.list");
  QByteArray old;
  // Each line has 33 fixed characters plus the digits of i. The 151 lines have 343 digits between
  // them, so the old file is 4983 + 343 = 5326 bytes long.
  for (int i = 0; i < 151; ++i) old += "application/x-type-" + QByteArray::number(i) + "=some.desktop\n";
  WriteFile(path, old);
  // The disk is filled only once the old file is in place; filled earlier, it would leave no room
  // for that file and the test would fail in its own setup.
  disk.Fill();
  vantrel::Status written;
  written = WriteFileSafely(path, old + "one more line\n");
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error, "Cannot write " + path + ": No space left on device");
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesOf(disk.Path("")), (QStringList{".fill", "mimeapps.list"}));
}

TEST(SafeWrite, PipesAndDevicesAreNeverReplaced) {
  if (!vantrel::testing::kHasSpecialFiles)
    GTEST_SKIP() << "no named pipes or device nodes in a folder on Windows";
  QTemporaryDir dir;
  ASSERT_TRUE(vantrel::testing::MakeFifo(dir.filePath("pipe")));
  vantrel::Status written;
  // A rename would put a regular file in the pipe's place without complaint, and opening a pipe
  // for writing can block until a reader comes. The target's kind therefore has to be found out
  // before either is tried.
  written = WriteFileSafely(dir.filePath("pipe"), QByteArray("x"));
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error,
            "Cannot write " + dir.filePath("pipe") + ": it is not a regular file but a named pipe");
  EXPECT_TRUE(vantrel::testing::IsFifo(dir.filePath("pipe")));
  // A link to a pipe is followed to the pipe, and refused there.
  ASSERT_TRUE(vantrel::testing::MakeSymbolicLink("pipe", dir.filePath("link")));
  written = WriteFileSafely(dir.filePath("link"), QByteArray("x"));
  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.endsWith("a named pipe")) << written.error.toStdString();
  if (vantrel::testing::RunsAsRoot() && vantrel::testing::MakeNullDevice(dir.filePath("null"))) {
    written = WriteFileSafely(dir.filePath("null"), QByteArray("x"));
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.error.endsWith("it is not a regular file but a character device"))
        << written.error.toStdString();
    EXPECT_TRUE(vantrel::testing::IsCharDevice(dir.filePath("null")));
  }
  EXPECT_EQ(EntriesOf(dir.path()).size(),
            vantrel::testing::RunsAsRoot() ? 3 : 2);  // nothing left beside them
}

TEST(SafeWrite, ALinkIsFollowedAndKeptAndPermissionsStay) {
  QTemporaryDir dir;
  if (!vantrel::testing::CanMakeSymbolicLinks(dir.path())) GTEST_SKIP() << vantrel::testing::kNoSymbolicLinks;
  WriteFile(dir.filePath("real.txt"), "old");
  // Read and write for the owner (6), nothing for the group (0) and read for others (4) make 0604.
  // New files seldom get this mode by default, so finding it afterwards shows that it was carried
  // over from the old file.
  QFile::setPermissions(dir.filePath("real.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ASSERT_TRUE(vantrel::testing::MakeSymbolicLink("real.txt", dir.filePath("link.txt")));
  vantrel::Status written;
  written = WriteFileSafely(dir.filePath("link.txt"), QByteArray("new"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  // Renaming the temporary onto link.txt itself would have turned the link into a regular file and
  // left real.txt with its old contents. The link has to be resolved first and the replacement
  // made at its end.
  EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
  EXPECT_EQ(ReadAll(dir.filePath("real.txt")), "new");
  EXPECT_TRUE(vantrel::testing::HasMode(dir.filePath("real.txt"), 0604));
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"link.txt", "real.txt"}));
}

TEST(SafeWrite, ANameThatIsNotUtf8IsWrittenAsItIs) {
  if (!vantrel::testing::kFileNamesAreBytes)
    GTEST_SKIP() << "file names on Windows are UTF-16: none is outside UTF-8";
  QTemporaryDir dir;
  // The byte E9 opens a three-byte sequence in UTF-8, but a plain dot follows it, so the name
  // cannot be decoded as UTF-8. PathFromNative has to carry the byte through the QString in a form
  // that the writer can turn back.
  const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
  const QString path = vantrel::PathFromNative(native);
  vantrel::Status written;
  written = WriteFileSafely(path, QByteArray("bytes"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  struct stat st {};
  // Asking the system with the raw bytes goes round Qt's name conversion, so a file written under
  // a replacement character would not be found. The size is that of "bytes", 5.
  EXPECT_EQ(::stat(native.constData(), &st), 0);
  EXPECT_EQ(st.st_size, 5);
}

// A batch's files reach the disk by one flush before any replaces its target:
// when that flush fails, every file of the batch fails with the reason, every old
// file stays as it was, and no temporary is left.
TEST(SafeWrite, AFailedBatchFlushLeavesEveryOldFile) {
  if (!vantrel::testing::kHasFileSystemFlush)
    GTEST_SKIP() << "no flush of a whole file system on Windows: a batch has no shared flush to fail";
  QTemporaryDir dir;
  const QString in = dir.filePath("in"), out = dir.filePath("out");
  QDir().mkpath(in);
  QDir().mkpath(out);
  QFile example(QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QByteArray fig = example.readAll();
  // Default output names follow the figure number, so each copy gets its own number; otherwise the
  // three inputs would compete for one target.
  QStringList inputs;
  // Three figure numbers, three default names.
  for (const char* number : {"1", "2", "3"})
    inputs << WriteFile(in + "/" + number + ".fig", QByteArray(fig).replace("4417-A", number));
  const QStringList exportArgs = QStringList{"export", "edx", "h"} + inputs + QStringList{"-d", out};
  // This run uses the real flush and makes the old files that the failing run must not replace.
  ASSERT_EQ(vantrel::cli::RunExport(exportArgs), 0);
  const QStringList written = EntriesOf(out);
  ASSERT_EQ(written.size(), 3) << written.join(' ').toStdString();
  // Different values for the second run, so a replaced file would show.
  for (const QString& input : inputs) WriteFile(input, QByteArray(ReadAll(input)).replace("0.911,", "0.5,"));
  // Contents by output name after the first run. The failed run must leave them equal, and the
  // last run must make them differ.
  QHash<QString, QByteArray> before;
  for (const QString& name : written) before[name] = ReadAll(out + "/" + name);

  // The flush call takes a lambda without captures, so what it records lives in static variables
  // that it can reach directly.
  static QStringList temporariesAtFlush;
  static QString flushedFolder;
  flushedFolder = out;
  auto failing = [](int) {
    temporariesAtFlush = EntriesOf(flushedFolder);
    // Fails as a system call does, with -1 and the reason in errno. errno is set after the listing
    // because file calls made for the listing could overwrite it.
    errno = EIO;
    return -1;
  };
  // The former flush is kept and put back straight after the run, before an assertion can leave
  // the test and let the failing one reach later tests.
  const auto old = vantrel::BatchWriter::SetFlushCall(failing);
  const int code = vantrel::cli::RunExport(exportArgs);
  vantrel::BatchWriter::SetFlushCall(old);

  EXPECT_EQ(code, 1);
  for (const QString& name : written)
    EXPECT_EQ(ReadAll(out + "/" + name), before[name]) << name.toStdString();
  EXPECT_EQ(EntriesOf(out), written) << "no temporary is left";
  // The temporaries were hidden and named for their targets while they waited.
  ASSERT_EQ(temporariesAtFlush.size(), 6) << temporariesAtFlush.join(' ').toStdString();
  // The six entries seen at the flush are three old files and three temporaries. Each target must
  // have exactly one of its own: for x.pat a name such as .x.pat.vantrel-Ab12Cd. The name is
  // escaped because its dot would otherwise match any character.
  for (const QString& name : written) {
    const QString pattern = "^\\." + QRegularExpression::escape(name) + "\\.vantrel-[A-Za-z0-9]{6}$";
    EXPECT_EQ(temporariesAtFlush.filter(QRegularExpression(pattern)).size(), 1) << name.toStdString();
  }

  ASSERT_EQ(vantrel::cli::RunExport(exportArgs), 0) << "the flush works again";
  for (const QString& name : written)
    EXPECT_NE(ReadAll(out + "/" + name), before[name]) << name.toStdString();
}

// The flush costs the same for one file as for thousands: a batch of several
// hundred files (more than the program prepares at once) pays one, and every one
// of its files waits for it before any replaces its target.
TEST(SafeWrite, ABatchOfHundredsPaysOneFlush) {
  if (!vantrel::testing::kHasFileSystemFlush)
    GTEST_SKIP() << "no flush of a whole file system on Windows: each file is flushed on its own";
  QTemporaryDir dir;
  const QString in = dir.filePath("in"), out = dir.filePath("out");
  QDir().mkpath(in);
  QDir().mkpath(out);
  QFile example(QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QByteArray fig = example.readAll();
  // The figure numbers run from 1000 to 1299, which gives 300 different default names and so 300
  // targets.
  constexpr int kFiles = 300;
  QStringList inputs;
  for (int i = 0; i < kFiles; ++i)
    inputs << WriteFile(in + "/" + QString::number(i) + ".fig",
                        QByteArray(fig).replace("4417-A", QByteArray::number(1000 + i)));

  static int flushes = 0;
  static qsizetype waitingAtFlush = 0;
  static QString flushedFolder;
  // Static variables are initialised once per process, so both are set again here in case the test
  // is repeated in the same one.
  flushes = 0;
  flushedFolder = out;
  // Counts the hidden temporaries at the moment of the flush and then does the real flush, passing
  // its result on so that the batch finishes normally.
  auto counting = [](int fd) {
    ++flushes;
    waitingAtFlush = EntriesOf(flushedFolder).filter(QRegularExpression("^\\..*\\.vantrel-")).size();
    return vantrel::testing::FlushFileSystem(fd);
  };
  const auto old = vantrel::BatchWriter::SetFlushCall(counting);
  const int code =
      vantrel::cli::RunExport(QStringList{"export", "edx", "h"} + inputs + QStringList{"-d", out});
  vantrel::BatchWriter::SetFlushCall(old);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(flushes, 1);
  // All 300 were still temporaries at the only flush. A lower count would mean that some had
  // already replaced their targets or had not been staged yet.
  EXPECT_EQ(waitingAtFlush, kFiles);
  EXPECT_EQ(EntriesOf(out).size(), kFiles) << "every file was written, no temporary is left";
}

// Stages two files, one replacing `path`, and commits them with a flush that
// raises `signal` while their temporaries wait.
static int g_raised = 0;
// Meant for the child process of EXPECT_EXIT. The signal should end it inside Commit; if it
// survives, it exits with 0, which KilledBySignal does not accept.
[[noreturn]] void CommitRaising(const QString& path, const QString& fresh, int signal) {
  vantrel::BatchWriter writer;
  vantrel::StagedFile staged[2];
  QString targets[2] = {path, fresh};
  vantrel::Status results[2];
  std::vector<vantrel::BatchWriter::Entry> entries;
  for (int i = 0; i < 2; ++i) {
    writer.TargetKey(targets[i], nullptr);
    results[i] = writer.Stage(targets[i], QByteArray("new\r\n"), staged[i]);
    // An entry holds pointers, not copies, so targets, staged files and results must stay where
    // they are until Commit is done. The fixed arrays see to that.
    entries.push_back({&targets[i], &staged[i], &results[i]});
  }
  // The lambda cannot capture the signal number, so it is left in a global before Commit calls the
  // flush.
  g_raised = signal;
  vantrel::BatchWriter::SetFlushCall([](int) { return ::raise(g_raised); });
  writer.Commit(entries);
  std::exit(0);
}

// A run ended by a signal (SIGINT, SIGTERM, SIGHUP, a closed pipe, a user's or
// a timer's) while its temporaries wait for the flush removes them on the way out.
TEST(SafeWrite, ASignalRemovesTheWaitingTemporaries) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals on Windows";
#else
  // Each of these signals ends a process by default. The cleanup must still let the process die by
  // the same signal, since an ordinary exit would not match KilledBySignal.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(signal);
    QTemporaryDir dir;
    const QString path = WriteFile(dir.filePath("AB177h.txt"), "old\r\n");
    // The child does the staging and dies, and the parent then looks at the folder. new.txt had no
    // old file, so it must not appear at all.
    EXPECT_EXIT(CommitRaising(path, dir.filePath("new.txt"), signal), ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{"AB177h.txt"});
    EXPECT_EQ(ReadAll(path), "old\r\n");
  }
#endif
}

// What a killed run left beside a target goes with the next write of that
// target once it is an hour old; a younger one (a run still going) and another
// target's stay.
TEST(SafeWrite, TheNextWriteRemovesItsOwnStaleTemporaries) {
  // A single write and a batch must clean up alike, so both go through the same scenario in a
  // fresh folder.
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "one file");
    QTemporaryDir dir;
    const QString path = dir.filePath("x.pat");
    // Plants a leftover whose modification time lies a minute beyond the given hours: 2 gives 7260
    // seconds, past the one-hour limit, and 0 gives 60 seconds, well within it. The file is opened
    // first because setFileTime works on an open file.
    auto temporary = [&](const QString& name, int hoursOld) {
      const QString file = WriteFile(dir.filePath(name), "partial");
      QFile f(file);
      f.open(QIODevice::ReadWrite);
      f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursOld - 60),
                    QFileDevice::FileModificationTime);
    };
    // Only this one is both old enough and named for x.pat. The next three differ from it in one
    // respect each: age, target, and the marker after the target's name.
    temporary(".x.pat.vantrel-Ab12Cd", 2);
    temporary(".x.pat.vantrel-fresh1", 0);
    temporary(".y.pat.vantrel-Ab12Cd", 2);
    temporary(".x.pat.other-Ab12Cd", 2);
    vantrel::Status written;
    if (batch) {
      vantrel::BatchWriter writer;
      vantrel::StagedFile staged;
      writer.TargetKey(path, nullptr);
      written = writer.Stage(path, QByteArray("new"), staged);
      ASSERT_TRUE(written.ok) << written.error.toStdString();
      // Stage and Commit report into the same status, so after Commit an empty error stands for
      // both steps.
      vantrel::BatchWriter::Entry entry{&path, &staged, &written};
      writer.Commit({&entry, 1});
      EXPECT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    } else {
      written = WriteFileSafely(path, QByteArray("new"));
      ASSERT_TRUE(written.ok) << written.error.toStdString();
    }
    EXPECT_EQ(EntriesOf(dir.path()), QStringList({".x.pat.other-Ab12Cd", ".x.pat.vantrel-fresh1",
                                                  ".y.pat.vantrel-Ab12Cd", "x.pat"}));
  }
}
