// The viewer's exports where the system refuses the bytes: a full disk and a file
// size limit, which only POSIX systems let a test set up.
#include "HostileFiles.h"
#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

using ExportLimitsTest = LoadedExampleTest;

// Issue 10: the viewer's exports on a full disk (a small tmpfs when root) and under
// a file size limit: the message gives the system's reason, the old file stays.
TEST_F(ExportLimitsTest, AFullDiskOrASizeLimitIsShownAndTheOldFileStays) {
  SmallTmpfs disk;
  const QString onDisk = disk.Path("KVXR4417-Ah.csv");
  if (disk.Mounted()) {
    WriteFile(onDisk, "keep");
    disk.Fill();
    p.dialogs.saveAnswers.push_back(onDisk);
    Trigger("csvh");
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_EQ(p.dialogs.messages[0].text,
              "Cannot write " + onDisk + ": No space left on device.\nThe pattern was not saved.");
    EXPECT_EQ(ReadAll(onDisk), "keep");
    EXPECT_EQ(EntriesOf(disk.Path("")), (QStringList{".fill", "KVXR4417-Ah.csv"}));
    p.dialogs.messages.clear();
  }
  const QString limited = WriteFile(dir.filePath("limited.csv"), "keep");
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit low = old;
  low.rlim_cur = 1024;
  auto handler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &low);
  p.dialogs.saveAnswers.push_back(limited);
  Trigger("csvh");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, handler);
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_EQ(p.dialogs.messages[0].text,
            "Cannot write " + limited + ": File too large.\nThe pattern was not saved.");
  EXPECT_EQ(ReadAll(limited), "keep");
  EXPECT_EQ(EntriesOf(dir.path()), QStringList{"limited.csv"});
}

}  // namespace
}  // namespace vantrel::testing
