#pragma once
// The main window: menus, toolbar, the sheet surface with its scroll bars, the
// scale panel and the popup menu. It owns the pattern document and the view state
// for the whole run. Controls keep their names as objectName and as the member
// that holds them.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <string>

#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SheetWheelHook.h"
#include "app/TwipsLayout.h"
#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"
#include "core/model/ValuesList.h"
#include "list/ValuesListWindow.h"
#include "qt/Platform.h"
#include "qt/PlatformDesktop.h"
#include "qt/SheetPixmap.h"

namespace vantrel::app {

class SplashWindow;
class SheetPrinter;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(Platform platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- document and view state -------------------------------------------------
  PatternDocument doc;
  ViewState view;
  CanvasState surfaceState;   // drawing state the sheet surface keeps between redraws
  double ChromeHeight = 0;    // outer height minus client height, twips
  double DragAnchorX = 0;     // last left-button press on the sheet, twips
  int DragAnchorY = 0;
  WorkAreaPixels WorkArea;    // as the last Refresh read it
  // The arguments after the program name joined by single blanks, used as given.
  QString CommandLine;

  // ---- controls ------------------------------------------------------------------
  QWidget* client = nullptr;  // the client area below the menu bar
  QFrame* Picture2 = nullptr; // toolbar strip
  QToolButton *Command4 = nullptr, *Command1 = nullptr, *Command2 = nullptr,
              *Command3 = nullptr, *Command5 = nullptr, *Command8 = nullptr,
              *Command6 = nullptr, *Command7 = nullptr, *Command9 = nullptr;
  SheetSurface* Picture1 = nullptr;
  ScrollBar16* VScroll1 = nullptr;
  ScrollBar16* HScroll1 = nullptr;
  QFrame* Picture3 = nullptr;  // scale panel
  QLabel* Picture3Caption = nullptr;
  QPushButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
  QLabel* Label1 = nullptr;  // comments box
  QLabel* Label2 = nullptr;  // web link
  QLabel* Label3 = nullptr;  // power-cursor readout
  QLabel* Image1 = nullptr;  // logo
  QTimer* Timer1 = nullptr;  // start-up timer

  // Menu bar. Submenus are QMenus whose menuAction carries the same name.
  QMenu* Fle = nullptr;
  QAction* Lod = nullptr;
  QMenu* sve = nullptr;
  QMenu* Txt = nullptr;
  QAction *horz = nullptr, *vert = nullptr;
  QMenu* RSF = nullptr;
  QAction *Radhorz = nullptr, *RADVERT = nullptr;
  QMenu* csv = nullptr;
  QAction *csvh = nullptr, *csvv = nullptr;
  QMenu* EDX = nullptr;
  QAction *EDH = nullptr, *EDV = nullptr;
  QAction *lst = nullptr, *Vie = nullptr, *Prtstp = nullptr, *Nd = nullptr;
  QAction* Rotate = nullptr;
  QMenu* scl = nullptr;
  QAction *rms = nullptr, *maxi = nullptr;
  QAction* UPG = nullptr;
  QMenu* Zom = nullptr;
  QAction *fif = nullptr, *svf = nullptr, *hun = nullptr, *hunt = nullptr, *hunf = nullptr,
          *hunsf = nullptr, *thP = nullptr;

  // Popup menu of the sheet.
  QMenu* mnuPopup = nullptr;
  QAction *zmi = nullptr, *zmo = nullptr, *pocs = nullptr, *rtt = nullptr;
  QMenu* pscale = nullptr;
  QAction *PMaxi = nullptr, *PRMS = nullptr, *Plist = nullptr, *Pprin = nullptr, *Pref = nullptr;

  // Other windows, reached through the main window and closed with it.
  SplashWindow* Sizer = nullptr;
  QPointer<list::ValuesListWindow> scroller;  // values list window
  QPointer<QWidget> Dialog;    // association dialog
  QPointer<QWidget> Fhyper;    // upgrade dialog

  // ---- geometry in twips ---------------------------------------------------------
  const TwipsRect& Form() const { return form_; }
  double ClientWidth() const { return form_.width - chromeWidth_; }
  double ClientHeight() const { return form_.height - ChromeHeight; }
  TwipsRect Twips(const QWidget* control) const { return layout_.Get(control); }
  double TwipsPerPixel() const { return layout_.TwipsPerPixel(); }
  void SetFormLeft(double v) { form_.left = v; ApplyForm(); }
  void SetFormTop(double v) { form_.top = v; ApplyForm(); }
  void SetFormWidth(double v) { form_.width = v; ApplyForm(); }
  void SetFormHeight(double v) { form_.height = v; ApplyForm(); }
  void SetTwips(QWidget* control, const TwipsRect& r) { layout_.Place(control, r); }

  SheetWheelHook* SheetWheel() const { return sheetWheel_; }

  // The values list window, created hidden the first time a command touches it.
  // Its state is what the load, List, scaling and rotation commands feed.
  list::ValuesListWindow& ListWindow();
  ValuesListState& List() { return ListWindow().State(); }
  // The power cursor is on while the sheet shows the crosshair pointer.
  bool PowerCursorOn() const;
  Platform& platform() { return platform_; }

  // ---- commands ------------------------------------------------------------------
  void LoadCommand();
  void RedrawSheet();
  void ZoomIn();                    // divides the zoom by 0.95
  void ZoomOut(bool scrollToTop);   // multiplies it by 0.95
  void SetZoom(double zoom);
  void RefreshCommand();
  void EndCommand();
  void StartupTimer();  // the main window's start-up timer
  void Shutdown();

  // Menus that the first load of a pattern with a vertical component enables.
  void EnablePatternMenus();
  static void SetMenuEnabled(QMenu* menu, bool enabled);

  // ---- event handlers ------------------------------------------------------------
  void VScroll1_Change();
  void HScroll1_Change();
  void Picture1_MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos);
  void Picture1_MouseMove(Qt::MouseButtons buttons, QPointF pos);
  void Picture1_MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos);
  void Picture2_MouseMove();
  void Command8_Click();  // opens the scale panel
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();

  // ---- commands built elsewhere (hooks) -----------------------------------------
  void PowerCursorCommand();
  void RotateCommand();
  void ScaleToRmsCommand();
  void ScaleToMaximumCommand();
  void ListCommand();
  void PrintCommand();
  void ExportCommand(const QString& itemName);
  void UpgradeCommand();
  void Label2_Click();
  void Label3_MouseMove(QPointF pos);
  void FirstRunCheck();
  // The print job and its current printer, kept from one print to the next.
  SheetPrinter& Printing();

 signals:
  // The window has closed and shut down: the program ends.
  void shutDown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildClientArea();
  void BuildToolbar();
  void BuildScalePanel();
  void BuildMenus();
  void BuildPopupMenu();
  void MeasureChrome();
  QMargins FrameMargins() const;
  void ApplyForm();
  void StyleWebLinkAsLink();
  void ShowLogo();
  void ApplySheetPlacements(const SheetPlacements& p);
  bool ReadPatternBytes(const QString& path, QByteArray& bytes, QString& reason);
  void ReportOpenFailure(const QString& path, const QString& reason);
  // Puts the readout at (left, top) twips on the sheet, sized to its caption.
  void PlaceReadout(double left, double top);
  // The readout's caption for a pointer at (x, y) twips on the sheet; kept as it
  // is while no positive ERP has been entered.
  void UpdateReadout(double x, double y);

  Platform platform_;
  TwipsLayout layout_;
  TwipsRect form_;
  double chromeWidth_ = 0;
  SheetWheelHook* sheetWheel_ = nullptr;
  bool shutDown_ = false;
  bool logoShown_ = false;  // the logo picture is given at start-up
  bool pocsMark_ = false;   // the power cursor entry's check mark, flipped on every use
  std::shared_ptr<SheetPrinter> printing_;  // created by the first print
};

}  // namespace vantrel::app
