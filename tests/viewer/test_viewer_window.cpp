// The main window's parts: menu tree, toolbar, popup menu and scale panel.
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

struct MenuCase {
  const char* name;
  const char* caption;
  const char* shortcut;
  bool enabledAtStart;
};

TEST_F(ViewerTest, MenuItemsHaveTheirCaptionsShortcutsAndStartStates) {
  const MenuCase cases[] = {
      {"Fle", "&File", "", true},
      {"Lod", "&Load", "Ctrl+L", true},
      {"sve", "&Save", "", false},
      {"Txt", "&Text", "", false},
      {"horz", "&Horizontal", "Ctrl+H", false},
      {"vert", "&Vertical", "Ctrl+V", false},
      {"RSF", "&ComStudy", "", false},
      {"Radhorz", "&Horizontal", "", false},
      {"RADVERT", "&Vertical", "", false},
      {"csv", "&Spread Sheet", "", true},
      {"csvh", "&Horizontal", "", true},
      {"csvv", "&Vertical", "", true},
      {"EDX", "&EDX", "", true},
      {"EDH", "&Horizontal", "", true},
      {"EDV", "&Vertical", "", true},
      {"lst", "Li&st", "Ctrl+S", false},
      {"Vie", "&View", "", false},
      {"Elev", "Elev&ation", "", false},
      {"Prtstp", "&Print", "Ctrl+P", false},
      {"Nd", "&End", "Ctrl+E", true},
      {"Rotate", "&Rotate", "", false},
      {"scl", "&Scale", "", false},
      {"rms", "&RMS", "", true},
      {"maxi", "&Maximum", "", true},
      {"UPG", "&UpGrade", "", true},
      {"Zom", "&Zoom", "", false},
      {"fif", "50%", "", true},
      {"svf", "75%", "", true},
      {"hun", "100%", "", true},
      {"hunt", "125%", "", true},
      {"hunf", "150%", "", true},
      {"hunsf", "175%", "", true},
      {"thP", "200%", "", true},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* a = Action(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.shortcut));
    EXPECT_EQ(a->isEnabled(), c.enabledAtStart);
  }
}

TEST_F(ViewerTest, MenuTreeHasItsOrder) {
  auto names = [](const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
      if (!a->isSeparator()) out << a->objectName();
    return out;
  };
  EXPECT_EQ(names(w->menuBar()->actions()), QStringList({"Fle", "Rotate", "scl", "UPG", "Zom"}));
  EXPECT_EQ(names(Part<QMenu>("Fle")->actions()),
            QStringList({"Lod", "sve", "lst", "Vie", "Elev", "Prtstp", "Nd"}));
  EXPECT_EQ(names(Part<QMenu>("sve")->actions()), QStringList({"Txt", "RSF", "csv", "EDX"}));
  EXPECT_EQ(names(Part<QMenu>("Txt")->actions()), QStringList({"horz", "vert"}));
  EXPECT_EQ(names(Part<QMenu>("RSF")->actions()), QStringList({"Radhorz", "RADVERT"}));
  EXPECT_EQ(names(Part<QMenu>("csv")->actions()), QStringList({"csvh", "csvv"}));
  EXPECT_EQ(names(Part<QMenu>("EDX")->actions()), QStringList({"EDH", "EDV"}));
  EXPECT_EQ(names(Part<QMenu>("scl")->actions()), QStringList({"rms", "maxi"}));
  EXPECT_EQ(names(Part<QMenu>("Zom")->actions()),
            QStringList({"fif", "svf", "hun", "hunt", "hunf", "hunsf", "thP"}));
  EXPECT_EQ(names(Part<QMenu>("mnuPopup")->actions()),
            QStringList({"zmi", "zmo", "pocs", "rtt", "pscale", "Plist", "Pelev", "Pprin", "Pref"}));
  EXPECT_EQ(names(Part<QMenu>("pscale")->actions()), QStringList({"PMaxi", "PRMS"}));
  EXPECT_FALSE(w->menuBar()->actions().contains(Part<QMenu>("mnuPopup")->menuAction()));
}

TEST_F(ViewerTest, PopupMenuHasItsCaptionsAndIsAlwaysEnabled) {
  const std::pair<const char*, const char*> cases[] = {
      {"zmi", "Zoom &In"}, {"zmo", "Zoom &Out"}, {"pocs", "Power &Cursor"}, {"rtt", "Rot&ate"},
      {"pscale", "Scale"}, {"PMaxi", "Maximum"}, {"PRMS", "RMS"},           {"Plist", "List"},
      {"Pprin", "Print"},  {"Pref", "Refresh"}};
  EXPECT_EQ(Part<QMenu>("mnuPopup")->title(), "Popup Menu");
  for (const auto& [name, caption] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Action(name)->text(), QString::fromLatin1(caption));
    EXPECT_TRUE(Action(name)->isEnabled());
  }
}

TEST_F(ViewerTest, ToolbarButtonsSitAtTheirPlacesWithTheirTips) {
  struct ButtonCase {
    const char* name;
    double x;
    const char* tip;
  };
  const ButtonCase cases[] = {{"Command4", 40, "Open Pattern"},     {"Command1", 500, "Zoom Out"},
                              {"Command2", 960, "Zoom In"},         {"Command3", 1440, "Power Cursor"},
                              {"Command5", 1920, "Rotate Pattern"}, {"Command8", 2400, "Scale Pattern"},
                              {"Command6", 3120, "List Data"},      {"Command7", 3600, "Print Pattern"},
                              {"Command9", 4200, "Refresh Pattern"}};
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = Part<QFrame>("Picture2")->findChild<QToolButton*>(QString::fromLatin1(c.name));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.tip));
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_TRUE(b->isEnabled());
    const app::TwipsRect r = State().Twips(b);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.width, 460);
    EXPECT_EQ(r.height, 320);
  }
}

TEST_F(ViewerTest, ControlsCarryTheirNames) {
  for (const char* name : {"Picture1", "Picture2", "Picture3", "VScroll1", "HScroll1", "Label1", "Label2",
                           "Label3", "Image1", "Option1", "Option2", "Option3", "Timer1"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(w->findChild<QObject*>(QString::fromLatin1(name)), nullptr);
  }
  EXPECT_EQ(w->objectName(), "velfax");
  EXPECT_EQ(Splash()->objectName(), "Sizer");
  EXPECT_TRUE(Label3()->isHidden());
  EXPECT_TRUE(Picture3()->isHidden());
}

TEST_F(ViewerTest, ScalePanelOpensClearedAndCloses) {
  Part<QPushButton>("Option2")->setChecked(true);
  Part<QToolButton>("Command8")->click();
  EXPECT_FALSE(Picture3()->isHidden());
  EXPECT_FALSE(Part<QPushButton>("Option2")->isChecked());
  Part<QPushButton>("Option3")->click();
  EXPECT_TRUE(Picture3()->isHidden());

  Part<QToolButton>("Command8")->click();
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Part<QFrame>("Picture2"), &move);
  EXPECT_TRUE(Picture3()->isHidden());

  Part<QToolButton>("Command8")->click();
  QApplication::sendEvent(Picture1(), &move);
  EXPECT_TRUE(Picture3()->isHidden());
}

}  // namespace
}  // namespace vantrel::testing
