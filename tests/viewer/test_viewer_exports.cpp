// The export commands of File, Save: confirmation, save step, the same bytes as
// `vantrel export`, and every way out without a file.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "ViewerFixture.h"
#include "core/export/Export.h"

namespace vantrel::testing {
namespace {

// A .FIG file with the given call sign whose horizontal values are all `h`.
QByteArray FigBytes(const QByteArray& call, double h, double v = 0.5) {
  QByteArray text = "Town~" + call + "~77~100~Ant~Tower~0~01/01/2007~Top~~~~~Plain\x03\r\n";
  for (int a = 0; a < 360; ++a) text += QByteArray::number(h) + (a % 8 == 7 ? "\r\n" : ",");
  text += "\r\n";
  for (int a = 0; a < 360; ++a) text += QByteArray::number(v) + (a % 8 == 7 ? "\r\n" : ",");
  return text + "n,n,0,l,0,0,0,0\r\n";
}

struct Item {
  const char* name;
  const char* cliFormat;
  const char* cliComponent;
  const char* title;
  const char* filter;
  const char* proposed;
  const char* confirmCaption;  // null: no confirmation
};

const Item kItems[] = {
    {"horz", "probe", "h", "Save Horizontal Text File", "Probe Text File (*.txt)", "KVXR4417-Ah.txt",
     nullptr},
    {"vert", "probe", "v", "Save Vertical Text File", "Probe Text File (*.txt)", "KVXR4417-Av.txt", nullptr},
    {"Radhorz", "comstudy", "h", "Save Horizontal ComStudy File", "ComStudy Pattern File (*.pat)",
     "KVXR4417-Ah.pat", "ComStudy Save"},
    {"RADVERT", "comstudy", "v", "Save Vertical ComStudy File", "ComStudy Pattern File (*.pat)",
     "KVXR4417-Av.pat", "ComStudy Save"},
    {"csvh", "csv", "h", "Save Horizontal CSV File", "Comma Delimited Text (*.csv)", "KVXR4417-Ah.csv",
     nullptr},
    {"csvv", "csv", "v", "Save Vertical CSV File", "Comma Delimited Text (*.csv)", "KVXR4417-Av.csv",
     nullptr},
    {"EDH", "edx", "h", "Save Horizontal EDX File", "EDX Pattern File (*.pat)", "KVXR4417-Ah.pat",
     "EDX Save"},
    {"EDV", "edx", "v", "Save Vertical EDX File", "EDX Pattern File (*.pat)", "KVXR4417-Av.pat", "EDX Save"},
};

class ExportMenuTest : public LoadedExampleTest {
 protected:
  std::size_t Files() {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size();
  }
};

TEST_F(ExportMenuTest, EachCommandWritesWhatTheCommandLineWrites) {
  const QRegularExpression powerFactor(
      QStringLiteral("^The pattern will be saved with a maximum field value of 1\\.000 and a "
                     "Power Factor=\\d*\\.\\d{0,3}\\. Do you want to continue \\?$"));
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.name);
    p.dialogs.messages.clear();
    p.dialogs.saveRequests.clear();
    const QString target = dir.filePath(QStringLiteral("menu-%1").arg(item.name));
    p.dialogs.saveAnswers.push_back(target);
    if (item.confirmCaption) p.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    Trigger(item.name);

    ASSERT_EQ(p.dialogs.saveRequests.size(), 1u);
    const SaveFileRequest& r = p.dialogs.saveRequests[0];
    EXPECT_EQ(r.title, item.title);
    EXPECT_EQ(r.filter, item.filter);
    EXPECT_EQ(r.proposedName, item.proposed);
    if (item.confirmCaption) {
      ASSERT_EQ(p.dialogs.messages.size(), 1u);
      const MessageRequest& m = p.dialogs.messages[0];
      EXPECT_EQ(m.caption, item.confirmCaption);
      EXPECT_TRUE(powerFactor.match(m.text).hasMatch()) << m.text.toStdString();
      EXPECT_EQ(m.buttons, MessageButtons::YesNo);
      EXPECT_EQ(m.icon, MessageIcon::Critical);
      EXPECT_EQ(m.defaultAnswer, MessageAnswer::No);
    } else {
      EXPECT_TRUE(p.dialogs.messages.empty());
    }

    const QString cliOut = dir.filePath(QStringLiteral("cli-%1").arg(item.name));
    const auto cli = RunVantrel(
        {"export", item.cliFormat, item.cliComponent, Example("KVXR-directional.fig"), "-o", cliOut});
    ASSERT_EQ(cli.exitCode, 0) << cli.err.constData();
    const QByteArray bytes = ReadAll(target);
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, ReadAll(cliOut));
  }
}

TEST_F(ExportMenuTest, CancelAndNoWriteNothing) {
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.name);
    p.dialogs.messages.clear();
    p.dialogs.saveRequests.clear();
    // The box's default answer is No: nothing is asked after it.
    Trigger(item.name);
    if (item.confirmCaption) {
      EXPECT_EQ(p.dialogs.messages.size(), 1u);
      EXPECT_TRUE(p.dialogs.saveRequests.empty());
      // Yes, then cancel in the save dialog.
      p.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
      Trigger(item.name);
    }
    EXPECT_EQ(p.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(p.dialogs.messages.size(), item.confirmCaption ? 2u : 0u);
  }
  EXPECT_EQ(Files(), 0u);
}

TEST_F(ExportMenuTest, AFailedWriteIsShownAndChangesNothing) {
  const QString blocker = WriteFile(dir.filePath("plain-file"), "keep");
  QDir(dir.path()).mkdir("folder");
  const PatternDocument before = State().Document();
  const QString targets[] = {dir.filePath("folder"), blocker + "/under-a-file.txt"};
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    p.dialogs.messages.clear();
    p.dialogs.saveAnswers.push_back(target);
    Trigger("horz");
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    const MessageRequest& m = p.dialogs.messages[0];
    EXPECT_EQ(m.caption, "Save Horizontal Text File");
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(target))) << m.text.toStdString();
    EXPECT_GT(m.text.indexOf(": "), 0);  // the path, then the reason
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(ReadAll(blocker), "keep");
  EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
  EXPECT_EQ(QDir(dir.filePath("folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
  EXPECT_EQ(State().Document().HeaderFields, before.HeaderFields);
  EXPECT_EQ(State().Document().HorizontalField, before.HorizontalField);
  EXPECT_EQ(State().Document().VerticalField, before.VerticalField);
}

TEST_F(ExportMenuTest, AComponentWithoutAValueAbove0IsExplained) {
  LoadThroughDialog(WriteFile(dir.filePath("flat.fig"), FigBytes("ZERO", 0)));
  ASSERT_TRUE(Enabled("Radhorz"));
  for (const char* name : {"Radhorz", "EDH"}) {
    SCOPED_TRACE(name);
    p.dialogs.messages.clear();
    Trigger(name);
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    const MessageRequest& m = p.dialogs.messages[0];
    EXPECT_EQ(m.text.toStdString(), UnnormalisableMessage(Component::Horizontal));
    EXPECT_EQ(m.caption, std::string_view(name) == "EDH" ? "EDX Save" : "ComStudy Save");
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
  }
  EXPECT_TRUE(p.dialogs.saveRequests.empty());
  // The values as they stand are still written.
  p.dialogs.saveAnswers.push_back(dir.filePath("flat.csv"));
  Trigger("csvh");
  EXPECT_TRUE(
      ReadAll(dir.filePath("flat.csv")).startsWith("'Azmuth', 'Field Value', 'dB Gain'\r\n0, 0.000, "));
}

// Another maker's file brings its commands as a .FIG file does, each export only
// for the components it has; what is written is what the command line writes.
TEST_F(ExportMenuTest, AnotherMakersFileExportsTheComponentsItHas) {
  const QString msi = Example("panel.msi");
  LoadThroughDialog(msi);
  EXPECT_EQ(w->windowTitle(), "panel.msi");
  for (const char* name : {"sve", "Txt", "RSF", "csv", "EDX", "lst", "Vie", "Prtstp", "Rotate", "scl"})
    EXPECT_TRUE(Enabled(name)) << name;
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.name);
    const bool horizontal = std::string_view(item.cliComponent) == "h";
    ASSERT_EQ(Enabled(item.name), horizontal);
    if (!horizontal) continue;
    const QString target = dir.filePath(QStringLiteral("msi-%1").arg(item.name));
    p.dialogs.saveAnswers.push_back(target);
    if (item.confirmCaption) p.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    Trigger(item.name);
    const QString cliOut = dir.filePath(QStringLiteral("cli-%1").arg(item.name));
    const auto cli = RunVantrel({"export", item.cliFormat, item.cliComponent, msi, "-o", cliOut});
    ASSERT_EQ(cli.exitCode, 0) << cli.err.constData();
    const QByteArray bytes = ReadAll(target);
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, ReadAll(cliOut));
  }
  // The list and a scaling name the file too.
  Trigger("lst");
  EXPECT_EQ(Scroller()->windowTitle(), "panel.msi");
  Trigger("maxi");
  EXPECT_EQ(w->windowTitle(), "panel.msi");

  // Our own files afterwards: the spreadsheet and EDX items are back with a .PAT
  // file, every export with a .FIG file; the captions are their own.
  LoadThroughDialog(Example("omni-KTLN.pat"));
  for (const char* name : {"csvh", "csvv", "EDH", "EDV"}) EXPECT_TRUE(Enabled(name)) << name;
  LoadThroughDialog(Example("KVXR-directional.fig"));
  for (const Item& item : kItems) EXPECT_TRUE(Enabled(item.name)) << item.name;
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");
}

TEST_F(ExportMenuTest, TheProposedNameStaysAPlainName) {
  LoadThroughDialog(WriteFile(dir.filePath("slash.fig"), FigBytes("../AB/1", 1)));
  Trigger("horz");
  ASSERT_EQ(p.dialogs.saveRequests.size(), 1u);
  // A leading "." would make a hidden file: it becomes "_" too.
  EXPECT_EQ(p.dialogs.saveRequests[0].proposedName, "_._AB_177h.txt");
}

}  // namespace
}  // namespace vantrel::testing
