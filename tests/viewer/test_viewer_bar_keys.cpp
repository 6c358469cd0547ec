// The main window's scroll bars take the focus by a click and by Tab, and move the
// sheet from the keyboard through their own change handlers.
#include <QtTest/qtestspontaneevent.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <span>

#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

class BarKeysTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    p.desktop.area = {0, 0, 500, 550, 20, 20};  // narrower and lower than the sheet at 100 %
    Start(Example("KVXR-directional.fig"));
    Trigger("hun");
    ASSERT_FALSE(VScroll1()->isHidden());
    ASSERT_FALSE(HScroll1()->isHidden());
    w->activateWindow();
    WaitUntil([this] { return w->isActiveWindow(); }, 1000);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go where the window's focus is, as the keyboard's do.
    QWidget* target = w->focusWidget() ? w->focusWidget() : w.get();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
  }
  // A click as the window system delivers it (spontaneous), which is what moves the
  // focus to a widget that takes it by clicks. The sheet has the focus before.
  void Click(QWidget* target) {
    Picture1()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(w->focusWidget(), Picture1());
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&press);
    qApp->notify(target, &press);  // sendEvent would mark it as not spontaneous
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&release);
    qApp->notify(target, &release);
  }
  double Top() const { return State().Twips(Picture1()).top; }
  double Left() const { return State().Twips(Picture1()).left; }

  struct KeyStep {
    int key;
    int value;  // the bar's value after the key
  };
  // Each key in turn sets the bar's value, and the bar's change handler moves the
  // sheet's `edge` (its top or left) to minus that value.
  void ExpectKeysMove(app::ScrollBar16* bar, std::span<const KeyStep> steps,
                      const std::function<double()>& edge) {
    for (const KeyStep& c : steps) {
      SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
      Key(c.key);
      EXPECT_EQ(bar->Value(), c.value);
      EXPECT_EQ(edge(), -c.value);
    }
  }
};

TEST_F(BarKeysTest, ClickGivesTheBarTheFocusAndKeysMoveTheSheet) {
  app::ScrollBar16* bar = VScroll1();
  Click(bar);  // a click in the trough also pages once
  ASSERT_EQ(w->focusWidget(), bar);
  bar->SetValue(0);
  const int small = bar->SmallChange(), large = bar->LargeChange();
  const KeyStep steps[] = {
      {Qt::Key_Down, small},      {Qt::Key_Down, 2 * small},
      {Qt::Key_Up, small},        {Qt::Key_PageDown, small + large},
      {Qt::Key_PageUp, small},    {Qt::Key_End, bar->Max()},
      {Qt::Key_Home, bar->Min()}, {Qt::Key_Right, bar->Min() + small},
      {Qt::Key_Left, bar->Min()},
  };
  ExpectKeysMove(bar, steps, [this] { return Top(); });
}

TEST_F(BarKeysTest, HorizontalBarByKeys) {
  app::ScrollBar16* bar = HScroll1();
  Click(bar);
  ASSERT_EQ(w->focusWidget(), bar);
  bar->SetValue(0);
  const int small = bar->SmallChange(), large = bar->LargeChange();
  const KeyStep steps[] = {
      {Qt::Key_Right, small},    {Qt::Key_Left, 0}, {Qt::Key_PageDown, large},
      {Qt::Key_End, bar->Max()}, {Qt::Key_Home, 0},
  };
  ExpectKeysMove(bar, steps, [this] { return Left(); });
}

TEST_F(BarKeysTest, TabReachesBothBars) {
  QSet<QWidget*> reached;
  Picture1()->setFocus(Qt::OtherFocusReason);
  for (int i = 0; i < 40; ++i) {
    Key(Qt::Key_Tab);
    reached.insert(w->focusWidget());
  }
  EXPECT_TRUE(reached.contains(VScroll1()));
  EXPECT_TRUE(reached.contains(HScroll1()));
  // Tabbed onto the vertical bar, the keys move the sheet.
  for (int i = 0; i < 40 && w->focusWidget() != VScroll1(); ++i) Key(Qt::Key_Tab);
  ASSERT_EQ(w->focusWidget(), VScroll1());
  const int before = VScroll1()->Value();
  Key(Qt::Key_PageDown);
  EXPECT_EQ(VScroll1()->Value(), before + VScroll1()->LargeChange());
  EXPECT_EQ(Top(), -VScroll1()->Value());
}

}  // namespace
}  // namespace vantrel::testing
