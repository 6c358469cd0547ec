#pragma once
// The power cursor and the sheet surface's mouse: the readout next to the
// pointer, dragging the sheet, the popup menu and the pull back on release.
// Positions are twips in the sheet surface's own coordinates.
#include <QPointF>
#include <Qt>

#include "app/TwipsLayout.h"
#include "app/WindowState.h"
#include "core/model/PatternDocument.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace vantrel {
class Dialogs;
}

namespace vantrel::app {

class ScrollBar16;
class SheetSurface;

class PowerCursorTool {
 public:
  // The main window's controls the cursor and the dragging use.
  struct Controls {
    SheetSurface* sheet;  // Picture1
    QLabel* readout;      // Label3
    ScrollBar16* vbar;    // VScroll1
    ScrollBar16* hbar;    // HScroll1
    QFrame* scalePanel;   // Picture3, closed by any move over the sheet
    QMenu* popup;         // mnuPopup
    QAction* mark;        // pocs, the popup entry's check mark
  };

  PowerCursorTool(ViewState& view, WindowState& window, TwipsLayout& layout, Dialogs& dialogs,
                  const Controls& controls);

  // The power cursor command: on asks for the licensed ERP; off hides the readout.
  void Toggle();
  // The power cursor is on while the sheet shows the crosshair pointer.
  bool On() const;

  void Press(Qt::MouseButtons buttons, QPointF pos);  // pos in pixels on the sheet
  void Move(Qt::MouseButtons buttons, QPointF pos);
  void Release();
  // A move over the readout itself, in twips on the readout.
  void ReadoutMoved(QPointF pos);

  // The last left-button press on the sheet, twips.
  double DragAnchorX() const { return dragAnchorX_; }
  int DragAnchorY() const { return dragAnchorY_; }

 private:
  // Puts the readout at (left, top) twips on the sheet, sized to its caption.
  void PlaceReadout(double left, double top);
  // The readout's caption for a pointer at (x, y) twips on the sheet; kept as it
  // is while no positive ERP has been entered.
  void UpdateReadout(double x, double y);

  ViewState& view_;
  WindowState& window_;
  TwipsLayout& layout_;
  Dialogs& dialogs_;
  Controls c_;
  double dragAnchorX_ = 0;
  int dragAnchorY_ = 0;
  bool markOn_ = false;  // the check mark, flipped on every use
};

}  // namespace vantrel::app
