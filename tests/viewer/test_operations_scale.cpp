// Scaling from the menu, the popup menu and the scale panel: the warning box
// before every scaling, the check marks, the captions, the list window and sheet.
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "OperationsFixture.h"
#include "ValuesListParts.h"
#include "core/ops/Statistics.h"

namespace vantrel::testing {
namespace {

const char* const kWarning = "Changing the scale of some patterns may not reflect a true power ratio.";

// Horizontal: 0.5 on a quarter of the circle, 0 elsewhere (maximum 0.5, RMS 0.25).
// Vertical: 1 everywhere, which neither mode changes.
FigBuilder QuarterPattern() {
  FigBuilder fig;
  fig.horizontal = [](int a) { return a < 90 ? 0.5 : 0.0; };
  fig.vertical = [](int) { return 1.0; };
  return fig;
}

using ScaleTest = OperationsTest;

TEST_F(ScaleTest, EveryEntryWarnsThenScales) {
  struct Case {
    const char* entry;  // a menu entry, or a button of the scale panel
    bool onPanel;
    bool rms;  // else maximum
  };
  const Case cases[] = {
      {"rms", false, true},   {"PRMS", false, true},   {"Option2", true, true},
      {"maxi", false, false}, {"PMaxi", false, false}, {"Option1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    LoadFig(QuarterPattern());
    p.dialogs.messages.clear();
    double valueWhenWarned = -1;
    p.dialogs.onMessageBox = [&](const MessageRequest&) {
      valueWhenWarned = State().Document().HorizontalField[0];
    };
    if (c.onPanel) {
      Part<QToolButton>("Command8")->click();
      Part<QPushButton>(c.entry)->click();
    } else {
      Trigger(c.entry);
    }
    p.dialogs.onMessageBox = nullptr;

    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    const MessageRequest& m = p.dialogs.messages[0];
    EXPECT_EQ(m.text, kWarning);
    EXPECT_EQ(m.caption, "Scale Pattern");
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_EQ(m.icon, MessageIcon::None);
    EXPECT_EQ(valueWhenWarned, 0.5);  // the box comes before any value changes

    const PatternStatistics h = ComputeStatistics(State().Document().HorizontalField);
    const PatternStatistics v = ComputeStatistics(State().Document().VerticalField);
    EXPECT_NEAR(h.maximum, c.rms ? 2.0 : 1.0, 1e-12);
    EXPECT_NEAR(h.rms, c.rms ? 1.0 : 0.5, 1e-12);
    EXPECT_EQ(v.maximum, 1.0);
    EXPECT_EQ(v.rms, 1.0);
    EXPECT_EQ(Action("rms")->isChecked(), c.rms);
    EXPECT_EQ(Action("maxi")->isChecked(), !c.rms);
    EXPECT_TRUE(Picture3()->isHidden());
    EXPECT_EQ(State().View().PlotScale, c.rms ? 0.5 : 1.0);
  }
}

TEST_F(ScaleTest, PanelCancelClosesWithoutWarning) {
  LoadFig(QuarterPattern());
  Part<QToolButton>("Command8")->click();
  ASSERT_FALSE(Picture3()->isHidden());
  Part<QPushButton>("Option3")->click();
  EXPECT_TRUE(Picture3()->isHidden());
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_EQ(State().Document().HorizontalField[0], 0.5);
  EXPECT_FALSE(Action("rms")->isChecked());
  EXPECT_FALSE(Action("maxi")->isChecked());
}

TEST_F(ScaleTest, WarnedAlsoWhenNothingChangesAndBeforeAnyLoad) {
  // Before a load both maxima are 0: nothing is divided and nothing breaks.
  Action("PRMS")->trigger();
  Action("PMaxi")->trigger();
  Part<QToolButton>("Command8")->click();
  Part<QPushButton>("Option2")->click();
  EXPECT_EQ(p.dialogs.messages.size(), 3u);
  EXPECT_EQ(State().Document().HorizontalField[0], 0.0);
  EXPECT_EQ(State().List().List2.size(), 360u);
  EXPECT_EQ(w->windowTitle(), "#");

  // A constant pattern of 1 stays as it is in both modes, warned each time.
  FigBuilder flat;
  flat.horizontal = [](int) { return 1.0; };
  flat.vertical = [](int) { return 1.0; };
  LoadFig(flat);
  p.dialogs.messages.clear();
  Action("rms")->trigger();
  Action("rms")->trigger();
  Action("maxi")->trigger();
  EXPECT_EQ(p.dialogs.messages.size(), 3u);
  for (int a = 0; a < 360; ++a) ASSERT_EQ(State().Document().HorizontalField[a], 1.0) << a;
  // Triggering a checked entry again leaves it checked.
  Action("maxi")->trigger();
  EXPECT_TRUE(Action("maxi")->isChecked());
  EXPECT_FALSE(Action("rms")->isChecked());
}

TEST_F(ScaleTest, PatVerticalIsLeftAlone) {
  LoadThroughDialog(Example("omni-KTLN.pat"));
  const double before = State().Document().HorizontalField[17];
  const double rmsBefore = ComputeStatistics(State().Document().HorizontalField).rms;
  Action("rms")->trigger();
  for (int a = 0; a < 360; ++a) ASSERT_EQ(State().Document().VerticalField[a], 1e-9) << a;
  EXPECT_NEAR(ComputeStatistics(State().Document().HorizontalField).rms, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(State().Document().HorizontalField[17], before / rmsBefore);
}

TEST_F(ScaleTest, CaptionsListWindowAndSheetFollow) {
  LoadFig(QuarterPattern());
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  lw.SetScrollValue(100);
  w->setWindowTitle(QStringLiteral("changed"));
  Action("PRMS")->trigger();

  EXPECT_EQ(w->windowTitle(), "CALL#77");
  EXPECT_EQ(lw.windowTitle(), "CALL#77");
  // Rows 0..9 come from the document again, in three decimals, all centred.
  EXPECT_EQ(ListCell(lw, "h", 0)->text(), "2.000");
  EXPECT_EQ(ListCell(lw, "dbh", 0)->text(), "6.021");
  EXPECT_EQ(ListCell(lw, "v", 0)->text(), "1.000");
  EXPECT_EQ(ListCell(lw, "e", 0)->text(), "0.000");
  for (const char* column : {"h", "dbh", "v", "e"})
    EXPECT_TRUE(ListCell(lw, column, 3)->alignment() & Qt::AlignHCenter) << column;
  // The values lists hold the scaled values for the next rebuild.
  ASSERT_EQ(State().List().List2.size(), 360u);
  EXPECT_EQ(State().List().List2[0], 2.0);
  // The sheet was drawn again.
  EXPECT_FALSE(Picture1()->IsCleared());
}

TEST_F(ScaleTest, DbColumnsAreRightAlignedUntilScaled) {
  LoadFig(QuarterPattern());
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  EXPECT_TRUE(ListCell(lw, "dbh", 0)->alignment() & Qt::AlignRight);
  EXPECT_TRUE(ListCell(lw, "h", 0)->alignment() & Qt::AlignHCenter);
  Action("maxi")->trigger();
  EXPECT_TRUE(ListCell(lw, "dbh", 0)->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(ListCell(lw, "e", 0)->alignment() & Qt::AlignHCenter);
}

}  // namespace
}  // namespace vantrel::testing
