// RedrawSheet's window fitting and scroll bars, the zoom commands and Refresh.
#include "ViewerFixture.h"

namespace vantrel::testing {
namespace {

class ZoomTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    Start(Example("KVXR-directional.fig"));
  }
  bool VisibleBar(const app::ScrollBar16* bar) const { return !bar->isHidden(); }
};

TEST_F(ZoomTest, ZoomInFrom200PercentClimbsToTheLimit) {
  Trigger("thP");
  EXPECT_DOUBLE_EQ(State().View().ZoomFactor, 2);
  const double expected[] = {2 / 0.95, 2 / 0.95 / 0.95, 2 / 0.95 / 0.95 / 0.95};
  for (double e : expected) {
    Part<QToolButton>("Command2")->click();
    EXPECT_DOUBLE_EQ(State().View().ZoomFactor, e);
  }
  EXPECT_NEAR(State().View().ZoomFactor, 2.333, 0.001);
  Part<QToolButton>("Command2")->click();
  EXPECT_EQ(State().View().ZoomFactor, 2.4);
  Trigger("zmi");
  EXPECT_EQ(State().View().ZoomFactor, 2.4);
}

TEST_F(ZoomTest, ZoomOutStopsAtTheLowerLimit) {
  State().ArrangeView().ZoomFactor = 0.4;
  Part<QToolButton>("Command1")->click();
  EXPECT_EQ(State().View().ZoomFactor, 0.4);
  Trigger("zmo");
  EXPECT_EQ(State().View().ZoomFactor, 0.4);
}

TEST_F(ZoomTest, ZoomInThenOutReturnsToTheStart) {
  Trigger("hun");
  Trigger("zmi");
  Trigger("zmo");
  EXPECT_NEAR(State().View().ZoomFactor, 1, 1e-12);
}

TEST_F(ZoomTest, ZoomMenuItemsSetTheirZoom) {
  const std::pair<const char*, double> cases[] = {{"fif", 0.5},  {"svf", 0.75},   {"hun", 1}, {"hunt", 1.25},
                                                  {"hunf", 1.5}, {"hunsf", 1.75}, {"thP", 2}};
  for (const auto& [name, zoom] : cases) {
    SCOPED_TRACE(name);
    Trigger(name);
    EXPECT_EQ(State().View().ZoomFactor, zoom);
    EXPECT_DOUBLE_EQ(State().Twips(Picture1()).width, 12600 * zoom);
    EXPECT_DOUBLE_EQ(State().Twips(Picture1()).height, 17200 * zoom);
  }
}

TEST_F(ZoomTest, ZoomOneOnAnElevenThousandTwipWorkArea) {
  Trigger("hun");
  EXPECT_EQ(State().Form().height, 11000);
  EXPECT_EQ(State().Form().width, 12600);
  EXPECT_TRUE(VisibleBar(VScroll1()));
  EXPECT_EQ(VScroll1()->Max(), 6380);
  EXPECT_EQ(VScroll1()->Min(), -760);
  EXPECT_EQ(VScroll1()->Value(), -760);
  EXPECT_FALSE(VisibleBar(HScroll1()));
  EXPECT_EQ(State().Twips(Picture1()).left, 0);
  EXPECT_EQ(State().Twips(Picture1()).top, 360);
  EXPECT_EQ(State().Twips(VScroll1()).top, 400);
  EXPECT_EQ(State().Twips(VScroll1()).left, State().ClientWidth() - 255);
  EXPECT_EQ(State().Twips(VScroll1()).height, State().ClientHeight() - 400);
  // The widget follows the twips at the screen's twips per pixel.
  EXPECT_EQ(w->frameGeometry().height(), 11000 / 20);
}

TEST_F(ZoomTest, DefaultZoomAfterACollapseAndFromATallWindow) {
  // The start-up load: collapsed, then fitted at 0.6.
  EXPECT_EQ(State().Form().height, 10320);
  EXPECT_FALSE(VisibleBar(VScroll1()));
  EXPECT_EQ(VScroll1()->Max(), 180);
  // From a window 11000 high the range goes below 20 and the window shrinks again.
  Trigger("hun");
  ASSERT_EQ(State().Form().height, 11000);
  State().ArrangeView().ZoomFactor = 0.6;
  Trigger("Vie");
  EXPECT_EQ(VScroll1()->Max(), -500);
  EXPECT_EQ(State().Form().height, 10320);
  EXPECT_FALSE(VisibleBar(VScroll1()));
}

TEST_F(ZoomTest, VerticalStepsLagOneRedrawBehind) {
  // A fresh bar (0..32767) gives the steps of the first fitting redraw.
  ViewerTest::TearDown();
  ViewerTest::SetUp();
  p.settings.values["Startup/Size"] = "1";
  Start(Example("KVXR-directional.fig"));
  EXPECT_EQ(VScroll1()->LargeChange(), 3277);
  EXPECT_EQ(VScroll1()->SmallChange(), 1092);
  // The next redraw takes them from -760..6380.
  Trigger("Vie");
  EXPECT_EQ(VScroll1()->LargeChange(), 562);
  EXPECT_EQ(VScroll1()->SmallChange(), 187);
}

TEST_F(ZoomTest, NarrowWorkAreaShowsTheHorizontalBar) {
  p.desktop.area = {10, 0, 510, 550, 20, 20};  // 10000 twips wide from 200
  Trigger("Pref");
  Trigger("hun");
  EXPECT_EQ(State().Form().width, 10000);
  EXPECT_EQ(State().Form().left, 200);
  EXPECT_TRUE(VisibleBar(HScroll1()));
  const app::TwipsRect h = State().Twips(HScroll1());
  EXPECT_EQ(h.left, 30);
  EXPECT_EQ(h.width, State().ClientWidth() - 255);
  EXPECT_EQ(h.top, State().ClientHeight() - 255);
  EXPECT_EQ(HScroll1()->Max(), 2600);
  EXPECT_EQ(HScroll1()->Min(), 0);
  EXPECT_EQ(HScroll1()->LargeChange(), 260);
  EXPECT_EQ(HScroll1()->SmallChange(), 87);

  // The bar keeps its value through a redraw and moves the sheet.
  HScroll1()->SetValue(1000);
  EXPECT_EQ(State().Twips(Picture1()).left, -1000);
  Trigger("Vie");
  EXPECT_EQ(HScroll1()->Value(), 1000);
  EXPECT_EQ(State().Twips(Picture1()).left, -1000);
  // Wide enough again: hidden and the sheet back at the left.
  Trigger("fif");
  EXPECT_FALSE(VisibleBar(HScroll1()));
  EXPECT_EQ(State().Twips(Picture1()).left, 0);
}

TEST_F(ZoomTest, ScrollBarsMoveTheSheet) {
  Trigger("hun");
  VScroll1()->SetValue(2000);
  EXPECT_EQ(State().Twips(Picture1()).top, -2000);
  EXPECT_EQ(Picture1()->y(), -2000 / 20);
  // A click on the bar's arrow steps by SmallChange from the sheet's top position.
  VScroll1()->SetValue(-760);
  EXPECT_EQ(State().Twips(Picture1()).top, 760);
  VScroll1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(State().Twips(Picture1()).top, 760 - VScroll1()->SmallChange());
}

TEST_F(ZoomTest, ZoomOutButtonScrollsToTheTopFirst) {
  Trigger("hun");
  VScroll1()->SetValue(3000);
  Part<QToolButton>("Command1")->click();
  EXPECT_DOUBLE_EQ(State().View().ZoomFactor, 0.95);
  EXPECT_EQ(VScroll1()->Value(), -760);
  EXPECT_EQ(State().Twips(Picture1()).top, 360);
}

// Values the 16-bit bars cannot hold are clamped: Max to 32767, steps to at least 1.
TEST_F(ZoomTest, ScrollValuesStayWithinSixteenBits) {
  p.desktop.area = {0, 0, 12588, 8000, 1, 1};
  Trigger("Pref");
  State().ArrangeView().ZoomFactor = 2.4;
  Trigger("Vie");
  EXPECT_EQ(State().Form().height, 8000);
  EXPECT_EQ(VScroll1()->Max(), 32767);  // 41280 - 8000 + 180 = 33460
  EXPECT_EQ(VScroll1()->Value(), -760);

  Trigger("hun");  // horizontal Max 12600 - 12588 = 12: steps 1.2 and 0.4
  EXPECT_EQ(HScroll1()->Max(), 12);
  EXPECT_EQ(HScroll1()->LargeChange(), 1);
  EXPECT_EQ(HScroll1()->SmallChange(), 1);
  // The vertical steps from -760 + 32767 (the previous range).
  EXPECT_EQ(VScroll1()->LargeChange(), 3201);
  EXPECT_EQ(VScroll1()->SmallChange(), 1067);
}

TEST_F(ZoomTest, AnEmptyWorkAreaShrinksTheWindow) {
  State().ArrangeWindow().workArea.height = 0;
  State().ArrangeWindow().workArea.width = 0;
  Trigger("Vie");
  EXPECT_EQ(State().Form().height, 0);
  EXPECT_EQ(State().Form().width, 0);
  EXPECT_TRUE(VisibleBar(VScroll1()));
  EXPECT_TRUE(VisibleBar(HScroll1()));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(ZoomTest, RefreshRefitsToAMovedWorkArea) {
  p.desktop.area = {50, 30, 850, 530, 20, 20};
  Trigger("Pref");
  EXPECT_EQ(State().Window().workArea.left, 1000);
  EXPECT_EQ(State().Window().workArea.top, 600);
  EXPECT_EQ(State().Window().workArea.width, 16000);
  EXPECT_EQ(State().Window().workArea.height, 10000);
  EXPECT_EQ(State().Form().left, 1000);
  EXPECT_EQ(State().Form().top, 600);
  EXPECT_EQ(State().Form().height, 10000);
  EXPECT_EQ(w->pos(), QPoint(50, 30));
  Part<QToolButton>("Command9")->click();
  EXPECT_EQ(State().Form().height, 10000);
}

}  // namespace
}  // namespace vantrel::testing
