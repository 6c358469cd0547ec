#pragma once
// The main window: menus, toolbar, the sheet surface with its scroll bars, the
// scale panel and the popup menu. It owns the pattern document, the view state
// and its own window state for the whole run, and wires its controls to the
// classes that do the work: SheetView (zoom and scroll), PowerCursorTool (power
// cursor and dragging), ExportCommands, PrintCommand and PatternLoader.
// Controls keep their names as objectName and as the member that holds them;
// nothing outside the window reaches them (tests find them by object name).
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/ExportCommands.h"
#include "app/LoadCommand.h"
#include "app/PrintCommand.h"
#include "app/StartupHandOver.h"
#include "app/TwipsLayout.h"
#include "app/WindowFrame.h"
#include "app/WindowState.h"
#include "core/model/PatternDocument.h"
#include "qt/Platform.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace vantrel {
enum class ScaleMode;
struct ValuesListState;
namespace list {
class ValuesListWindow;
}
}  // namespace vantrel

namespace vantrel::app {

class MainWindowTestView;
class PowerCursorTool;
class ElevationWindow;
class ScrollBar16;
class SheetSurface;
class SheetView;
class SheetWheelHook;
class SplashWindow;

class MainWindow : public QMainWindow, private StartupHandOver {
  Q_OBJECT
 public:
  explicit MainWindow(Platform platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The arguments after the program name joined by single blanks, used as given
  // by the start-up as the pattern to open.
  void SetCommandLine(const QString& commandLine) { commandLine_ = commandLine; }

  // ---- commands ------------------------------------------------------------------
  void LoadCommand();
  void RedrawSheet();
  void ZoomIn();                   // divides the zoom by 0.95
  void ZoomOut(bool scrollToTop);  // multiplies it by 0.95
  void RefreshCommand();
  void ListCommand();
  void EndCommand();
  void StartupTimer();  // the main window's start-up timer

  // A menu and the item that opens it, enabled or disabled together.
  static void SetMenuEnabled(QMenu* menu, bool enabled);

 signals:
  // The window has closed and shut down: the program ends.
  void shutDown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A pattern file dropped on the window opens as File, Load would open it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class MainWindowTestView;

  // The start-up hand-over the splash uses.
  void WaitForSplash() override;
  void PlaceInWorkArea(const TwipsRect& area) override;
  void TakeOver() override;

  void BuildClientArea();
  void BuildToolbar();
  void BuildScalePanel();
  void BuildMenus();
  void BuildPopupMenu();
  // Connects the controls to the commands (one table, by object name) and to the
  // classes that do the work.
  void Wire();
  // The popup menu from the keyboard, at the centre of the visible sheet.
  void PopupAtSheetCentre();
  void StyleWebLinkAsLink();
  // Tells the user, under the comments box, what the lenient reading passed over;
  // an empty note hides it.
  void ShowLoadNote(const std::string& note);
  void Shutdown();
  // Opens the first of the dropped files and says how many were left.
  void OpenDroppedFiles(const QStringList& files);

  // Menus that the first load of a pattern with a vertical component enables.
  void EnablePatternMenus();
  // The same for another maker's file, each export offered for the components it has.
  void EnableCommandsForComponents();
  // What a load that read its file shows: list, captions, notes, menus, the sheet.
  void ShowLoadedOutcome(const LoadOutcome& outcome, const QString& path);
  // The window and list caption: call sign "#" figure number, or for another
  // maker's file without them, the file's name.
  QString PatternCaptionText() const;
  // Opens the elevation window on the pattern's cuts.
  void ElevationCommand();
  // Enables the elevation items for a pattern with cuts, and redraws an open
  // elevation window (keeping its cut when the pattern was only turned or scaled).
  void FollowElevation(bool samePattern);

  // The values list window, created hidden the first time a command touches it.
  // Its state is what the load, List, scaling and rotation commands feed.
  list::ValuesListWindow& ListWindow();
  ValuesListState& List();

  void PrintSheet();
  void Scale(ScaleMode mode);
  void RotateCommand();
  void OpenScalePanel();  // Command8
  void ScaleFromPanel(ScaleMode mode);
  void UpgradeCommand();
  void OpenWebLink();  // Label2
  void FirstRunCheck();

  Platform platform_;
  TwipsLayout layout_;
  WindowFrame frame_;

  // ---- document, view and window state ---------------------------------------------
  PatternDocument doc_;
  ViewState view_;
  WindowState window_;
  QString commandLine_;

  // ---- the classes that do the work ------------------------------------------------
  ExportCommands exports_;
  PrintCommand print_;
  PatternLoader loader_;
  std::unique_ptr<SheetView> sheet_;
  std::unique_ptr<PowerCursorTool> cursor_;
  SheetWheelHook* sheetWheel_ = nullptr;
  bool shutDown_ = false;
  bool patternMenusEnabled_ = false;  // by a .FIG file: never disabled again
  QString otherFileName_;             // another maker's file last loaded; empty after ours

  // ---- controls ------------------------------------------------------------------
  QWidget* client = nullptr;   // the client area below the menu bar
  QFrame* Picture2 = nullptr;  // toolbar strip
  QToolButton *Command4 = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr,
              *Command5 = nullptr, *Command8 = nullptr, *Command6 = nullptr, *Command7 = nullptr,
              *Command9 = nullptr;
  SheetSurface* Picture1 = nullptr;
  ScrollBar16* VScroll1 = nullptr;
  ScrollBar16* HScroll1 = nullptr;
  QFrame* Picture3 = nullptr;  // scale panel
  QLabel* Picture3Caption = nullptr;
  QPushButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
  QLabel* Label1 = nullptr;    // comments box
  QLabel* LoadNote = nullptr;  // under the comments box: what a damaged file's reading passed over
  QLabel* Label2 = nullptr;    // web link
  QLabel* Label3 = nullptr;    // power-cursor readout
  QLabel* Image1 = nullptr;    // logo
  QTimer* Timer1 = nullptr;    // start-up timer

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
  QAction* Elev = nullptr;  // the elevation window, for a file with elevation cuts
  QAction* Rotate = nullptr;
  QMenu* scl = nullptr;
  QAction *rms = nullptr, *maxi = nullptr;
  QAction* UPG = nullptr;
  QMenu* Zom = nullptr;
  QAction *fif = nullptr, *svf = nullptr, *hun = nullptr, *hunt = nullptr, *hunf = nullptr, *hunsf = nullptr,
          *thP = nullptr;

  // Popup menu of the sheet.
  QMenu* mnuPopup = nullptr;
  QAction *zmi = nullptr, *zmo = nullptr, *pocs = nullptr, *rtt = nullptr;
  QMenu* pscale = nullptr;
  QAction *PMaxi = nullptr, *PRMS = nullptr, *Plist = nullptr, *Pprin = nullptr, *Pref = nullptr;
  QAction* Pelev = nullptr;

  // Other windows, reached through the main window and closed with it.
  SplashWindow* Sizer = nullptr;
  QPointer<list::ValuesListWindow> scroller;  // values list window
  QPointer<QWidget> Dialog;                   // association dialog
  QPointer<QWidget> Fhyper;                   // upgrade dialog
  QPointer<ElevationWindow> elevation;        // the elevation cuts of the pattern
};

}  // namespace vantrel::app
