// The window without a mouse: Tab reaches the toolbar, and the Menu key and
// Shift+F10 open the sheet's popup menu at the centre of the visible sheet.
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include "ViewerFixture.h"

// Qt's own step that lets a window's shortcuts see a key before the focus widget
// does (what a key from the window system goes through).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace vantrel::testing {
namespace {

class KeyboardTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    Start(Example("KVXR-directional.fig"));
    w->activateWindow();
    WaitUntil([this] { return w->isActiveWindow(); }, 1000);
  }
  // A key as the keyboard delivers it: shortcuts first, then the focus widget.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = w->focusWidget() ? w->focusWidget() : w.get();
    if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, QString(), false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
  }
};

TEST_F(KeyboardTest, TabWalksTheToolbarBeforeTheBars) {
  Part<QToolButton>("Command4")->setFocus(Qt::TabFocusReason);
  QStringList walked{w->focusWidget()->objectName()};
  for (int i = 0; i < 10; ++i) {
    Key(Qt::Key_Tab);
    walked << w->focusWidget()->objectName();
  }
  EXPECT_EQ(walked.mid(0, 9), QStringList({"Command4", "Command1", "Command2", "Command3", "Command5",
                                           "Command8", "Command6", "Command7", "Command9"}));

  // Space on a focused button runs its command: Zoom In.
  Part<QToolButton>("Command2")->setFocus(Qt::TabFocusReason);
  const double zoom = State().View().ZoomFactor;
  Key(Qt::Key_Space);
  EXPECT_DOUBLE_EQ(State().View().ZoomFactor, zoom / 0.95);

  // A click leaves the focus on the sheet.
  EXPECT_EQ(Part<QToolButton>("Command9")->focusPolicy(), Qt::TabFocus);
}

TEST_F(KeyboardTest, MenuKeyAndShiftF10OpenThePopupAtTheSheetCentre) {
  auto* popup = Part<QMenu>("mnuPopup");
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture1()->setFocus(Qt::OtherFocusReason);
    Key(c.key, c.modifiers);
    ASSERT_TRUE(WaitUntil([popup] { return popup->isVisible(); }, 1000));
    // The menu's corner is at the middle of what the client area shows of the sheet.
    QWidget* client = w->centralWidget();
    const QRect shown =
        QRect(Picture1()->mapTo(client, QPoint(0, 0)), Picture1()->size()).intersected(client->rect());
    const QPoint centre = client->mapToGlobal(shown.center());
    EXPECT_LE((popup->pos() - centre).manhattanLength(), 2)
        << popup->pos().x() << "," << popup->pos().y() << " vs " << centre.x() << "," << centre.y();
    popup->hide();
  }
}

// Opened from the keyboard, the list closes with Esc and hands the keyboard back:
// the main window's shortcuts work again at once.
TEST_F(KeyboardTest, EscClosesTheListAndTheMainWindowHasTheKeyboardAgain) {
  Key(Qt::Key_S, Qt::ControlModifier);
  list::ValuesListWindow* list = Scroller();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_TRUE(WaitUntil([list] { return list->isActiveWindow(); }, 1000));
  QWidget* focus = list->focusWidget() ? list->focusWidget() : list;
  ASSERT_TRUE(qt_sendShortcutOverrideEvent(focus, 0, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1));
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(WaitUntil([this] { return w->isActiveWindow(); }, 1000));
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(list->isVisible());
}

}  // namespace
}  // namespace vantrel::testing
