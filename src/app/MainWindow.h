#pragma once
// The main window: menus, toolbar, the sheet surface with its scroll bars, the
// scale panel and the popup menu. It owns the pattern document, the view state
// and its own window state for the whole run, and wires its controls to the
// classes that do the work: SheetView (zoom and scroll), PowerCursorTool (power
// cursor and dragging), ExportCommands, PrintCommand and PatternLoader.
// Controls keep their names as objectName and as the member that holds them;
// nothing outside the window reaches them (tests find them by object name).
#include <QKeyCombination>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "app/ExportCommands.h"
#include "app/LoadCommand.h"
#include "app/PrintCommand.h"
#include "app/StartupHandOver.h"
#include "app/TwipsLayout.h"
#include "app/WindowFrame.h"
#include "app/WindowState.h"
#include "core/model/PatternDocument.h"
#include "qt/Platform.h"

class QAbstractButton;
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
  // Every command the menus, the toolbar, the popup menu and the scale panel run
  // is a row of the action table at the top of MainWindow.cpp.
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

  // ---- the action table ------------------------------------------------------------
 public:
  // Where a control of the table sits. A submenu's row names the place it opens.
  enum class Place {
    None,
    MenuBar,
    File,
    Save,
    SaveText,
    SaveComStudy,
    SaveSpreadSheet,
    SaveEdx,
    Scale,
    Zoom,
    Popup,
    PopupScale,
    Toolbar,
    ScalePanel
  };
  // When a control is enabled. Always: from start to end. Pattern: once a pattern
  // with a vertical component, or another maker's file with a component, is loaded.
  // PatternHorizontal, PatternVertical: the same, and for another maker's file only
  // when it has that component. Horizontal, Vertical: from the start, and for
  // another maker's file only with that component. Zoom: from the first load that
  // opens its file. Elevation: while the pattern has elevation cuts.
  enum class EnableGroup {
    Always,
    Pattern,
    PatternHorizontal,
    PatternVertical,
    Horizontal,
    Vertical,
    Zoom,
    Elevation
  };
  struct Control {
    const char* name = nullptr;  // objectName, as tests and the design know it
    Place place = Place::None;
    const char* caption = nullptr;  // menu text, or a button's caption or tip
    // Where along its place: a toolbar button's left edge or a scale-panel
    // button's top (twips), a popup item's rank; menus keep the table's order.
    double at = 0;
    const char* icon = nullptr;  // a toolbar button's picture
    // A popup item or button that also runs a row is never disabled, unless it
    // follows the row's group.
    bool followsGroup = false;
  };
  // What a control runs: a command of the window, the same told which control ran
  // it, or the same with a value (the zoom a Zoom item sets).
  struct Handler {
    void (MainWindow::*plain)() = nullptr;
    void (MainWindow::*named)(const QString& control) = nullptr;
    void (MainWindow::*valued)(double value) = nullptr;
    double value = 0;
    Handler() = default;
    Handler(void (MainWindow::*run)()) : plain(run) {}
    Handler(void (MainWindow::*run)(const QString&)) : named(run) {}
    Handler(void (MainWindow::*run)(double), double v) : valued(run), value(v) {}
  };
  struct ActionRow {
    Control control;            // the menu item, submenu or button named for the action
    Place opens = Place::None;  // a submenu: the place its items name
    QKeyCombination shortcut = {};
    bool checkable = false;
    Handler run = {};
    EnableGroup group = EnableGroup::Always;
    std::array<Control, 2> alsoRunBy{};  // popup items and buttons that run the same
  };

 private:
  static const ActionRow kActions[];
  // A control the table made, with its row.
  struct Bound {
    const ActionRow* row;
    const Control* control;
    QAction* action;  // a menu item, or the item of a submenu
    QMenu* menu;
    QAbstractButton* button;
  };

  // Makes every control of the table in its place and connects it to its handler.
  void BuildCommands();
  void RunAction(const ActionRow& row, const QString& control);
  void SetGroupEnabled(EnableGroup group, bool enabled);
  QAction* ActionNamed(const char* name) const;

  // ---- the commands of the table, besides the public ones ---------------------------
  void ExportCommand(const QString& item);  // the Save items
  void SetZoom(double zoom);                // the Zoom items
  void ZoomOutKeepingPlace();               // the popup's Zoom Out
  void ZoomOutToTop();                      // the toolbar's Zoom Out
  void PowerCursorCommand();
  void PrintSheet();
  void ScaleToRms();
  void ScaleToMaximum();
  void RotateCommand();
  void OpenScalePanel();  // Command8
  void ScaleFromPanelToMaximum();
  void ScaleFromPanelToRms();
  void CloseScalePanel();
  void UpgradeCommand();
  // Opens the elevation window on the pattern's cuts.
  void ElevationCommand();

  void BuildClientArea();
  void BuildToolbar();
  void BuildScalePanel();
  // Connects the sheet, the bars and the keyboard to the classes that do the work.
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
  // Enables the elevation items for a pattern with cuts, and redraws an open
  // elevation window (keeping its cut when the pattern was only turned or scaled).
  void FollowElevation(bool samePattern);

  // The values list window, created hidden the first time a command touches it.
  // Its state is what the load, List, scaling and rotation commands feed.
  list::ValuesListWindow& ListWindow();
  ValuesListState& List();

  void Scale(ScaleMode mode);
  void ScaleFromPanel(ScaleMode mode);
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
  SheetSurface* Picture1 = nullptr;
  ScrollBar16* VScroll1 = nullptr;
  ScrollBar16* HScroll1 = nullptr;
  QFrame* Picture3 = nullptr;  // scale panel
  QLabel* Picture3Caption = nullptr;
  QLabel* Label1 = nullptr;    // comments box
  QLabel* LoadNote = nullptr;  // under the comments box: what a damaged file's reading passed over
  QLabel* Label2 = nullptr;    // web link
  QLabel* Label3 = nullptr;    // power-cursor readout
  QLabel* Image1 = nullptr;    // logo
  QTimer* Timer1 = nullptr;    // start-up timer

  // The popup menu of the sheet (never in the menu bar); its items, the menus,
  // the toolbar buttons and the scale panel's buttons are the table's.
  QMenu* mnuPopup = nullptr;
  std::vector<Bound> bound_;

  // Other windows, reached through the main window and closed with it.
  SplashWindow* Sizer = nullptr;
  QPointer<list::ValuesListWindow> scroller;  // values list window
  QPointer<QWidget> Dialog;                   // association dialog
  QPointer<QWidget> Fhyper;                   // upgrade dialog
  QPointer<ElevationWindow> elevation;        // the elevation cuts of the pattern
};

}  // namespace vantrel::app
