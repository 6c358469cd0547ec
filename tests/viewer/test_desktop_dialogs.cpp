// The association dialog with its first-run check, the upgrade dialog and the
// web links.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "TestSystem.h"
#include "ViewerFixture.h"
#include "XdgSandbox.h"
#include "core/model/Branding.h"
#include "desktop/AssociationDialog.h"
#include "desktop/FileAssociation.h"
#include "desktop/UpgradeDialog.h"
#include "qt/BrandImages.h"
#include "qt/QtPlatform.h"

namespace vantrel::testing {
namespace {

using desktop::AssociationDialog;
using desktop::UpgradeDialog;

void ClickOn(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Lets deferred deletions run.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// The texts of a dialog's labels and buttons, by object name.
struct NamedText {
  const char* name;
  const char* text;
};
void ExpectTexts(const QWidget* dialog, std::initializer_list<NamedText> texts) {
  for (const NamedText& t : texts) {
    SCOPED_TRACE(t.name);
    const QWidget* widget = dialog->findChild<QWidget*>(QString::fromLatin1(t.name));
    ASSERT_NE(widget, nullptr);
    const QVariant text = widget->property("text");
    ASSERT_TRUE(text.isValid());
    EXPECT_EQ(text.toString(), QString::fromUtf8(t.text));
  }
}

QString ProgramFileName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

class FakeRegistrar : public desktop::FileTypeRegistrar {
 public:
  struct Call {
    QString path, ending;
  };
  std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
  bool result = true;
  bool Register(const QString& path, const QString& ending) override {
    calls->push_back({path, ending});
    return result;
  }
};

// A program folder with the program in it, and a stand-in for the main window.
class AssociationTest : public ::testing::Test {
 protected:
  ScriptedPlatform p;
  QTemporaryDir folder;
  QWidget mainWindow;
  QString program;

  void SetUp() override {
    program = folder.filePath(ProgramFile("vantrel"));
    WriteFile(program, "#!/bin/sh\n", true);
  }
  // The dialog as the first-run check shows it, for the program file `programName`
  // of the folder; `registrar` may be kept for inspection.
  QPointer<AssociationDialog> Open(std::unique_ptr<desktop::FileTypeRegistrar> registrar,
                                   const QString& programName = ProgramFile("vantrel")) {
    auto* d =
        new AssociationDialog(p.platform(), folder.path(), programName, std::move(registrar), &mainWindow);
    d->show();
    return d;
  }
  QByteArray Marker() { return ReadAll(folder.filePath("assoc.txt")); }
};

constexpr char kMarkerBytes[] = "*.fig files are associated to Vantrel.exe.\r\n";

TEST_F(AssociationTest, ShowsTheQuestion) {
  auto d = Open(std::make_unique<FakeRegistrar>());
  EXPECT_EQ(d->objectName(), "Dialog");
  EXPECT_EQ(d->windowTitle(), " Vantrel Association");
  ExpectTexts(d, {{"Label1", "Associate patterns with viewer"},
                  {"Label2",
                   "Do you want to associate Kesto pattern files with Vantrel. Choosing "
                   "\"YES\" will extend the capabilities of the software."},
                  {"Command1", "NO"},
                  {"Command2", "YES"}});
  EXPECT_TRUE(Control<QLabel>(d, "Label1")->font().bold());
  // The ending and the program's path are checked where YES hands them to the registrar.
  EXPECT_FALSE(Control<QLabel>(d, "Image1")->pixmap().isNull());
  EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  ASSERT_EQ(p.desktop.keptOnTop.size(), 1u);
  EXPECT_EQ(p.desktop.keptOnTop[0], d.data());
  // Twips at 20 per pixel: 6180 x 4545.
  EXPECT_EQ(d->size(), QSize(309, 227));
  d->close();
}

TEST_F(AssociationTest, YesRegistersTellsTheUserAndLeavesTheMarker) {
  struct Case {
    bool registered;
    const char* message;
  } cases[] = {{true, "File Association Successful!"}, {false, "File Association FAILED!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    QFile::remove(folder.filePath("assoc.txt"));
    p.dialogs.messages.clear();
    mainWindow.hide();
    auto registrar = std::make_unique<FakeRegistrar>();
    registrar->result = c.registered;
    auto calls = registrar->calls;
    auto d = Open(std::move(registrar));
    Control<QPushButton>(d, "Command2")->click();
    Settle();
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].path, QDir::toNativeSeparators(program));
    EXPECT_EQ((*calls)[0].ending, ".FIG");
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_EQ(p.dialogs.messages[0].caption, "Association");
    EXPECT_EQ(p.dialogs.messages[0].text, c.message);
    EXPECT_EQ(p.dialogs.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(Marker(), kMarkerBytes);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(d.isNull()) << "closed";
  }
}

TEST_F(AssociationTest, AnswersThatRegisterNothingOnlyLeaveTheMarker) {
  // A file that is no program on any system: no program ending, not executable.
  const QString notAProgram = WriteFile(folder.filePath("vantrel.txt"), "text\n");
  struct Case {
    const char* answer;
    const char* button;
    QString programName;
  } cases[] = {
      {"NO", "Command1", ProgramFile("vantrel")},
      {"YES for a file that is no program", "Command2", QFileInfo(notAProgram).fileName()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    QFile::remove(folder.filePath("assoc.txt"));
    mainWindow.hide();
    auto registrar = std::make_unique<FakeRegistrar>();
    auto calls = registrar->calls;
    auto d = Open(std::move(registrar), c.programName);
    Control<QPushButton>(d, c.button)->click();
    Settle();
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(p.dialogs.messages.empty());
    EXPECT_EQ(Marker(), kMarkerBytes);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(d.isNull());
  }
}

TEST_F(AssociationTest, AMarkerThatCannotBeWrittenStillClosesTheDialog) {
  QDir(folder.path()).mkdir("assoc.txt");  // a folder where the marker should go
  for (const char* button : {"Command1", "Command2"}) {
    SCOPED_TRACE(button);
    mainWindow.hide();
    auto d = Open(std::make_unique<FakeRegistrar>());
    Control<QPushButton>(d, button)->click();
    Settle();
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(mainWindow.isVisible());
  }
}

TEST_F(AssociationTest, RegistersThroughTheDesktopAndStopsHalfWay) {
  if (kOnWindows)
    GTEST_SKIP() << "freedesktop folders only: the registry's keys are the registrar's own tests";
  {
    XdgSandbox box;
    auto d = Open(desktop::CreatePlatformRegistrar());
    Control<QPushButton>(d, "Command2")->click();
    Settle();
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_EQ(p.dialogs.messages[0].text, "File Association Successful!");
    EXPECT_TRUE(QFile::exists(box.Path("data/mime/packages/vantrel-fig.xml")));
    EXPECT_TRUE(ReadAll(box.Path("data/applications/vantrel.desktop")).contains(program.toUtf8()));
    EXPECT_TRUE(
        ReadAll(box.Path("config/mimeapps.list")).contains("application/x-vantrel-fig=vantrel.desktop"));
  }
  {
    XdgSandbox box;
    QFile::remove(folder.filePath("assoc.txt"));
    p.dialogs.messages.clear();
    WriteFile(box.Path("data/applications"), "not a folder");
    auto d = Open(desktop::CreatePlatformRegistrar());
    Control<QPushButton>(d, "Command2")->click();
    Settle();
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_EQ(p.dialogs.messages[0].text, "File Association FAILED!");
    EXPECT_FALSE(QFile::exists(box.Path("config/mimeapps.list")));
    EXPECT_EQ(Marker(), kMarkerBytes);
  }
}

TEST(AssociationRule, WindowsProgramEndingIgnoresLetterCase) {
  struct Case {
    const char* path;
    bool program;
  } cases[] = {
      {"C:\\Apps\\vantrel.exe", true}, {"C:\\APPS\\VANTREL.EXE", true}, {"C:\\x\\v.Com", true},
      {"C:\\x\\vantrel", false},       {"C:\\x\\notes.txt", false},     {"exe", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(desktop::HasWindowsProgramEnding(c.path), c.program);
  }
}

// The first-run check at start-up, from a chosen current folder.
class FirstRunTest : public ViewerTest {
 protected:
  QTemporaryDir folder;
  QString oldCurrent = QDir::currentPath();
  void TearDown() override {
    ViewerTest::TearDown();
    QDir::setCurrent(oldCurrent);
  }
};

TEST_F(FirstRunTest, OffersTheAssociationInTheProgramsOwnFolderOnce) {
  WriteFile(folder.filePath(ProgramFileName()), "x", true);
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QPointer<QWidget> shownWithOpenDialog;
  p.dialogs.onOpenDialog = [&] { shownWithOpenDialog = State().AssociationDialog(); };
  Start();
  ASSERT_FALSE((State().AssociationDialog() == nullptr));
  EXPECT_TRUE(State().AssociationDialog()->isVisible());
  EXPECT_EQ(shownWithOpenDialog, State().AssociationDialog()) << "not waited for: the open dialog comes too";
  EXPECT_EQ(p.dialogs.openRequests.size(), 1u);
  auto* dialog = qobject_cast<AssociationDialog*>(State().AssociationDialog());
  ASSERT_NE(dialog, nullptr);
  Control<QPushButton>(dialog, "Command1")->click();
  Settle();
  EXPECT_TRUE(QFile::exists(folder.filePath("assoc.txt")));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(FirstRunTest, AnsweredOrElsewhereNoQuestion) {
  ASSERT_TRUE(QDir::setCurrent(folder.path()));  // no program file here
  Start();
  EXPECT_TRUE((State().AssociationDialog() == nullptr));
  w->close();
  w.reset();

  WriteFile(folder.filePath(ProgramFileName()), "x", true);
  WriteFile(folder.filePath("assoc.txt"), "answered\r\n");
  w = std::make_unique<app::MainWindow>(p.platform());
  Start();
  EXPECT_TRUE((State().AssociationDialog() == nullptr));
}

// One version, from one place: UpGrade's line names the version `vantrel --version`
// prints, and the month of its date.
TEST_F(ViewerTest, UpgradeShowsTheVersionTheCommandLinePrints) {
  Start();
  Trigger("UPG");
  auto* d = qobject_cast<UpgradeDialog*>(State().UpgradeDialog());
  ASSERT_NE(d, nullptr);
  const CliResult printed = RunVantrel({"--version"});
  ASSERT_EQ(printed.exitCode, 0);
  // One line: the console ends it with CR LF on Windows.
  EXPECT_EQ(printed.out.trimmed(), "vantrel 2021.12.16");
  const QString version = QString::fromUtf8(printed.out).section(QLatin1Char(' '), 1).trimmed();
  EXPECT_EQ(Control<QLabel>(d, "Label3")->text(), "V" + version + "    December, 2021");
}

TEST_F(ViewerTest, UpgradeMenuWorksBeforeAnyLoad) {
  Start();  // the open dialog is cancelled
  ASSERT_TRUE(Enabled("UPG"));
  Trigger("UPG");
  auto* d = qobject_cast<UpgradeDialog*>(State().UpgradeDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->objectName(), "Fhyper");
  EXPECT_EQ(d->windowTitle(), " Download Latest Version");
  ExpectTexts(d, {{"Label3", "V2021.12.16    December, 2021"},
                  {"Label1", "Click on link to see if a newer version "},
                  {"Label2", "of this program is available"},
                  {"Command1", "Close"}});
  EXPECT_EQ(d->size(), QSize(278, 128));  // 5550 x 2550 twips at 20 per pixel
  EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(std::count(p.desktop.keptOnTop.begin(), p.desktop.keptOnTop.end(), d), 1);
  // No window icon: the one it has is blank.
  const QImage icon = d->windowIcon().pixmap(16, 16).toImage();
  EXPECT_EQ(icon.pixelColor(8, 8).alpha(), 0);

  // The link looks like one and opens exactly what it shows.
  QLabel* link = Control<QLabel>(d, "lblLink");
  EXPECT_EQ(link->text(), QString::fromUtf8(branding::kDownloadPageAddress));
  EXPECT_TRUE(link->font().underline());
  EXPECT_TRUE(link->font().bold());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_LE(link->geometry().right(), d->width());
  ClickOn(link);
  ASSERT_EQ(p.desktop.openedUrls.size(), 1u);
  EXPECT_EQ(p.desktop.openedUrls[0], link->text());

  // The print logo is the picture the printed page draws.
  QLabel* logoBelow = Control<QLabel>(d, "Picture2");
  const QImage picture2 = logoBelow->pixmap().toImage();
  const QImage logo = LogoPixmap(picture2.size()).toImage();
  EXPECT_EQ(picture2.convertToFormat(QImage::Format_ARGB32), logo.convertToFormat(QImage::Format_ARGB32));
  EXPECT_GE(logoBelow->y(), d->height()) << "below the visible area";

  // Shown again, not made again; Close closes it.
  Trigger("UPG");
  EXPECT_EQ(State().UpgradeDialog(), d);
  Control<QPushButton>(d, "Command1")->click();
  Settle();
  EXPECT_TRUE((State().UpgradeDialog() == nullptr));
}

TEST_F(ViewerTest, SheetLinkOpensTheHomePage) {
  Start();
  LoadThroughDialog(Example("KVXR-directional.fig"));
  ClickOn(Part<QLabel>("Label2"));
  ASSERT_EQ(p.desktop.openedUrls.size(), 1u);
  EXPECT_EQ(p.desktop.openedUrls[0], QString::fromUtf8(branding::kHomePageAddress));
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

TEST(InputBox, WideEnoughForItsTitle) {
  // The rotation box: a short prompt under a longer title.
  QInputDialog dialog;
  PrepareInputDialog(dialog, QStringLiteral("Enter a value from -359 to 359."),
                     QStringLiteral("Pattern Rotation"), QStringLiteral("1"));
  EXPECT_EQ(dialog.windowTitle(), "Pattern Rotation");
  EXPECT_EQ(dialog.labelText(), "Enter a value from -359 to 359.");
  EXPECT_EQ(dialog.textValue(), "1");
  dialog.adjustSize();
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  EXPECT_GE(dialog.width(), title.horizontalAdvance(dialog.windowTitle()) + 160);
}

}  // namespace
}  // namespace vantrel::testing
