#pragma once
// The values list window `scroller`: ten rows of azimuth, horizontal field and dB,
// vertical field and dB, scrolled by its bar and the mouse wheel; always on top.
// Nothing outside the window reaches its controls: tests find them by object name.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>

#include "core/list/ValuesList.h"
#include "core/model/PatternDocument.h"

namespace vantrel::list {

class ValuesListWindow : public QWidget {
  Q_OBJECT
 public:
  // When the rows, headings, bar and button are made: at once, or when the window
  // is first shown, as a window that stays hidden needs none of them.
  enum class Controls { AtOnce, WhenShown };
  // twipsPerPixel converts the window's twips layout to this screen.
  explicit ValuesListWindow(double twipsPerPixel = 15.0, QWidget* parent = nullptr,
                            Controls controls = Controls::AtOnce);

  // Makes the controls now, showing what State() holds; later calls do nothing.
  void MakeControls();
  void setVisible(bool visible) override;

  // What the main window's commands feed (value lists, rows 0..9, caption).
  ValuesListState& State() { return state_; }
  // Shows what State() now holds: rows, caption and the bar's position.
  void ShowState();
  // Sets the bar (0..350); a change scrolls the rows from the window's copy.
  void SetScrollValue(int value);

  // The List command: fresh lists and rows from the document, caption, then shown.
  void RunListCommand(PatternDocument& doc);
  // The same with the caption the window gives the pattern.
  void RunListCommand(PatternDocument& doc, const std::string& caption);
  // Rebuilds the window's copy from the value lists (activation, focus, "Azimuth").
  void RebuildCopy();

  int ListWheelPosition() const { return wheelPosition_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Close and Esc: hides the window and gives the keyboard back to its owner.
  void CloseToOwner();
  void OnScroll(int value);
  void ShowRows();
  void Wheel(bool forward);
  QRect Px(double left, double top, double width, double height) const;

  // Controls keep their names as objectName and as the member that holds them; the
  // rows' labels are named after their column and row, "az(0)" to "e(9)".
  QScrollBar* VScroll1 = nullptr;
  QLabel* Label1 = nullptr;         // "Azimuth"
  QLabel* Label2 = nullptr;         // "  H Pat"
  QLabel* Label3 = nullptr;         // "  V Pat"
  QLabel* Label4 = nullptr;         // "    dB "
  QLabel* Label5 = nullptr;         // "dB"
  QPushButton* Command1 = nullptr;  // "Close"
  QWidget* Panel3D1 = nullptr;
  std::array<QLabel*, 10> az{}, h{}, dbh{}, v{}, e{};

  ValuesListState state_;
  double tpp_;
  int wheelPosition_ = 0;
};

}  // namespace vantrel::list
