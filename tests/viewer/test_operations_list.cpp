// The values list window as the main window uses it: created hidden on first
// use, opened by List from every entry, fed by the load command, closed at the end.
#include <QFontMetricsF>
#include <QLabel>
#include <QWheelEvent>
#include <algorithm>

#include "OperationsFixture.h"
#include "ValuesListParts.h"

namespace vantrel::testing {
namespace {

class ListTest : public OperationsTest {
 protected:
  // How often the list window was put above the others (other windows may be too).
  long KeptOnTop() const {
    return std::count(p.desktop.keptOnTop.begin(), p.desktop.keptOnTop.end(), Scroller());
  }
};

TEST_F(ListTest, CreatedHiddenByTheFirstLoadAndKeptOnTop) {
  // The start-up load touched it: it exists, hidden, above the other windows.
  ASSERT_NE(Scroller(), nullptr);
  EXPECT_FALSE(Scroller()->isVisible());
  EXPECT_EQ(Scroller()->objectName(), "scroller");
  EXPECT_EQ(Scroller()->windowTitle(), " Pattern Values");
  EXPECT_EQ(KeptOnTop(), 1);
  EXPECT_TRUE(Scroller()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ListTest, EveryEntryOpensTheWindowBeforeAndAfterALoad) {
  struct Case {
    const char* entry;
    bool needsLoad;  // the menu item is enabled by the first .FIG load
  };
  const Case cases[] = {{"Command6", false}, {"Plist", false}, {"lst", true}};
  for (bool loaded : {false, true}) {
    if (loaded) LoadFig(FigBuilder{});
    for (const Case& c : cases) {
      if (c.needsLoad && !loaded) continue;
      SCOPED_TRACE(std::string(c.entry) + (loaded ? " loaded" : " empty"));
      list::ValuesListWindow& lw = State().ListWindow();
      lw.SetScrollValue(200);
      lw.hide();
      if (std::string(c.entry) == "Command6")
        Part<QToolButton>("Command6")->click();
      else
        Trigger(c.entry);
      EXPECT_TRUE(lw.isVisible());
      EXPECT_EQ(ListBar(lw)->value(), 0);
      EXPECT_EQ(lw.windowTitle(), loaded ? "CALL#77" : "#");
      EXPECT_EQ(ListCell(lw, "az", 0)->text(), " 0°");
      EXPECT_EQ(ListCell(lw, "h", 0)->text(), loaded ? "0.500" : "0.000");
      EXPECT_EQ(ListCell(lw, "dbh", 0)->text(), loaded ? "-6.021" : "");
      EXPECT_EQ(State().List().List1.size(), 360u);
    }
  }
  EXPECT_EQ(KeptOnTop(), 1);  // one window for the whole run
}

TEST_F(ListTest, ScrollAndWheelThroughTheMainWindowsList) {
  LoadFig(FigBuilder{});
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  lw.RebuildCopy();
  lw.SetScrollValue(350);
  EXPECT_EQ(ListCell(lw, "az", 0)->text(), " 350°");
  EXPECT_EQ(ListCell(lw, "az", 9)->text(), " 359°");
  EXPECT_EQ(ListCell(lw, "h", 9)->text(), "0.859");
  lw.SetScrollValue(0);
  for (int i = 0; i < 4; ++i) WheelNotch(ListBar(lw), true);
  EXPECT_EQ(ListCell(lw, "az", 0)->text(), " 40°");
  EXPECT_EQ(ListCell(lw, "az", 9)->text(), " 49°");
}

TEST_F(ListTest, LoadEmptiesTheListsAndAPatLeavesThemEmpty) {
  LoadFig(FigBuilder{});
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  lw.RebuildCopy();
  lw.SetScrollValue(30);

  LoadThroughDialog(Example("omni-KTLN.pat"));
  EXPECT_EQ(ListBar(lw)->value(), 0);
  EXPECT_TRUE(State().List().List1.empty());
  EXPECT_TRUE(State().List().List2.empty());
  // Activating the open window rebuilds its copy from the emptied lists; from the
  // next scroll on every value is 0 and every dB text that of 1e-24.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&lw, &activate);
  lw.SetScrollValue(10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ListCell(lw, "h", i)->text(), "0.000");
    EXPECT_EQ(ListCell(lw, "v", i)->text(), "0.000");
    EXPECT_EQ(ListCell(lw, "dbh", i)->text(), "-480.000");
    EXPECT_EQ(ListCell(lw, "e", i)->text(), "-480.000");
  }

  // A .FIG load refills the lists and rows and gives the window its caption.
  FigBuilder fig;
  fig.header = "City~NEW~9~98.1~Ant~Tower~10~01/02/2007~Leg~9~X~11~12~";
  LoadFig(fig, "n.fig");
  EXPECT_EQ(State().List().List2.size(), 360u);
  EXPECT_EQ(lw.windowTitle(), "NEW#9");
  EXPECT_EQ(ListCell(lw, "h", 0)->text(), "0.500");
}

// A caption reads from its first character when it fits its label or, wider than
// the label, is aligned left so that only its end is cut.
::testing::AssertionResult ReadableFromItsStart(const QLabel* label) {
  const double width = QFontMetricsF(label->font(), label).horizontalAdvance(label->text());
  if (width <= label->contentsRect().width()) return ::testing::AssertionSuccess();
  if ((label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\" is " << width
         << " px wide in " << label->contentsRect().width() << " px and not aligned left";
}

TEST_F(ListTest, EveryCaptionReadsFromItsFirstCharacter) {
  list::ValuesListWindow& lw = State().ListWindow();
  auto everyRow = [&](const char* when) {
    SCOPED_TRACE(when);
    for (QLabel* label : ListCells(lw)) EXPECT_TRUE(ReadableFromItsStart(label));
  };
  // A .PAT: the vertical component is 1E-09 everywhere, -180.000 dB.
  LoadThroughDialog(Example("omni-KTLN.pat"));
  w->ListCommand();
  EXPECT_EQ(ListCell(lw, "e", 0)->text(), "-180.000");
  EXPECT_EQ(ListCell(lw, "e", 0)->alignment(), Qt::AlignRight | Qt::AlignVCenter);  // fits: still right
  everyRow("after a .PAT load");
  // The window's rebuilt copy after a .PAT load: -480.000 everywhere.
  LoadThroughDialog(Example("omni-KTLN.pat"));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&lw, &activate);
  lw.SetScrollValue(10);
  EXPECT_EQ(ListCell(lw, "e", 0)->text(), "-480.000");
  EXPECT_EQ(ListCell(lw, "e", 0)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  everyRow("rebuilt copy");
  // Scaled, then rotated: rows 0 to 9 hold unrounded values, centred after scaling.
  LoadThroughDialog(Example("KVXR-directional.fig"));
  w->ListCommand();
  Action("rms")->trigger();
  p.dialogs.inputAnswers.push_back(QStringLiteral("90"));
  Part<QToolButton>("Command5")->click();
  EXPECT_GT(ListCell(lw, "h", 0)->text().size(), 8) << ListCell(lw, "h", 0)->text().toStdString();
  everyRow("after scale and rotate");
}

TEST_F(ListTest, PowerFactorTipsOnBothValueColumns) {
  LoadFig(FigBuilder{});
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  struct Case {
    const char* column;
    const char* tip;
  } cases[] = {
      {"h", "Power Factor: 0.250"},
      {"v", "Power Factor: 0.063"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ListCell(lw, c.column, 0), &enter);
    EXPECT_EQ(ListCell(lw, c.column, 0)->toolTip(), c.tip);
  }
}

TEST_F(ListTest, EndClosesTheListWindow) {
  w->ListCommand();
  ASSERT_TRUE(State().ListWindow().isVisible());
  Trigger("Nd");
  ASSERT_NE(Scroller(), nullptr);
  EXPECT_FALSE(Scroller()->isVisible());
}

}  // namespace
}  // namespace vantrel::testing
