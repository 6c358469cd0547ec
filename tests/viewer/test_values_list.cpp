#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

#include "FigBuilder.h"
#include "ValuesListParts.h"
#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "list/ValuesListWindow.h"

using vantrel::PatternDocument;
using vantrel::list::ValuesListWindow;
using vantrel::testing::ListBar;
using vantrel::testing::ListCell;
using vantrel::testing::ListCells;
using vantrel::testing::WheelNotch;

namespace {

PatternDocument LoadedFig(ValuesListWindow& w) {
  PatternDocument doc;
  vantrel::testing::FigBuilder fig;
  fig.horizontal = [](int a) { return a == 1 ? 0.5 : 0.75; };
  vantrel::LoadOutcome out = vantrel::LoadPatternBytes(doc, "a.fig", fig.Bytes());
  vantrel::ShowLoadedPattern(w.State(), doc, out.kind);
  return doc;
}

}  // namespace

TEST(ValuesListWindow, LayoutAndListCommand) {
  ValuesListWindow w;
  EXPECT_EQ(w.objectName(), "scroller");
  EXPECT_EQ(w.windowTitle(), " Pattern Values");
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);  // not in the task bar
  EXPECT_EQ(w.findChild<QLabel*>("Label2")->text(), "  H Pat");
  EXPECT_EQ(w.findChild<QLabel*>("Label4")->text(), "    dB ");
  ASSERT_NE(w.findChild<QLabel*>("dbh(9)"), nullptr);

  PatternDocument doc = LoadedFig(w);
  w.RunListCommand(doc);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "CALL#77");
  EXPECT_EQ(ListCell(w, "az", 1)->text(), " 1°");
  EXPECT_EQ(ListCell(w, "h", 1)->text(), "0.500");
  EXPECT_EQ(ListCell(w, "dbh", 1)->text(), "-6.021");

  // The power-factor tip of a value label.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(ListCell(w, "h", 1), &enter);
  EXPECT_EQ(ListCell(w, "h", 1)->toolTip(), "Power Factor: 0.250");

  // Close hides; the next List shows it again at the top.
  w.SetScrollValue(120);
  w.findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(w.isVisible());
  w.RunListCommand(doc);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ListBar(w)->value(), 0);
  EXPECT_EQ(ListCell(w, "az", 0)->text(), " 0°");
}

TEST(ValuesListWindow, TipFollowsTheValueAfterTheListMoves) {
  ValuesListWindow w;
  PatternDocument doc = LoadedFig(w);
  w.RunListCommand(doc);
  QLabel* cell = ListCell(w, "h", 1);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(cell, &enter);
  ASSERT_EQ(cell->toolTip(), "Power Factor: 0.250");
  // End (or any move of the bar) under a pointer that stays where it was.
  ListBar(w)->setValue(100);
  ASSERT_NE(cell->text(), "0.500");
  EXPECT_EQ(cell->toolTip(), QString::fromStdString(vantrel::PowerFactorTip(cell->text().toStdString())));
}

TEST(ValuesListWindow, WidestDbCaptionsFitTheirCellsAtEveryScale) {
  // 15 twips per pixel at 96 DPI; 12 and 10 at 120 and 144; 7.5 at 192; 13.09 at
  // 110; 20 at 72. The font is chosen per window for its cells.
  for (double tpp : {15.0, 1440.0 / 110, 12.0, 10.0, 7.5, 20.0}) {
    SCOPED_TRACE(tpp);
    ValuesListWindow w(tpp);
    for (QLabel* label : ListCells(w)) {
      const QFontMetricsF metrics(label->font(), label);
      for (const char* caption : {"-480.000", "-180.000"})
        EXPECT_LE(metrics.horizontalAdvance(QLatin1String(caption)), label->contentsRect().width())
            << label->objectName().toStdString() << " " << caption << " at " << label->font().pointSizeF()
            << " pt";
    }
    EXPECT_GE(w.font().pointSizeF(), 4);
    EXPECT_LE(w.font().pointSizeF(), 8.25);
  }
}

TEST(ValuesListWindow, CaptionsWiderThanTheirCellAreCutOnTheRight) {
  ValuesListWindow w;
  PatternDocument doc = LoadedFig(w);
  w.RunListCommand(doc);
  // Fitting captions keep their alignment: dB right, values centred.
  EXPECT_EQ(ListCell(w, "dbh", 1)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(ListCell(w, "h", 1)->alignment(), Qt::AlignCenter);
  // Unrounded values (as rotation leaves rows 0 to 9) are wider than a cell: they
  // start at the left edge, so their first digits show.
  vantrel::ValuesListRow& row = w.State().Rows[0];
  row.h = "0.483870967741935";
  row.dbh = "-6.30671559468713";
  row.e = "-180.000000000001";
  w.ShowState();
  for (QLabel* label : {ListCell(w, "h", 0), ListCell(w, "dbh", 0), ListCell(w, "e", 0)}) {
    SCOPED_TRACE(label->objectName().toStdString());
    ASSERT_GT(QFontMetricsF(label->font(), label).horizontalAdvance(label->text()),
              label->contentsRect().width());
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  }
  // Back to a caption that fits: its alignment returns.
  row.h = "0.484";
  w.ShowState();
  EXPECT_EQ(ListCell(w, "h", 0)->alignment(), Qt::AlignCenter);
}

TEST(ValuesListWindow, ScrollAndWheel) {
  ValuesListWindow w;
  PatternDocument doc = LoadedFig(w);
  w.RunListCommand(doc);
  w.RebuildCopy();
  w.SetScrollValue(350);
  EXPECT_EQ(ListCell(w, "az", 0)->text(), " 350°");
  EXPECT_EQ(ListCell(w, "az", 9)->text(), " 359°");
  w.SetScrollValue(0);

  for (int i = 0; i < 4; ++i) WheelNotch(ListBar(w), true);
  EXPECT_EQ(ListCell(w, "az", 0)->text(), " 40°");
  EXPECT_EQ(ListCell(w, "az", 9)->text(), " 49°");
  for (int i = 0; i < 40; ++i) WheelNotch(ListBar(w), true);
  EXPECT_EQ(ListCell(w, "az", 0)->text(), " 350°");
  EXPECT_EQ(w.ListWheelPosition(), 35);
  WheelNotch(ListCell(w, "h", 3), false);  // anywhere over the window
  EXPECT_EQ(ListCell(w, "az", 0)->text(), " 340°");
  // The wheel position is the program's own: moving the bar does not change it.
  w.SetScrollValue(0);
  WheelNotch(ListBar(w), true);
  EXPECT_EQ(ListBar(w)->value(), 350);
}

TEST(ValuesListWindow, EmptiedListsReadAsZeros) {
  ValuesListWindow w;
  PatternDocument doc = LoadedFig(w);
  w.RunListCommand(doc);
  // A .PAT load empties the lists and does not refill them.
  vantrel::LoadOutcome out =
      vantrel::LoadPatternBytes(doc, "o.pat", vantrel::testing::PatBytes([](int) { return 0.9; }));
  vantrel::ShowLoadedPattern(w.State(), doc, out.kind);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &activate);
  w.SetScrollValue(10);
  EXPECT_EQ(ListCell(w, "h", 0)->text(), "0.000");
  EXPECT_EQ(ListCell(w, "dbh", 0)->text(), "-480.000");
  EXPECT_EQ(ListCell(w, "e", 0)->text(), "-480.000");
}
