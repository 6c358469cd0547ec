// The power cursor and the sheet's mouse: the ERP box, the check mark, the
// readout next to the pointer, dragging, the pull back on release, the popup.
#include <QLabel>
#include <cmath>
#include <functional>

#include "OperationsFixture.h"
#include "core/sheet/PowerCursor.h"

namespace vantrel::testing {
namespace {

// At zoom 0.6 the plot centre lies at (3480, 3780) twips on the sheet and the
// ring of field 1 (at plot scale 1) 3000 twips out.
constexpr double kCx = 5800 * 0.6, kCy = 6300 * 0.6, kRing = 3000;

class CursorTest : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    LoadFig(FigBuilder{});  // maxima below 1: plot scale 1
    ASSERT_EQ(State().View().ZoomFactor, 0.6);
    ASSERT_EQ(State().View().PlotScale, 1.0);
  }
  void SwitchOn(const char* erp) {
    p.dialogs.inputAnswers.push_back(QString::fromLatin1(erp));
    Part<QToolButton>("Command3")->click();
  }
  std::string Readout() const { return Label3()->text().toStdString(); }
};

TEST_F(CursorTest, ErpBoxCheckMarkAndPointer) {
  EXPECT_FALSE(Action("pocs")->isChecked());
  SwitchOn("10");
  ASSERT_EQ(p.dialogs.inputRequests.size(), 1u);
  EXPECT_EQ(p.dialogs.inputRequests[0].prompt, "Enter licensed ERP in kW");
  EXPECT_EQ(p.dialogs.inputRequests[0].title, "ERP kW Scale");
  EXPECT_EQ(p.dialogs.inputRequests[0].proposed, "");
  EXPECT_TRUE(Action("pocs")->isChecked());
  EXPECT_TRUE(State().PowerCursorOn());
  EXPECT_EQ(Picture1()->cursor().shape(), Qt::CrossCursor);
  EXPECT_FALSE(Label3()->isHidden());

  // Off again from the popup entry, without asking; the mark flips once.
  Trigger("pocs");
  EXPECT_EQ(p.dialogs.inputRequests.size(), 1u);
  EXPECT_FALSE(Action("pocs")->isChecked());
  EXPECT_FALSE(State().PowerCursorOn());
  EXPECT_TRUE(Label3()->isHidden());

  // On again: the last value is proposed, as number text.
  p.dialogs.inputAnswers.push_back(QStringLiteral("12.5"));
  Trigger("pocs");
  EXPECT_EQ(p.dialogs.inputRequests.back().proposed, "10");
  EXPECT_TRUE(Action("pocs")->isChecked());
  EXPECT_EQ(*State().View().LicensedErpKw, 12.5);
  Part<QToolButton>("Command3")->click();
  SwitchOn("");
  EXPECT_EQ(p.dialogs.inputRequests.back().proposed, "12.5");
}

TEST_F(CursorTest, CancelledErpLeavesTheCursorOffWithTheMarkSet) {
  SwitchOn("");  // cancelled
  EXPECT_TRUE(Action("pocs")->isChecked());
  EXPECT_FALSE(State().PowerCursorOn());
  EXPECT_TRUE(Label3()->isHidden());
  EXPECT_EQ(*State().View().LicensedErpKw, 0);
  Move(kCx + kRing, kCy);
  EXPECT_TRUE(Label3()->isHidden());
  // The next use asks again (the cursor is off) and the mark flips back.
  SwitchOn("abc");
  EXPECT_EQ(p.dialogs.inputRequests.size(), 2u);
  EXPECT_EQ(p.dialogs.inputRequests.back().proposed, "0");
  EXPECT_FALSE(Action("pocs")->isChecked());
}

TEST_F(CursorTest, ReadoutAtTheCompassPointsOnTheUnitRing) {
  SwitchOn("10");
  struct Case {
    const char* where;
    double x, y;
    const char* readout;
  };
  const double d = kRing / std::sqrt(2.0);
  const Case cases[] = {
      {"north", kCx, kCy - kRing, " 0° 10.00 kW"},
      {"east", kCx + kRing, kCy, " 90° 10.00 kW"},
      {"just below east", kCx + kRing, kCy + 1, " 90° 10.00 kW"},
      {"south", kCx, kCy + kRing, " 180° 10.00 kW"},
      {"west", kCx - kRing, kCy, " 270° 10.00 kW"},
      {"north-east", kCx + d, kCy - d, " 45° 10.00 kW"},
      {"just left of north", kCx - 1, kCy - kRing, " 0° 10.00 kW"},
      {"half way out", kCx, kCy + kRing / 2, " 180° 2.50 kW"},
      {"centre", kCx, kCy, " 0° 0.00 kW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Move(c.x, c.y);
    EXPECT_EQ(Readout(), c.readout);
    EXPECT_FALSE(Label3()->isHidden());
    // Next to the pointer (to its left where the right would pass the window's
    // edge), sized to its caption.
    const app::TwipsRect r = State().Twips(Label3());
    EXPECT_TRUE(r.left == c.x + 10 || r.left == c.x - 10 - r.width) << r.left;
    EXPECT_DOUBLE_EQ(r.top, c.y + 10);
    EXPECT_EQ(Label3()->size(), Label3()->sizeHint());
  }
  EXPECT_EQ(Label3()->palette().color(QPalette::WindowText), QColor(192, 0, 192));
  EXPECT_EQ(Label3()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(CursorTest, OuterRingAtHalfPlotScaleReadsFourTimesTheErp) {
  Action("rms")->trigger();  // a directional pattern scaled to RMS exceeds 1
  ASSERT_EQ(State().View().PlotScale, 0.5);
  SwitchOn("10");
  Move(kCx + kRing, kCy);
  EXPECT_EQ(Readout(), " 90° 40.00 kW");
}

TEST_F(CursorTest, ReadoutHidesNearTheTopAndLeftEdges) {
  SwitchOn("10");
  struct Case {
    double x, y;
    bool visible;
  };
  const Case cases[] = {{1000, 60, true}, {1000, 59, false}, {40, 1000, true}, {39, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Move(c.x, c.y);
    EXPECT_EQ(!Label3()->isHidden(), c.visible);
  }
  // With the cursor off the label never shows.
  Part<QToolButton>("Command3")->click();
  Move(1000, 1000);
  EXPECT_TRUE(Label3()->isHidden());
}

TEST_F(CursorTest, ReadoutStaysInsideTheWindowAtTheRightEdge) {
  // A large ERP makes a long caption; the window shows the sheet up to the bar.
  SwitchOn("9960");
  QWidget* client = w->centralWidget();
  const int edge = VScroll1()->isVisible() ? VScroll1()->x() : client->width();
  const double tpp = State().Twips(Picture1()).width / Picture1()->width();
  for (double fromEdge : {30.0, 300.0, 1200.0}) {
    SCOPED_TRACE(fromEdge);
    const double x = edge * tpp - State().Twips(Picture1()).left - fromEdge;
    Move(x, 3000);
    ASSERT_FALSE(Label3()->isHidden());
    const QRect shown(Label3()->mapTo(client, QPoint(0, 0)), Label3()->size());
    EXPECT_LE(shown.right(), edge) << Readout();
    EXPECT_GE(shown.left(), 0);
  }
}

TEST_F(CursorTest, NegativeErpKeepsTheCrosshairAndTheLastCaption) {
  SwitchOn("10");
  Move(kCx + kRing, kCy);
  Part<QToolButton>("Command3")->click();  // off
  SwitchOn("-5");
  EXPECT_TRUE(State().PowerCursorOn());
  Move(kCx, kCy + kRing / 2);
  EXPECT_EQ(Readout(), " 90° 10.00 kW");
  EXPECT_FALSE(Label3()->isHidden());
}

TEST_F(CursorTest, ReadoutJumpsOutFromUnderThePointer) {
  SwitchOn("10");
  Move(3000, 3000);
  ASSERT_DOUBLE_EQ(State().Twips(Label3()).left, 3010);
  Mouse(Label3(), QEvent::MouseMove, {100, 60}, Qt::NoButton, Qt::NoButton);
  EXPECT_DOUBLE_EQ(State().Twips(Label3()).left, 3010 + 100 + 10);
  EXPECT_DOUBLE_EQ(State().Twips(Label3()).top, 3010 + 60 + 10);
}

TEST_F(CursorTest, JumpingReadoutReadsWhereThePointerIs) {
  // The pointer, moving slowly down and to the right, lands on the readout; the
  // label jumps on and its caption is the reading of the pointer's place on the sheet.
  SwitchOn("10");
  Move(3000, 3000);
  const std::string before = Readout();
  Mouse(Label3(), QEvent::MouseMove, {100, 60}, Qt::NoButton, Qt::NoButton);
  const std::string jumped = Readout();
  EXPECT_NE(jumped, before);
  EXPECT_DOUBLE_EQ(State().Twips(Label3()).left, 3010 + 100 + 10);
  EXPECT_DOUBLE_EQ(State().Twips(Label3()).top, 3010 + 60 + 10);
  EXPECT_EQ(Label3()->size(), Label3()->sizeHint());
  // A move over the sheet to that same place reads the same.
  Move(3010 + 100, 3010 + 60);
  EXPECT_EQ(Readout(), jumped);
  EXPECT_EQ(jumped, *PowerCursorReadout(3110, 3070, 0.6, 1, 10));
}

TEST_F(CursorTest, RedrawHidesTheReadoutUntilTheNextMove) {
  SwitchOn("10");
  struct Case {
    const char* what;
    std::function<void()> redraw;
  } cases[] = {
      {"zoom in", [this] { Trigger("zmi"); }},
      {"zoom menu", [this] { Trigger("hun"); }},
      {"scale", [this] { Action("rms")->trigger(); }},
      {"rotate",
       [this] {
         p.dialogs.inputAnswers.push_back(QStringLiteral("90"));
         Part<QToolButton>("Command5")->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Move(kCx + 2000, kCy);
    ASSERT_FALSE(Label3()->isHidden());
    c.redraw();
    EXPECT_TRUE(Label3()->isHidden());
    // The next move shows it again with the reading of the new drawing.
    const double z = State().View().ZoomFactor;
    Move(5800 * z + 3000, 6300 * z);
    EXPECT_FALSE(Label3()->isHidden());
    EXPECT_EQ(Readout(), *PowerCursorReadout(5800 * z + 3000, 6300 * z, z, State().View().PlotScale, 10));
  }
}

TEST_F(CursorTest, FirstMoveAfterALoadPutsTheSheetHome) {
  EXPECT_EQ(State().Window().Text22, "Text2");
  EXPECT_EQ(Sheet().top, 360);  // where the redraw left it
  Move(500, 500);
  EXPECT_EQ(Sheet().top, 350);
  EXPECT_EQ(Sheet().left, 0);
  EXPECT_EQ(State().Window().Text22, "350");
  // Every move after that only records the sheet's top.
  State().ArrangeTwips(Picture1(), {0, 200, Sheet().width, Sheet().height});
  Move(500, 500);
  EXPECT_EQ(Sheet().top, 200);
  EXPECT_EQ(State().Window().Text22, "200");
}

TEST_F(CursorTest, RightButtonOpensThePopupAndKeepsTheAnchor) {
  Press(1000, 2000);
  EXPECT_EQ(State().DragAnchorX(), 1000);
  EXPECT_EQ(State().DragAnchorY(), 2000);
  Release(1000, 2000);
  Press(3000, 4000, Qt::RightButton);
  EXPECT_TRUE(Part<QMenu>("mnuPopup")->isVisible());
  Part<QMenu>("mnuPopup")->hide();
  EXPECT_EQ(State().DragAnchorX(), 1000);
  EXPECT_EQ(State().DragAnchorY(), 2000);
  // Presses at 32000 twips or more are not taken as anchors.
  Press(32000, 40000);
  EXPECT_EQ(State().DragAnchorX(), 1000);
  EXPECT_EQ(State().DragAnchorY(), 2000);
  Press(31999, 100.5);
  EXPECT_EQ(State().DragAnchorX(), 31999);
  EXPECT_EQ(State().DragAnchorY(), 100);  // a whole twip, halves to even
}

TEST_F(CursorTest, DraggingMovesTheSheetAndReleasePullsItBack) {
  Trigger("hun");  // zoom 1: taller than the work area, the vertical bar shows
  ASSERT_FALSE(VScroll1()->isHidden());
  ASSERT_TRUE(HScroll1()->isHidden());
  const int vMax = VScroll1()->Max();
  Move(1000, 1000);  // home
  ASSERT_EQ(Sheet().top, 350);

  // Up by 400 twips: the bar follows on release.
  Press(1000, 1000);
  Move(1000, 600, Qt::LeftButton);
  EXPECT_EQ(Sheet().top, -50);
  EXPECT_EQ(Sheet().left, 0);  // no horizontal bar: no horizontal drag
  Release(1000, 600);
  EXPECT_EQ(Sheet().top, -50);
  EXPECT_EQ(VScroll1()->Value(), 50);

  // Down past the home position: further moves stop, release pulls it to 350.
  Press(1000, 1000);
  Move(1000, 1500, Qt::LeftButton);
  EXPECT_EQ(Sheet().top, 450);
  Move(1000, 1600, Qt::LeftButton);
  EXPECT_EQ(Sheet().top, 450);
  Release(1000, 1600);
  EXPECT_EQ(Sheet().top, 350);
  EXPECT_EQ(VScroll1()->Value(), -350);

  // Far up past the end: 30 twips back from it.
  Press(1000, 20000);
  Move(1000, 0, Qt::LeftButton);
  EXPECT_EQ(Sheet().top, 350 - 20000);
  Release(1000, 0);
  EXPECT_EQ(Sheet().top, 30 - vMax);
  EXPECT_EQ(VScroll1()->Value(), vMax - 30);

  // Moves with another button, or with two, do not drag.
  const double top = Sheet().top;
  Press(1000, 1000);
  Move(1000, 500, Qt::LeftButton | Qt::RightButton);
  Move(1000, 500, Qt::RightButton);
  EXPECT_EQ(Sheet().top, top);
}

TEST_F(CursorTest, HorizontalDragWithinTheBar) {
  p.desktop.area = {0, 0, 500, 550, 20, 20};  // 10000 twips wide
  w->RefreshCommand();
  Trigger("hun");
  ASSERT_FALSE(HScroll1()->isHidden());
  const int hMax = HScroll1()->Max();
  ASSERT_EQ(hMax, 2600);
  Move(2000, 2000);  // home

  Press(2000, 2000);
  Move(1000, 2000, Qt::LeftButton);
  EXPECT_EQ(Sheet().left, -1000);
  Release(1000, 2000);
  EXPECT_EQ(HScroll1()->Value(), 1000);

  // Right past the start: back to 0.
  Press(2000, 2000);
  Move(4500, 2000, Qt::LeftButton);
  EXPECT_EQ(Sheet().left, 1500);
  Release(4500, 2000);
  EXPECT_EQ(Sheet().left, 0);
  EXPECT_EQ(HScroll1()->Value(), 0);

  // Left past the end: 30 twips back from it.
  Press(2000, 2000);
  Move(-5000, 2000, Qt::LeftButton);
  Release(-5000, 2000);
  EXPECT_EQ(Sheet().left, 30 - hMax);
  EXPECT_EQ(HScroll1()->Value(), hMax - 30);
}

TEST_F(CursorTest, DraggingIsInertWhileTheWholeSheetFits) {
  p.desktop.area = {0, 0, 300, 1000, 20, 20};  // narrow and tall
  w->RefreshCommand();
  ASSERT_TRUE(VScroll1()->isHidden());
  ASSERT_FALSE(HScroll1()->isHidden());
  Move(1000, 1000);
  Press(1000, 1000);
  Move(500, 500, Qt::LeftButton);
  EXPECT_EQ(Sheet().top, 350);
  EXPECT_EQ(Sheet().left, 0);
}

TEST_F(CursorTest, ZoomOutThenClickLeavesTheSheetAtHome) {
  // From 100 % the Zoom menu shrinks the sheet below the window: the redraw hides the
  // vertical bar and leaves its Max below its Min. A click must not move the sheet.
  p.desktop.area = {0, 0, 960, 700, 20, 20};  // 14000 twips high
  w->RefreshCommand();
  for (const char* zoom : {"fif", "svf"}) {
    SCOPED_TRACE(zoom);
    Trigger("hun");
    ASSERT_FALSE(VScroll1()->isHidden());
    Trigger(zoom);
    ASSERT_TRUE(VScroll1()->isHidden());
    ASSERT_LT(VScroll1()->Max(), VScroll1()->Min());
    Move(1000, 1000);
    Press(1000, 1000);
    Release(1000, 1000);
    EXPECT_EQ(Sheet().top, 350);
    EXPECT_EQ(Sheet().left, 0);
    Release(2000, 3000, Qt::RightButton);
    EXPECT_EQ(Sheet().top, 350);
  }
}

TEST_F(CursorTest, SheetMovesHideTheScalePanel) {
  Part<QToolButton>("Command8")->click();
  Move(1000, 1000);
  EXPECT_TRUE(Picture3()->isHidden());
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

using CursorBeforeLoadTest = OperationsTest;

TEST_F(CursorBeforeLoadTest, WorksBeforeAnyPatternIsLoaded) {
  p.dialogs.inputAnswers = {QStringLiteral("10")};
  Trigger("pocs");
  EXPECT_TRUE(State().PowerCursorOn());
  // Nothing drawn yet: moves, presses and releases change no state they should not.
  Move(1000, 1000);
  Press(1000, 1000);
  Move(1000, 500, Qt::LeftButton);
  Release(1000, 500);
  EXPECT_TRUE(w->isVisible());
  // Once an empty sheet is drawn the readout uses its plot scale of 1.
  Trigger("zmi");
  Move(5800 * State().View().ZoomFactor + 5000 * State().View().ZoomFactor, 6300 * State().View().ZoomFactor);
  EXPECT_EQ(Label3()->text(), " 90° 10.00 kW");
  Part<QToolButton>("Command3")->click();
  EXPECT_FALSE(State().PowerCursorOn());
}

}  // namespace
}  // namespace vantrel::testing
