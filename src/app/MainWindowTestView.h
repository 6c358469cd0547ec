#pragma once
// What tests (and benchmarks) may see of a main window beyond its controls: the
// document, the view state, the window's own state and a few figures derived
// from them. Controls are not handed out here: find them by object name under the
// window (the client area holds the sheet, bars, toolbar and scale panel; menus,
// actions and Timer1 are the window's direct children).
//
// Reading is the rule. The Arrange... calls put the window into a state a user
// reaches only slowly or not at all (a given zoom, a work area, a path handed
// over); they are for setting up a case, never for checking one.
#include "app/MainWindow.h"
#include "app/PowerCursor.h"
#include "app/SheetPrinter.h"
#include "app/SheetWheelHook.h"
#include "app/SplashWindow.h"
#include "list/ValuesListWindow.h"

namespace vantrel::app {

class MainWindowTestView {
 public:
  explicit MainWindowTestView(MainWindow& window) : w_(window) {}

  // ---- state -----------------------------------------------------------------------
  const PatternDocument& Document() const { return w_.doc_; }
  const ViewState& View() const { return w_.view_; }
  // Text1, Text22, Text23 and the work area in twips.
  const WindowState& Window() const { return w_.window_; }

  // ---- geometry in twips -----------------------------------------------------------
  const TwipsRect& Form() const { return w_.frame_.Rect(); }  // outer rectangle
  double ChromeHeight() const { return w_.frame_.ChromeHeight(); }
  double ClientWidth() const { return w_.frame_.ClientWidth(); }
  double ClientHeight() const { return w_.frame_.ClientHeight(); }
  // A control's rectangle as the window placed it, kept in twips.
  TwipsRect Twips(const QWidget* control) const { return w_.layout_.Get(control); }

  // ---- derived figures ---------------------------------------------------------------
  bool PowerCursorOn() const { return w_.cursor_->On(); }
  double DragAnchorX() const { return w_.cursor_->DragAnchorX(); }
  int DragAnchorY() const { return w_.cursor_->DragAnchorY(); }
  const SheetWheelHook& SheetWheel() const { return *w_.sheetWheel_; }

  // ---- the windows and jobs the main window owns ---------------------------------------
  SplashWindow* Splash() const { return w_.Sizer; }
  // The values list window, created (hidden) when no command has made it yet, with
  // its controls (the program makes them when it first shows the window).
  list::ValuesListWindow& ListWindow() const {
    list::ValuesListWindow& window = w_.ListWindow();
    window.MakeControls();
    return window;
  }
  const ValuesListState& List() const { return w_.List(); }
  QWidget* AssociationDialog() const { return w_.Dialog.data(); }
  QWidget* UpgradeDialog() const { return w_.Fhyper.data(); }
  SheetPrinter& Printing() const { return w_.print_.Printing(); }

  // ---- arranging a case ------------------------------------------------------------
  ViewState& ArrangeView() const { return w_.view_; }
  WindowState& ArrangeWindow() const { return w_.window_; }
  // Windows the End command and the shutdown close with the main window.
  void ArrangeOtherWindows(QWidget* association, QWidget* upgrade) const {
    w_.Dialog = association;
    w_.Fhyper = upgrade;
  }
  // Places a control in twips, as a drag or a redraw would.
  void ArrangeTwips(QWidget* control, const TwipsRect& r) const { w_.layout_.Place(control, r); }

 private:
  MainWindow& w_;
};

}  // namespace vantrel::app
