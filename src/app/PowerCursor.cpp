#include "app/PowerCursor.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "core/model/NumberText.h"
#include "core/sheet/PowerCursor.h"
#include "core/sheet/SheetGeometry.h"
#include "qt/PlatformDialogs.h"

namespace vantrel::app {

PowerCursorTool::PowerCursorTool(ViewState& view, WindowState& window, TwipsLayout& layout, Dialogs& dialogs,
                                 const Controls& controls)
    : view_(view), window_(window), layout_(layout), dialogs_(dialogs), c_(controls) {}

bool PowerCursorTool::On() const {
  return c_.sheet->testAttribute(Qt::WA_SetCursor) && c_.sheet->cursor().shape() == Qt::CrossCursor;
}

void PowerCursorTool::PlaceReadout(double left, double top) {
  const QSize size = c_.readout->sizeHint();
  const double tpp = layout_.TwipsPerPixel();
  const double width = size.width() * tpp;
  // Near the right edge of what the window shows (the vertical bar, when shown,
  // covers the sheet's edge) the readout goes to the pointer's left, so it is read
  // whole; it never starts left of the window.
  if (const QWidget* shown = c_.sheet->parentWidget()) {
    const double sheetLeft = layout_.Get(c_.sheet).left;
    const int edge = c_.vbar->isVisible() ? c_.vbar->x() : shown->width();
    const double right = edge * tpp - sheetLeft;
    if (left + width > right) left = std::max(left - 20 - width, -sheetLeft);
  }
  layout_.Place(c_.readout, {left, top, width, size.height() * tpp});
}

void PowerCursorTool::Toggle() {
  // The mark flips on every use, from whichever entry; it is kept here because the
  // popup entry would otherwise flip itself once more when it is chosen.
  markOn_ = !markOn_;
  c_.mark->setChecked(markOn_);

  if (On()) {
    c_.sheet->unsetCursor();
    c_.readout->hide();
  } else {
    c_.sheet->setCursor(Qt::CrossCursor);
    const QString proposed =
        view_.LicensedErpKw ? QString::fromStdString(NumberText(*view_.LicensedErpKw)) : QString();
    const QString answer = dialogs_.InputBox(QStringLiteral("Enter licensed ERP in kW"),
                                             QStringLiteral("ERP kW Scale"), proposed);
    view_.LicensedErpKw = ReadNumber(answer.toStdString());
    if (*view_.LicensedErpKw == 0) {
      c_.readout->hide();
      c_.sheet->unsetCursor();
    } else if (*view_.LicensedErpKw > 0) {
      c_.readout->show();
    }
  }
  if (view_.LicensedErpKw && *view_.LicensedErpKw == 0) c_.readout->hide();
}

void PowerCursorTool::Press(Qt::MouseButtons buttons, QPointF pos) {
  const QPointF twips = pos * layout_.TwipsPerPixel();
  if (buttons & Qt::LeftButton) {
    if (twips.x() < 32000) dragAnchorX_ = Single(twips.x());
    if (twips.y() < 32000) dragAnchorY_ = static_cast<int>(RoundHalfEven(twips.y()));
  }
  if (buttons & Qt::RightButton) c_.popup->popup(c_.sheet->mapToGlobal(pos.toPoint()));
}

void PowerCursorTool::Move(Qt::MouseButtons buttons, QPointF pos) {
  c_.scalePanel->hide();
  c_.sheet->setFocus();
  const double x = pos.x() * layout_.TwipsPerPixel();
  const double y = pos.y() * layout_.TwipsPerPixel();

  // The readout follows the pointer; with no positive ERP it keeps its caption.
  UpdateReadout(x, y);
  PlaceReadout(x + 10, y + 10);
  c_.readout->setVisible(On() && y >= 60 && x >= layout_.Get(c_.sheet).left + 40);

  // Dragging moves the surface by the pointer's offset from where the button went
  // down; as the positions are on the moving surface, the grabbed point stays put.
  if (buttons == Qt::LeftButton && !c_.vbar->isHidden()) {
    const TwipsRect sheet = layout_.Get(c_.sheet);
    if (sheet.left > -c_.hbar->Max() && !c_.hbar->isHidden() && sheet.left < 3)
      layout_.SetLeft(c_.sheet, sheet.left + (x - dragAnchorX_));
    if (sheet.top < 351 && sheet.top > -(c_.vbar->Max() + 3.0))
      layout_.SetTop(c_.sheet, sheet.top + (y - dragAnchorY_));
  }

  // The first move after a load puts the sheet at its home position.
  if (window_.Text22 == "Text2") {
    layout_.SetTop(c_.sheet, 350);
    layout_.SetLeft(c_.sheet, 0);
  }
  window_.Text22 = NumberText(layout_.Get(c_.sheet).top);
  c_.sheet->setFocus();
}

void PowerCursorTool::Release() {
  const TwipsRect sheet = layout_.Get(c_.sheet);
  // A hidden bar (or one whose Max lies below its Min) leaves the sheet at home on its axis.
  const SheetOffset back = PullSheetBack({sheet.left, sheet.top}, c_.hbar->Max(), c_.vbar->Min(),
                                         c_.vbar->Max(), !c_.hbar->isHidden(), !c_.vbar->isHidden());
  layout_.SetTop(c_.sheet, back.top);
  layout_.SetLeft(c_.sheet, back.left);
  // The bars' change handlers then put the sheet where it already is. A bar that
  // cannot take the value keeps its own; the sheet stays where it was put.
  c_.vbar->SetValue(RoundHalfEven(-back.top));
  c_.hbar->SetValue(RoundHalfEven(-back.left));
  layout_.SetTop(c_.sheet, back.top);
  layout_.SetLeft(c_.sheet, back.left);
}

void PowerCursorTool::UpdateReadout(double x, double y) {
  if (!view_.LicensedErpKw) return;
  if (auto caption = PowerCursorReadout(x, y, view_.ZoomFactor, view_.PlotScale, *view_.LicensedErpKw))
    c_.readout->setText(QString::fromStdString(*caption));
}

void PowerCursorTool::ReadoutMoved(QPointF pos) {
  // The readout jumps out from under the pointer, reading the sheet where the
  // pointer is, as a move over the sheet there would.
  const TwipsRect r = layout_.Get(c_.readout);
  const double x = r.left + pos.x(), y = r.top + pos.y();
  UpdateReadout(x, y);
  PlaceReadout(x + 10, y + 10);
}

}  // namespace vantrel::app
