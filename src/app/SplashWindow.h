#pragma once
// The splash window shown while the program starts. Its two one-shot timers place
// the windows in the work area and then hand over to the main window.
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <string>

#include "app/TwipsLayout.h"

namespace vantrel::app {

class MainWindow;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(MainWindow* main);

  QLabel* Image1 = nullptr;      // logo
  QLabel* ProductName = nullptr; // "Vantrel" with the registered sign
  QLabel* VersionLine = nullptr;
  QTimer* Timer1 = nullptr;      // 4 ms: place the windows
  QTimer* Timer2 = nullptr;      // 100 ms: show the main window
  // Work area in twips: left, top, right edge, bottom edge.
  std::string TLeft, TTop, TWidth, THeight;

  // Outer size and position in twips.
  const TwipsRect& Frame() const { return frame_; }
  void SetLogo(const QPixmap& logo);

  void Sizer_Load();
  void Timer1_Timer();
  void Timer2_Timer();

 private:
  void ApplyFrame();
  MainWindow* main_;
  TwipsLayout layout_;
  TwipsRect frame_;
};

}  // namespace vantrel::app
