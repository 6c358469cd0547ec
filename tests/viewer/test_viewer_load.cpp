// The load command in the window: collapsing, the dialog, captions, enabling.
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>

#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

const char* const kPatternMenus[] = {"Vie", "lst",     "sve",     "Txt",    "horz",   "vert",
                                     "RSF", "Radhorz", "RADVERT", "Prtstp", "Rotate", "scl"};

// A .FIG file whose components are `h` and `v` everywhere.
QString WriteFig(const QTemporaryDir& dir, const char* name, double h, double v) {
  QByteArray text = "Town~CALL~FIG-1~100~Ant~Tower~0~01/01/2007~Top~~~~~Plain comments\x03\r\n";
  for (int a = 0; a < 360; ++a) text += QByteArray::number(h) + (a % 8 == 7 ? "\r\n" : ",");
  text += "\r\n";
  for (int a = 0; a < 360; ++a) text += QByteArray::number(v) + (a % 8 == 7 ? "\r\n" : ",");
  text += "n,n,0,l,0,0,0,0\r\n";
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

TEST_F(ViewerTest, PatThenFigLoadSetCaptionsAndMenus) {
  Start();
  const QString pat = Example("omni-KTLN.pat");
  LoadThroughDialog(pat);
  EXPECT_EQ(w->windowTitle(), "Pattern File " + pat);
  EXPECT_EQ(State().Window().Text23, pat.toStdString());
  EXPECT_TRUE(Enabled("Zom"));
  for (const char* name : kPatternMenus) EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_EQ(State().Document().VerticalField[0], 1e-9);
  EXPECT_EQ(State().Document().VerticalField[359], 1e-9);
  EXPECT_EQ(Label1()->text(), "Comments: ");
  // Drawn and fitted: the window is no longer collapsed.
  EXPECT_EQ(State().Form().height, 10320);
  EXPECT_EQ(State().Form().width, 7560);
  EXPECT_FALSE(Picture1()->IsCleared());
  // The image is the sheet at the screen's pixels (20 twips each here), and so is the surface.
  EXPECT_EQ(Picture1()->Image().size() / Picture1()->Image().devicePixelRatio(), QSize(378, 516));
  EXPECT_EQ(Picture1()->size(), QSize(378, 516));

  const QString fig = Example("KVXR-directional.fig");
  LoadThroughDialog(fig);
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");
  EXPECT_EQ(State().List().Caption, "KVXR#4417-A");
  for (const char* name : kPatternMenus) EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_TRUE(Label1()->text().startsWith("Comments: Directional protection toward 215"))
      << Label1()->text().toStdString();
  EXPECT_EQ(State().List().List1.size(), 360u);

  // A later .PAT keeps the header and the enabled menus.
  LoadThroughDialog(pat);
  EXPECT_EQ(w->windowTitle(), "Pattern File " + pat);
  EXPECT_EQ(State().Document().HeaderFields[1], "KVXR");
  for (const char* name : kPatternMenus) EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(ViewerTest, LoadCollapsesAndPreparesBeforeTheDialog) {
  Start();
  LoadThroughDialog(Example("KVXR-directional.fig"));
  ASSERT_GT(State().Form().height, State().ChromeHeight());
  VScroll1()->SetValue(500);
  State().ArrangeWindow().Text22 = "350";
  bool collapsed = false, cleared = false, atTop = false;
  p.dialogs.onOpenDialog = [&] {
    collapsed = State().Form().height == State().ChromeHeight() && State().Form().width == 3535;
    cleared = Picture1()->IsCleared() && State().List().List1.empty() && State().List().List2.empty();
    atTop = VScroll1()->Value() == VScroll1()->Min();
  };
  Part<QToolButton>("Command4")->click();  // cancelled
  EXPECT_TRUE(collapsed);
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(atTop);
  EXPECT_EQ(State().Window().Text22, "Text2");
  EXPECT_FALSE(State().Document().Text3);
  EXPECT_TRUE(Part<QLabel>("Label2")->font().underline());
  EXPECT_EQ(Part<QLabel>("Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The cancelled dialog leaves the window collapsed; the caption stays.
  EXPECT_EQ(State().Form().height, State().ChromeHeight());
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");
}

TEST_F(ViewerTest, FilesThatEnableNothingBeyondZoom) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"vertical component 0 at azimuth 0", WriteFig(dir, "flat.fig", 0.5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerTest::TearDown();
    ViewerTest::SetUp();
    Start();
    LoadThroughDialog(c.path);
    EXPECT_TRUE(p.dialogs.messages.empty());
    EXPECT_TRUE(Enabled("Zom"));
    for (const char* name : kPatternMenus) EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_GT(State().Form().height, State().ChromeHeight());  // redrawn all the same
  }
}

// A name no format claims is read as its content shows; content no reader takes
// is said in a box, and the last pattern stays.
TEST_F(ViewerTest, UnknownEndingIsReadByContentOrRefusedAndKeepsThePattern) {
  QTemporaryDir dir;
  Start();
  LoadThroughDialog(Example("KVXR-directional.fig"));
  const double h0 = State().Document().HorizontalField[0];
  const QString other = WriteFig(dir, "other.txt", 0.25, 0.25);
  p.dialogs.messages.clear();
  LoadThroughDialog(other);
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  const QString text = p.dialogs.messages[0].text;
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(other))) << text.toStdString();
  EXPECT_TRUE(text.contains("No reader takes it: the name does not end in .fig, .pat,"))
      << text.toStdString();
  EXPECT_EQ(State().Document().HorizontalField[0], h0);
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");

  p.dialogs.messages.clear();
  LoadThroughDialog(Example("table.txt"));
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_NEAR(State().Document().HorizontalField[0], 0.9671, 1e-4);
  EXPECT_TRUE(Enabled("Zom"));
  EXPECT_GT(State().Form().height, State().ChromeHeight());
}

// An EDX file under our .PAT ending is read as EDX, not as 720 numbers of ours.
TEST_F(ViewerTest, EdxUnderThePatEndingIsReadAsEdx) {
  QTemporaryDir dir;
  const QString edx = dir.filePath("maker.pat");
  {
    QByteArray b = "'Maker 4-bay, H',8.2,1\r\n";
    for (int a = 0; a < 360; a += 5) b += QByteArray::number(a) + (a == 90 ? ", 0.5\r\n" : ", 1\r\n");
    b += "999\r\n1, 3\r\n0\r\n-10, 0.3\r\n0, 1\r\n10, 0.3\r\n";
    QFile f(edx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  Start();
  LoadThroughDialog(edx);
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_NEAR(State().Document().HorizontalField[90], 0.5, 1e-9);
  EXPECT_NEAR(State().Document().HorizontalField[0], 1, 1e-9);
  EXPECT_NEAR(State().Document().HorizontalField[180], 1, 1e-9);
}

// Other makers' formats open too: the Open dialog offers them after our two, and
// a file that cannot be read as its format says why and keeps the last pattern.
TEST_F(ViewerTest, OpensOtherMakersFormatsAndSaysWhyOneCannotBeRead) {
  QTemporaryDir dir;
  Start();
  const QString msi = dir.filePath("panel.msi");
  {
    QByteArray b = "NAME Panel\r\nCOMMENT Null toward 215\r\nHORIZONTAL 360\r\n";
    for (int a = 0; a < 360; ++a) b += QByteArray::number(a) + (a == 90 ? " 6.02\r\n" : " 0\r\n");
    QFile f(msi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  LoadThroughDialog(msi);
  ASSERT_FALSE(p.dialogs.openRequests.empty());
  const QStringList filters = p.dialogs.openRequests.back().filters;
  ASSERT_GE(filters.size(), 6);
  EXPECT_EQ(p.dialogs.openRequests.back().selectedFilter, 0);
  EXPECT_TRUE(filters[0].startsWith("All pattern files (*.fig *.pat *.msi *.pln *.adf *.csv"))
      << filters[0].toStdString();
  EXPECT_EQ(filters[1], "Kesto Pattern Files (*.pat)");
  EXPECT_EQ(filters[2], "Kesto Pattern Files (*.fig)");
  EXPECT_TRUE(filters.contains("MSI Planet Files (*.msi *.pln)")) << filters.join('|').toStdString();
  EXPECT_TRUE(filters.contains("CSV Files (*.csv)")) << filters.join('|').toStdString();
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_NEAR(State().Document().HorizontalField[90], 0.5, 1e-3);
  EXPECT_EQ(State().Document().HorizontalField[0], 1);
  EXPECT_EQ(Label1()->text(), "Comments: Null toward 215");
  EXPECT_GT(State().Form().height, State().ChromeHeight());

  const QString broken = dir.filePath("broken.msi");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NAME Broken\r\nHORIZONTAL 360\r\n0 0\r\n1 zero\r\n");
  }
  LoadThroughDialog(broken);
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_TRUE(p.dialogs.messages[0].text.startsWith("The pattern file cannot be opened:\n"));
  EXPECT_TRUE(p.dialogs.messages[0].text.contains("line 4: ")) << p.dialogs.messages[0].text.toStdString();
  EXPECT_NEAR(State().Document().HorizontalField[90], 0.5, 1e-3);
  EXPECT_EQ(Label1()->text(), "Comments: Null toward 215");
}

TEST_F(ViewerTest, DamagedFileLoadsWithANoteUnderTheComments) {
  QTemporaryDir dir;
  const QString whole = WriteFig(dir, "whole.fig", 0.5, 0.5);
  QFile::copy(whole, dir.filePath("cut.fig"));
  QFile cut(dir.filePath("cut.fig"));
  ASSERT_TRUE(cut.resize(cut.size() / 2));
  Start();
  auto* note = Part<QLabel>("LoadNote");

  LoadThroughDialog(cut.fileName());
  // Loaded as before, without a box; the note stands under the comments box and
  // under the address line, whose link label shares that line.
  auto* link = Part<QLabel>("Label2");
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_EQ(w->windowTitle(), "CALL#FIG-1");
  EXPECT_TRUE(note->text().startsWith("The file ends after ")) << note->text().toStdString();
  EXPECT_TRUE(note->text().endsWith(" of its 720 values; the rest are 0."));  // nothing loaded before
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->x(), Label1()->x());
  EXPECT_GE(note->y(), Label1()->y() + Label1()->height());
  EXPECT_GT(note->height(), 0);
  // At 100 % the sheet scrolls, so there is room under the address line.
  Trigger("hun");
  EXPECT_GE(note->y(), Label1()->y() + Label1()->height());
  EXPECT_EQ(note->y(), link->y() + link->height());

  // A file that reads whole says nothing.
  LoadThroughDialog(whole);
  EXPECT_TRUE(note->isHidden());
}

// Drags `data` over the window and drops it there, as a file manager would;
// whether the window took the drag.
bool DropOn(QWidget* window, QMimeData* data) {
  const QPoint at = window->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  return drop.isAccepted();
}

QMimeData* FilesData(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

TEST_F(ViewerTest, ADroppedFileOpensAsLoadWouldOpenIt) {
  Start();
  std::unique_ptr<QMimeData> one(FilesData({Example("KVXR-directional.fig")}));
  ASSERT_TRUE(DropOn(w.get(), one.get()));
  ASSERT_TRUE(WaitUntil([&] { return w->windowTitle() == "KVXR#4417-A"; }));
  EXPECT_EQ(p.dialogs.openRequests.size(), 1u);  // the start-up's only: no dialog for a drop
  EXPECT_TRUE(Enabled("lst"));
  EXPECT_GT(State().Form().height, State().ChromeHeight());
  EXPECT_TRUE(State().Window().Text1.empty());
  EXPECT_TRUE(p.dialogs.messages.empty());

  // Several: the first opens, and a box says how many were left.
  std::unique_ptr<QMimeData> three(
      FilesData({Example("omni-KTLN.pat"), Example("panel.msi"), Example("table.txt")}));
  ASSERT_TRUE(DropOn(w.get(), three.get()));
  ASSERT_TRUE(WaitUntil([&] { return !p.dialogs.messages.empty(); }));
  EXPECT_EQ(w->windowTitle(), "Pattern File " + Example("omni-KTLN.pat"));
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_TRUE(p.dialogs.messages[0].text.startsWith("3 files were dropped; only the first was opened:\n"));
  EXPECT_TRUE(p.dialogs.messages[0].text.endsWith("The other 2 were left."));

  // What is not a file is refused quietly: text, a folder, a web address.
  QMimeData text;
  text.setText(Example("panel.msi"));
  std::unique_ptr<QMimeData> folder(FilesData({QFileInfo(Example("panel.msi")).absolutePath()}));
  QMimeData web;
  web.setUrls({QUrl(QStringLiteral("https://example.com/panel.msi"))});
  for (QMimeData* refused : {&text, folder.get(), &web}) EXPECT_FALSE(DropOn(w.get(), refused));
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle(), "Pattern File " + Example("omni-KTLN.pat"));
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
}

// A maker's long antenna type is cut short on the sheet; the pointer over it shows
// it in full, and the list window's caption is never cut.
TEST_F(ViewerTest, AShortenedHeaderTextShowsInFullAsATip) {
  QTemporaryDir dir;
  const QByteArray type = "Hand-made eight-bay circularly polarised panel array with null fill and beam tilt";
  QByteArray fig = ReadAll(Example("KVXR-directional.fig"));
  const qsizetype at = fig.indexOf("KFM-4DA");
  ASSERT_GT(at, 0);
  fig.replace(at, 7, type);
  Start();
  LoadThroughDialog(WriteFile(dir.filePath("long.fig"), fig));
  const auto& tips = Picture1()->Tips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].text, "Antenna Type: " + QString::fromLatin1(type));
  QHelpEvent help(QEvent::ToolTip, tips[0].at.center(), Picture1()->mapToGlobal(tips[0].at.center()));
  QApplication::sendEvent(Picture1(), &help);
  EXPECT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }, 1000));
  EXPECT_EQ(QToolTip::text(), tips[0].text);
  QToolTip::hideText();

  // Elsewhere on the sheet no tip; a pattern whose texts fit leaves none.
  QHelpEvent away(QEvent::ToolTip, QPoint(2, 2), Picture1()->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Picture1(), &away);
  EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }, 2000));
  LoadThroughDialog(Example("KVXR-directional.fig"));
  EXPECT_TRUE(Picture1()->Tips().empty());
}

TEST_F(ViewerTest, ShortPathEndsTheCommandQuietly) {
  Start();
  LoadThroughDialog("a.b");
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_FALSE(Enabled("Zom"));
  EXPECT_EQ(State().Form().height, State().ChromeHeight());
  EXPECT_EQ(State().Window().Text23, "a.b");
}

TEST_F(ViewerTest, FigEndingInAnyCaseLoadsAsFig) {
  QTemporaryDir dir;
  Start();
  LoadThroughDialog(WriteFig(dir, "Upper.FIG", 0.5, 0.5));
  EXPECT_EQ(w->windowTitle(), "CALL#FIG-1");
  LoadThroughDialog(WriteFig(dir, "mixed.Fig", 0.75, 0.5));
  EXPECT_EQ(State().Document().HorizontalField[10], 0.75);
}

TEST_F(ViewerTest, ToolbarAndPopupRunBeforeAnyPatternIsLoaded) {
  Start();
  Trigger("zmi");
  EXPECT_GT(State().Form().height, State().ChromeHeight());
  for (const char* name : {"pocs", "rtt", "PMaxi", "PRMS", "Plist", "Pprin", "Pref", "UPG"}) Trigger(name);
  for (QToolButton* b :
       {Part<QToolButton>("Command1"), Part<QToolButton>("Command2"), Part<QToolButton>("Command3"),
        Part<QToolButton>("Command5"), Part<QToolButton>("Command6"), Part<QToolButton>("Command7"),
        Part<QToolButton>("Command9")})
    b->click();
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace vantrel::testing
