// The load command in the window: collapsing, the dialog, captions, enabling.
#include <QFile>
#include <QTemporaryDir>

#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

const char* const kPatternMenus[] = {"Vie", "lst", "sve", "Txt", "horz", "vert", "RSF",
                                     "Radhorz", "RADVERT", "Prtstp", "Rotate", "scl"};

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
  const QString pat = ExamplePath("omni-KTLN.pat");
  LoadThroughDialog(pat);
  EXPECT_EQ(w->windowTitle(), "Pattern File " + pat);
  EXPECT_EQ(w->view.Text23, pat.toStdString());
  EXPECT_TRUE(Enabled("Zom"));
  for (const char* name : kPatternMenus) EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_EQ(w->doc.VerticalField[0], 1e-9);
  EXPECT_EQ(w->doc.VerticalField[359], 1e-9);
  EXPECT_EQ(w->Label1->text(), "Comments: ");
  // Drawn and fitted: the window is no longer collapsed.
  EXPECT_EQ(w->Form().height, 10320);
  EXPECT_EQ(w->Form().width, 7560);
  EXPECT_FALSE(w->Picture1->IsCleared());
  // The image is the sheet at the screen's pixels (20 twips each here), and so is the surface.
  EXPECT_EQ(w->Picture1->Image().size() / w->Picture1->Image().devicePixelRatio(), QSize(378, 516));
  EXPECT_EQ(w->Picture1->size(), QSize(378, 516));

  const QString fig = ExamplePath("KVXR-directional.fig");
  LoadThroughDialog(fig);
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");
  EXPECT_EQ(w->List().Caption, "KVXR#4417-A");
  for (const char* name : kPatternMenus) EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_TRUE(w->Label1->text().startsWith("Comments: Directional protection toward 215"))
      << w->Label1->text().toStdString();
  EXPECT_EQ(w->List().List1.size(), 360u);

  // A later .PAT keeps the header and the enabled menus.
  LoadThroughDialog(pat);
  EXPECT_EQ(w->windowTitle(), "Pattern File " + pat);
  EXPECT_EQ(w->doc.HeaderFields[1], "KVXR");
  for (const char* name : kPatternMenus) EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(ViewerTest, LoadCollapsesAndPreparesBeforeTheDialog) {
  Start();
  LoadThroughDialog(ExamplePath("KVXR-directional.fig"));
  ASSERT_GT(w->Form().height, w->ChromeHeight);
  w->VScroll1->SetValue(500);
  w->view.Text22 = "350";
  bool collapsed = false, cleared = false, atTop = false;
  p.dialogs.onOpenDialog = [&] {
    collapsed = w->Form().height == w->ChromeHeight && w->Form().width == 3535;
    cleared = w->Picture1->IsCleared() && w->List().List1.empty() && w->List().List2.empty();
    atTop = w->VScroll1->Value() == w->VScroll1->Min();
  };
  w->Command4->click();  // cancelled
  EXPECT_TRUE(collapsed);
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(atTop);
  EXPECT_EQ(w->view.Text22, "Text2");
  EXPECT_FALSE(w->doc.Text3);
  EXPECT_TRUE(w->Label2->font().underline());
  EXPECT_EQ(w->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The cancelled dialog leaves the window collapsed; the caption stays.
  EXPECT_EQ(w->Form().height, w->ChromeHeight);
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
      {"unknown ending", WriteFig(dir, "notes.txt", 0.5, 0.5)},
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
    EXPECT_GT(w->Form().height, w->ChromeHeight);  // redrawn all the same
  }
}

TEST_F(ViewerTest, UnknownEndingReadsNothingAndKeepsThePattern) {
  QTemporaryDir dir;
  Start();
  LoadThroughDialog(ExamplePath("KVXR-directional.fig"));
  const double h0 = w->doc.HorizontalField[0];
  LoadThroughDialog(WriteFig(dir, "other.txt", 0.25, 0.25));
  EXPECT_EQ(w->doc.HorizontalField[0], h0);
  EXPECT_EQ(w->windowTitle(), "KVXR#4417-A");
}

TEST_F(ViewerTest, ShortPathEndsTheCommandQuietly) {
  Start();
  LoadThroughDialog("a.b");
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_FALSE(Enabled("Zom"));
  EXPECT_EQ(w->Form().height, w->ChromeHeight);
  EXPECT_EQ(w->view.Text23, "a.b");
}

TEST_F(ViewerTest, FigEndingInAnyCaseLoadsAsFig) {
  QTemporaryDir dir;
  Start();
  LoadThroughDialog(WriteFig(dir, "Upper.FIG", 0.5, 0.5));
  EXPECT_EQ(w->windowTitle(), "CALL#FIG-1");
  LoadThroughDialog(WriteFig(dir, "mixed.Fig", 0.75, 0.5));
  EXPECT_EQ(w->doc.HorizontalField[10], 0.75);
}

TEST_F(ViewerTest, ToolbarAndPopupRunBeforeAnyPatternIsLoaded) {
  Start();
  Trigger("zmi");
  EXPECT_GT(w->Form().height, w->ChromeHeight);
  for (const char* name : {"pocs", "rtt", "PMaxi", "PRMS", "Plist", "Pprin", "Pref", "UPG"})
    Trigger(name);
  for (QToolButton* b : {w->Command1, w->Command2, w->Command3, w->Command5, w->Command6,
                         w->Command7, w->Command9})
    b->click();
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace vantrel::testing
