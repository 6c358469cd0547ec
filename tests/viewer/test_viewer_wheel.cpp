// The mouse wheel over the sheet moves the vertical bar from the program's own
// wheel position.
#include <QWheelEvent>

#include "ViewerFixture.h"
#include "app/SheetWheelHook.h"

namespace vantrel::testing {
namespace {

class WheelTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    Start(Example("KVXR-directional.fig"));
    Trigger("hun");  // window 11000 high: the bar shows -760..6380, small step 300
    ASSERT_EQ(VScroll1()->Max(), 6380);
    ASSERT_EQ(VScroll1()->SmallChange(), 300);
  }
  void Wheel(QWidget* target, int angleDelta) {
    QWheelEvent e(QPointF(20, 20), target->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, angleDelta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
  }
  void Notches(int n) {
    for (int i = 0; i < std::abs(n); ++i) Wheel(Picture1(), n > 0 ? 120 : -120);
  }
};

TEST_F(WheelTest, ForwardNotchesShowLowerPartsAndStopAtTheBottom) {
  Notches(1);
  EXPECT_EQ(VScroll1()->Value(), 300);
  EXPECT_EQ(State().Twips(Picture1()).top, -300);
  Notches(2);
  EXPECT_EQ(VScroll1()->Value(), 900);
  Notches(30);
  EXPECT_EQ(State().SheetWheel().Position(), 6380);
  EXPECT_EQ(VScroll1()->Value(), 6380);
}

TEST_F(WheelTest, BackwardNotchesStopAtTheTop) {
  Notches(-2);
  EXPECT_EQ(VScroll1()->Value(), -600);
  Notches(-1);  // -900 is past the minimum
  EXPECT_EQ(VScroll1()->Value(), -760);
  Notches(-1);
  EXPECT_EQ(VScroll1()->Value(), -760);
  EXPECT_EQ(State().Twips(Picture1()).top, 760);
}

TEST_F(WheelTest, WheelPositionIsNotReadBackFromTheBar) {
  Notches(2);                               // position 600
  VScroll1()->SetValue(VScroll1()->Max());  // thumb dragged to the bottom
  Notches(-1);
  EXPECT_EQ(VScroll1()->Value(), 300);
}

TEST_F(WheelTest, PartialNotchesAddUp) {
  Wheel(Picture1(), 60);
  EXPECT_EQ(VScroll1()->Value(), -760);  // half a notch does nothing yet
  Wheel(Picture1(), 60);
  EXPECT_EQ(VScroll1()->Value(), 300);
  Wheel(Picture1(), 240);  // two notches in one event
  EXPECT_EQ(VScroll1()->Value(), 900);
}

TEST_F(WheelTest, WheelOverTheCommentsBoxOrLogoScrollsTheSheetOnce) {
  Wheel(Label1(), 120);
  EXPECT_EQ(VScroll1()->Value(), 300);
  Wheel(Part<QLabel>("Image1"), 120);
  EXPECT_EQ(VScroll1()->Value(), 600);
}

TEST_F(WheelTest, WheelOverEitherScrollBarIsASheetNotch) {
  // Both bars showing: a work area narrower than the sheet.
  p.desktop.area = {0, 0, 500, 550, 20, 20};
  w->RefreshCommand();
  Trigger("hun");
  ASSERT_FALSE(HScroll1()->isHidden());
  ASSERT_FALSE(VScroll1()->isHidden());
  const int hValue = HScroll1()->Value();
  const int step = VScroll1()->SmallChange();
  struct Case {
    QWidget* over;
    int delta, value;
  } cases[] = {
      {VScroll1(), 120, step},      {VScroll1(), 120, 2 * step}, {HScroll1(), 120, 3 * step},
      {HScroll1(), -120, 2 * step}, {VScroll1(), -120, step},    {Picture1(), 120, 2 * step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over->objectName().toStdString() + (c.delta > 0 ? " forward" : " backward"));
    Wheel(c.over, c.delta);
    EXPECT_EQ(State().SheetWheel().Position(), c.value);
    EXPECT_EQ(VScroll1()->Value(), c.value);
    EXPECT_EQ(State().Twips(Picture1()).top, -c.value);
    EXPECT_EQ(HScroll1()->Value(), hValue);  // the horizontal bar is not the wheel's
  }
}

TEST_F(WheelTest, NoWheelAfterShutdown) {
  w->close();
  Notches(1);
  EXPECT_EQ(State().SheetWheel().Position(), 0);
}

TEST(SheetWheelPosition, StepsAndLimits) {
  struct Case {
    int position;
    bool forward;
    int step, min, max;
    int expected;
  };
  const Case cases[] = {
      {0, true, 300, -760, 6380, 300},         {6200, true, 300, -760, 6380, 6380},
      {6080, true, 300, -760, 6380, 6380},     {0, false, 300, -760, 6380, -300},
      {-500, false, 300, -760, 6380, -760},    {-460, false, 300, -760, 6380, -760},
      {32700, true, 1092, -760, 32767, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(app::NextSheetWheelPosition(c.position, c.forward, c.step, c.min, c.max), c.expected);
  }
}

}  // namespace
}  // namespace vantrel::testing
