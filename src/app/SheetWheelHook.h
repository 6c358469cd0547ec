#pragma once
// Turns mouse-wheel notches over the sheet surface (and over the main window's
// scroll bars) into moves of the main vertical scroll bar. The program keeps its
// own wheel position: it is never read back from the bar, so after the bar was
// moved by other means the next notch continues from where the wheel left it.
#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <vector>

namespace vantrel::app {

class ScrollBar16;

// One notch from `position`: forward adds `step` and stops at `max`, backward
// subtracts it and stops at `min`.
int NextSheetWheelPosition(int position, bool forward, int step, int min, int max);

class SheetWheelHook : public QObject {
  Q_OBJECT
 public:
  explicit SheetWheelHook(ScrollBar16* bar, QObject* parent = nullptr);

  // Hooks the surface, its children and `alsoOver` (the main window's scroll bars):
  // a notch over any of them goes through the same handling.
  void Install(QWidget* surface, std::initializer_list<QWidget*> alsoOver = {});
  void Remove();
  bool Installed() const { return surface_ != nullptr; }

  int Position() const { return position_; }
  // One notch, forward (wheel turned away from the user) or backward.
  void Notch(bool forward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<ScrollBar16> bar_;
  QPointer<QWidget> surface_;
  std::vector<QPointer<QWidget>> children_;
  int position_ = 0;
  int pendingDelta_ = 0;  // eighths of a degree not yet making up a whole notch
};

}  // namespace vantrel::app
