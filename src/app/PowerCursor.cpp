// The power cursor and the sheet surface's mouse: the readout next to the
// pointer, dragging the sheet, the popup menu and the pull back on release.
// Positions are twips in the sheet surface's own coordinates.
#include "app/MainWindow.h"
#include "core/model/NumberText.h"
#include "core/ops/PowerCursor.h"

namespace vantrel::app {

bool MainWindow::PowerCursorOn() const {
  return Picture1->testAttribute(Qt::WA_SetCursor) &&
         Picture1->cursor().shape() == Qt::CrossCursor;
}

void MainWindow::PlaceReadout(double left, double top) {
  const QSize size = Label3->sizeHint();
  const double tpp = layout_.TwipsPerPixel();
  layout_.Place(Label3, {left, top, size.width() * tpp, size.height() * tpp});
}

void MainWindow::PowerCursorCommand() {
  // The mark flips on every use, from whichever entry; it is kept here because the
  // popup entry would otherwise flip itself once more when it is chosen.
  pocsMark_ = !pocsMark_;
  pocs->setChecked(pocsMark_);

  if (PowerCursorOn()) {
    Picture1->unsetCursor();
    Label3->hide();
  } else {
    Picture1->setCursor(Qt::CrossCursor);
    const QString proposed = view.LicensedErpKw
                                 ? QString::fromStdString(NumberText(*view.LicensedErpKw))
                                 : QString();
    const QString answer = platform_.dialogs->InputBox(QStringLiteral("Enter licensed ERP in kW"),
                                                       QStringLiteral("ERP kW Scale"), proposed);
    view.LicensedErpKw = ReadNumber(answer.toStdString());
    if (*view.LicensedErpKw == 0) {
      Label3->hide();
      Picture1->unsetCursor();
    } else if (*view.LicensedErpKw > 0) {
      Label3->show();
    }
  }
  if (view.LicensedErpKw && *view.LicensedErpKw == 0) Label3->hide();
}

void MainWindow::Picture1_MouseDown(Qt::MouseButton, Qt::MouseButtons buttons, QPointF pos) {
  const QPointF twips = pos * layout_.TwipsPerPixel();
  if (buttons & Qt::LeftButton) {
    if (twips.x() < 32000) DragAnchorX = static_cast<float>(twips.x());
    if (twips.y() < 32000) DragAnchorY = static_cast<int>(RoundHalfEven(twips.y()));
  }
  if (buttons & Qt::RightButton) mnuPopup->popup(Picture1->mapToGlobal(pos.toPoint()));
}

void MainWindow::Picture1_MouseMove(Qt::MouseButtons buttons, QPointF pos) {
  Picture3->hide();
  Picture1->setFocus();
  const double x = pos.x() * layout_.TwipsPerPixel();
  const double y = pos.y() * layout_.TwipsPerPixel();

  // The readout follows the pointer; with no positive ERP it keeps its caption.
  UpdateReadout(x, y);
  PlaceReadout(x + 10, y + 10);
  Label3->setVisible(PowerCursorOn() && y >= 60 && x >= Twips(Picture1).left + 40);

  // Dragging moves the surface by the pointer's offset from where the button went
  // down; as the positions are on the moving surface, the grabbed point stays put.
  if (buttons == Qt::LeftButton && !VScroll1->isHidden()) {
    const TwipsRect sheet = Twips(Picture1);
    if (sheet.left > -HScroll1->Max() && !HScroll1->isHidden() && sheet.left < 3)
      layout_.SetLeft(Picture1, sheet.left + (x - DragAnchorX));
    if (sheet.top < 351 && sheet.top > -(VScroll1->Max() + 3.0))
      layout_.SetTop(Picture1, sheet.top + (y - DragAnchorY));
  }

  // The first move after a load puts the sheet at its home position.
  if (view.Text22 == "Text2") {
    layout_.SetTop(Picture1, 350);
    layout_.SetLeft(Picture1, 0);
  }
  view.Text22 = NumberText(Twips(Picture1).top);
  Picture1->setFocus();
}

void MainWindow::Picture1_MouseUp(Qt::MouseButton, Qt::MouseButtons, QPointF) {
  const TwipsRect sheet = Twips(Picture1);
  // A hidden bar (or one whose Max lies below its Min) leaves the sheet at home on its axis.
  const SheetOffset back =
      PullSheetBack({sheet.left, sheet.top}, HScroll1->Max(), VScroll1->Min(), VScroll1->Max(),
                    !HScroll1->isHidden(), !VScroll1->isHidden());
  layout_.SetTop(Picture1, back.top);
  layout_.SetLeft(Picture1, back.left);
  // The bars' change handlers then put the sheet where it already is. A bar that
  // cannot take the value keeps its own; the sheet stays where it was put.
  VScroll1->SetValue(RoundHalfEven(-back.top));
  HScroll1->SetValue(RoundHalfEven(-back.left));
  layout_.SetTop(Picture1, back.top);
  layout_.SetLeft(Picture1, back.left);
}

void MainWindow::UpdateReadout(double x, double y) {
  if (!view.LicensedErpKw) return;
  if (auto caption = PowerCursorReadout(x, y, view.ZoomFactor, view.PlotScale, *view.LicensedErpKw))
    Label3->setText(QString::fromStdString(*caption));
}

void MainWindow::Label3_MouseMove(QPointF pos) {
  // The readout jumps out from under the pointer, reading the sheet where the
  // pointer is, as a move over the sheet there would.
  const TwipsRect r = Twips(Label3);
  const double x = r.left + pos.x(), y = r.top + pos.y();
  UpdateReadout(x, y);
  PlaceReadout(x + 10, y + 10);
}

}  // namespace vantrel::app
