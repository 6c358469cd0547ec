#pragma once
// The values list window's controls, found by their object names: the bar
// "VScroll1" and the rows' labels "az(0)" to "e(9)".
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

namespace vantrel::testing {

// The columns left to right: azimuth, horizontal value and dB, vertical value and dB.
inline constexpr const char* kListColumns[] = {"az", "h", "dbh", "v", "e"};

// The label of `column` in row 0..9.
inline QLabel* ListCell(const QWidget& list, const char* column, int row) {
  auto* label = list.findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row));
  EXPECT_NE(label, nullptr) << column << "(" << row << ")";
  return label;
}

// Every row label, column by column.
inline std::vector<QLabel*> ListCells(const QWidget& list) {
  std::vector<QLabel*> cells;
  for (const char* column : kListColumns)
    for (int row = 0; row < 10; ++row) cells.push_back(ListCell(list, column, row));
  return cells;
}

inline QScrollBar* ListBar(const QWidget& list) {
  auto* bar = list.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
  EXPECT_NE(bar, nullptr) << "VScroll1";
  return bar;
}

// One notch of the mouse wheel over `target`, forward (away from the user) or back.
inline void WheelNotch(QWidget* target, bool forward) {
  QWheelEvent notch(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, forward ? 120 : -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &notch);
}

}  // namespace vantrel::testing
