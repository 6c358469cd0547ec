#pragma once
// The main window's outer rectangle in twips. It is kept as set, and the window
// is given the nearest pixels with a fixed size: the user does not resize the
// window, the redraw does. The chrome (frame and menu bar) is measured once the
// window is on screen.
#include <QMargins>

#include "app/TwipsLayout.h"

class QMenuBar;
class QWidget;

namespace vantrel::app {

class WindowFrame {
 public:
  WindowFrame(QWidget& window, QMenuBar& menuBar, const TwipsLayout& layout)
      : window_(window), menuBar_(menuBar), layout_(layout) {}

  TwipsRect& Rect() { return rect_; }
  const TwipsRect& Rect() const { return rect_; }
  double ChromeHeight() const { return chromeHeight_; }  // outer height minus client height
  double ClientWidth() const { return rect_.width - chromeWidth_; }
  double ClientHeight() const { return rect_.height - chromeHeight_; }

  // Reads the frame margins and the menu bar's height at the current width.
  void MeasureChrome();
  // Puts the window where the rectangle says.
  void Apply();

 private:
  QMargins FrameMargins() const;

  QWidget& window_;
  QMenuBar& menuBar_;
  const TwipsLayout& layout_;
  TwipsRect rect_;
  double chromeWidth_ = 0;
  double chromeHeight_ = 0;
};

}  // namespace vantrel::app
