#pragma once
// Zoom and scroll: the one screen redraw, with the window fitted into the work
// area and the scroll bars set up, the zoom commands, Refresh (which reads the
// work area again) and the bars moving the sheet.
#include "app/TwipsLayout.h"
#include "app/WindowFrame.h"
#include "app/WindowState.h"
#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

class QFrame;
class QLabel;
class QWidget;

namespace vantrel {
class Desktop;
struct SheetPlacements;
}  // namespace vantrel

namespace vantrel::app {

class ScrollBar16;
class SheetSurface;

class SheetView {
 public:
  // The main window's controls the redraw places or fills.
  struct Controls {
    QWidget* window;      // for its pixel density
    SheetSurface* sheet;  // Picture1
    ScrollBar16* vbar;    // VScroll1
    ScrollBar16* hbar;    // HScroll1
    QFrame* toolbar;      // Picture2
    QLabel* comments;     // Label1
    QLabel* webLink;      // Label2
    QLabel* readout;      // Label3
    QLabel* logo;         // Image1
    QLabel* loadNote;     // what the last load passed over, under the comments box
  };

  SheetView(PatternDocument& doc, ViewState& view, WindowState& window, WindowFrame& frame,
            TwipsLayout& layout, Desktop& desktop, const Controls& controls);

  void Redraw();
  void ZoomIn();                   // divides the zoom by 0.95
  void ZoomOut(bool scrollToTop);  // multiplies it by 0.95
  void SetZoom(double zoom);
  // Reads the work area again, puts the window at its corner and redraws.
  void Refresh();
  // The bars' change handlers: the sheet follows the bar.
  void VerticalBarMoved();
  void HorizontalBarMoved();
  // The logo is given at start-up; from then on every redraw shows it.
  void StartShowingLogo();
  // Puts the load note just under the comments box, as tall as its wrapped text.
  void PlaceLoadNote();

 private:
  void ApplySheetPlacements(const SheetPlacements& p);
  void ShowLogo();

  PatternDocument& doc_;
  ViewState& view_;
  WindowState& window_;
  WindowFrame& frame_;
  TwipsLayout& layout_;
  Desktop& desktop_;
  Controls c_;
  CanvasState surfaceState_;  // drawing state the sheet surface keeps between redraws
  bool logoShown_ = false;
};

}  // namespace vantrel::app
