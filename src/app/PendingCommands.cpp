// Commands reached from the menus, the toolbar, the popup menu and the sheet's
// mouse that are built in their own files as they arrive. Until then each entry
// point is wired here, so every control already runs its (empty) command.
#include "app/MainWindow.h"

namespace vantrel::app {

void MainWindow::PrintCommand() {}
// `itemName` is the menu item: horz, vert, Radhorz, RADVERT, csvh, csvv, EDH or EDV.
void MainWindow::ExportCommand(const QString&) {}
void MainWindow::UpgradeCommand() {}
void MainWindow::Label2_Click() {}
// The first-run offer of the file association.
void MainWindow::FirstRunCheck() {}

}  // namespace vantrel::app
