// Start-up with what only POSIX systems hand a program: command-line bytes that are
// not UTF-8, named pipes and device nodes in place of a pattern file.
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "HostileFiles.h"
#include "ViewerFixture.h"
#include "app/RunViewer.h"
#include "files/FileAccess.h"

namespace vantrel::testing {
namespace {

TEST_F(ViewerTest, CommandLinePathThatIsNotUtf8IsOpened) {
  // A file manager hands over the name's bytes as they are: here Latin-1, with a
  // blank that splits it into two arguments.
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  const QByteArray name = folder + "/Caf\xe9 site.fig";
  // Made through the system's own call: Qt's file names would turn the byte into "?".
  const QByteArray pattern = ReadAll(Example("KVXR-directional.fig"));
  std::FILE* f = std::fopen(name.constData(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(pattern.constData(), 1, static_cast<std::size_t>(pattern.size()), f),
            static_cast<std::size_t>(pattern.size()));
  ASSERT_EQ(std::fclose(f), 0);
  QByteArray first = folder + "/Caf\xe9", second = "site.fig";
  char program[] = "vantrel";
  char* argv[] = {program, first.data(), second.data()};
  const QString commandLine = app::CommandLinePath(ArgumentsFromNative(3, argv));
  EXPECT_EQ(NativePath(commandLine), name);
  Start(commandLine);
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_TRUE(p.dialogs.openRequests.empty());
  EXPECT_TRUE(Enabled("Zom"));
  EXPECT_EQ(State().Document().HeaderFields[1], "KVXR");
}

// Issue 10: one reader for viewer and command line; a pipe must not hang it.
TEST_F(ViewerTest, SpecialFilesAreReportedAndLeaveTheWindowCollapsed) {
  QTemporaryDir dir;
  const RefusedPath cases[] = {
      {"named pipe", dir.filePath("pipe.fig"), true, "It is not a regular file but a named pipe"},
      {"a link to /dev/zero", dir.filePath("zero.pat"), false,
       "It is not a regular file but a character device"},
  };
  ASSERT_TRUE(MakeFifo(dir.filePath("pipe.fig")));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.pat")));
  Start();
  for (const RefusedPath& c : cases) ExpectRefused(c);
}

}  // namespace
}  // namespace vantrel::testing
