// Commands reached from the menus, the toolbar, the popup menu and the sheet's
// mouse that are built in their own files as they arrive. Until then each entry
// point is wired here, so every control already runs its (empty) command.
#include "app/MainWindow.h"

namespace vantrel::app {

void MainWindow::PowerCursorCommand() {}
void MainWindow::RotateCommand() {}
void MainWindow::ScaleToRmsCommand() {}
void MainWindow::ScaleToMaximumCommand() {}
void MainWindow::ListCommand() {}
void MainWindow::Label3_MouseMove(QPointF) {}

// Sheet mouse handling: the drag anchor and the popup menu on a press; moves hide
// the scale panel; readout, dragging and the release rules come with the power cursor.
void MainWindow::Picture1_MouseDown(Qt::MouseButton, Qt::MouseButtons buttons, QPointF pos) {
  const QPointF twips = pos * layout_.TwipsPerPixel();
  if (buttons & Qt::LeftButton) {
    if (twips.x() < 32000) DragAnchorX = static_cast<float>(twips.x());
    if (twips.y() < 32000) DragAnchorY = static_cast<int>(std::lround(twips.y()));
  }
  if (buttons & Qt::RightButton) mnuPopup->popup(Picture1->mapToGlobal(pos.toPoint()));
}

void MainWindow::Picture1_MouseMove(Qt::MouseButtons, QPointF) {
  Picture3->hide();
  Picture1->setFocus();
}

void MainWindow::Picture1_MouseUp(Qt::MouseButton, Qt::MouseButtons, QPointF) {}

}  // namespace vantrel::app
