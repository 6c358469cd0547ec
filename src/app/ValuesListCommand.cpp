// The values list window as the main window reaches it, and the List command.
#include <QApplication>

#include "app/MainWindow.h"
#include "list/ValuesListWindow.h"

namespace vantrel::app {

list::ValuesListWindow& MainWindow::ListWindow() {
  if (!scroller) {
    // Created hidden; it stays above the other windows for as long as it lives.
    scroller = new list::ValuesListWindow(layout_.TwipsPerPixel(), this);
    platform_.desktop->KeepOnTop(scroller);
  }
  return *scroller;
}

ValuesListState& MainWindow::List() { return ListWindow().State(); }

void MainWindow::ListCommand() {
  ListWindow().RunListCommand(doc_);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace vantrel::app
