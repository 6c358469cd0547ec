#pragma once
// What the splash may do to the main window while the program starts: keep it
// hidden, place it in the screen's work area, and hand over to it.
#include "app/TwipsLayout.h"

namespace vantrel::app {

class StartupHandOver {
 public:
  virtual ~StartupHandOver() = default;
  // The main window stays hidden while the splash shows.
  virtual void WaitForSplash() = 0;
  // The work area (twips) read at start-up: the window's top left goes to its
  // corner, and the redraw fits the window into it.
  virtual void PlaceInWorkArea(const TwipsRect& area) = 0;
  // The splash is done: the main window shows and starts its own start-up timer.
  virtual void TakeOver() = 0;
};

}  // namespace vantrel::app
