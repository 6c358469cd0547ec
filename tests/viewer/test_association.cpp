// The association's names and values and its marker file, the same on every system.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestFiles.h"

#include "desktop/FileAssociation.h"

using namespace vantrel::desktop;
using vantrel::testing::ReadAll;
using vantrel::testing::WriteFile;

TEST(Association, NamesAndValues) {
  struct Case {
    const char* path;
    const char* className;
  } cases[] = {
      {"C:\\Apps\\vantrel.exe", "vantrel.exe"},
      {"/opt/vantrel/bin/vantrel", "vantrel"},
      {"C:\\Apps\\ vantrel.exe ", "vantrel.exe"},
      {"vantrel", "vantrel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileClassName(c.path), c.className);
  }
  EXPECT_EQ(FileClassName(QStringLiteral("C:\\a\\v.exe") + QChar(0)), "v.exe");
  EXPECT_EQ(DottedEnding("FIG"), ".FIG");
  EXPECT_EQ(DottedEnding(".FIG"), ".FIG");
  EXPECT_EQ(OpenCommandValue("C:\\Program Files\\Kesto\\vantrel.exe"),
            "\"C:\\Program Files\\Kesto\\vantrel.exe\" \"%1\"");
}

TEST(Association, MarkerAndFirstRunCheck) {
  QTemporaryDir dir;
  EXPECT_FALSE(ShouldOfferAssociation(dir.path(), "vantrel"));  // not started from its folder
  WriteFile(dir.filePath("vantrel"), "x", true);
  EXPECT_TRUE(ShouldOfferAssociation(dir.path(), "vantrel"));
  EXPECT_TRUE(ShouldOfferAssociation(" " + dir.path() + " ", "vantrel"));
  ASSERT_TRUE(WriteAssociationMarker(dir.path()));
  EXPECT_EQ(ReadAll(dir.filePath("assoc.txt")), "*.fig files are associated to Vantrel.exe.\r\n");
  EXPECT_FALSE(ShouldOfferAssociation(dir.path(), "vantrel"));
  EXPECT_FALSE(WriteAssociationMarker(dir.filePath("vantrel")));  // a file, not a folder
}
