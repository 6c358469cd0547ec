#pragma once
// What the main window keeps about itself next to the document and the view state:
// its hidden texts and the screen's work area. None of it is drawn on a sheet, so
// it lives with the window, not in the core.
#include <QString>
#include <string>

#include "app/TwipsLayout.h"

namespace vantrel::app {

struct WindowState {
  std::string Text1;   // path handed to the load command (the command line's), as file-name bytes
  std::string Text22;  // "Text2": the next mouse move puts the sheet home; else the sheet's top
  std::string Text23;  // path returned by the open dialog
  // The screen's work area in twips, as the splash or the last Refresh read it.
  TwipsRect workArea;
  // Where the open dialog starts (the folder of the last file opened) and where
  // the save dialog starts (the folder last saved to); both kept between runs.
  QString openFolder;
  QString saveFolder;
};

}  // namespace vantrel::app
