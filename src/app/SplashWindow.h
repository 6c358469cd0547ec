#pragma once
// The splash window shown while the program starts. Its two one-shot timers place
// the windows in the work area and then hand over to the main window.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "app/StartupHandOver.h"
#include "app/TwipsLayout.h"

class QScreen;

namespace vantrel {
class Desktop;
}

namespace vantrel::app {

// It reaches the main window only through the hand-over; its controls carry their
// names as objectName: Image1, ProductName, VersionLine, Timer1, Timer2.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens centred on `screen` (when given); `desktop` gives the work area.
  SplashWindow(StartupHandOver& main, Desktop& desktop, double twipsPerPixel, const QScreen* screen);

  // Outer size and position in twips.
  const TwipsRect& Frame() const { return frame_; }
  void SetLogo(const QPixmap& logo);
  // Stops both timers: the program is ending before the hand-over.
  void StopTimers();

  void Sizer_Load();
  void Timer1_Timer();
  void Timer2_Timer();

 private:
  void ApplyFrame();
  StartupHandOver& main_;
  Desktop& desktop_;
  TwipsLayout layout_;
  TwipsRect frame_;
  QLabel* Image1 = nullptr;       // logo
  QLabel* ProductName = nullptr;  // "Vantrel" with the registered sign
  QLabel* VersionLine = nullptr;
  QTimer* Timer1 = nullptr;  // 4 ms: place the windows
  QTimer* Timer2 = nullptr;  // 100 ms: show the main window
};

}  // namespace vantrel::app
