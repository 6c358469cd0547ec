#pragma once
// What the program asks of the desktop: the work area, the screen's twips per
// pixel, opening a web address and keeping a window above the others.
#include <QString>

class QWidget;

namespace vantrel {

// The screen minus the task bar, in pixels; right and bottom are exclusive edges
// (right = left + width), with the whole number of twips per pixel on each axis.
struct WorkAreaPixels {
  int left = 0, top = 0, right = 0, bottom = 0;
  int twipsPerPixelX = 15, twipsPerPixelY = 15;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual WorkAreaPixels ReadWorkArea() = 0;
  // Twips per logical pixel used to place widgets: 1440 / logical DPI.
  virtual double TwipsPerPixel() = 0;
  // Hands the address to the desktop's default handler; false when nothing took it.
  virtual bool OpenUrl(const QString& address) = 0;
  virtual void KeepOnTop(QWidget* window) = 0;
};

}  // namespace vantrel
