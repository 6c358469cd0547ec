// The main window: the action table of every command and the controls made from
// it, the window's own commands (load, scaling, rotation, list, elevation, drops),
// the start-up timer, the End command and the shutdown, and its ties to the
// desktop. Reading a file, exports, printing and the sheet view are classes of
// their own.
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/ElevationWindow.h"
#include "app/PowerCursor.h"
#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SheetView.h"
#include "app/SheetWheelHook.h"
#include "app/SplashWindow.h"
#include "app/ViewerBranding.h"
#include "core/canvas/BrandPictures.h"
#include "core/formats/Interchange.h"
#include "core/list/ValuesList.h"
#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "desktop/AssociationDialog.h"
#include "desktop/FileAssociation.h"
#include "desktop/UpgradeDialog.h"
#include "files/FileAccess.h"
#include "list/ValuesListWindow.h"
#include "qt/BrandImages.h"
#include "qt/Fonts.h"
#include "qt/QPainterCanvas.h"

namespace vantrel::app {
namespace {

// Design size of the window, twips.
constexpr double kDesignWidth = 6405;
constexpr double kDesignHeight = 7365;
constexpr double kCollapsedWidth = 3535;

const QColor kNavy = ToQColor(colors::Navy);
const QColor kLinkDarkRed = ToQColor(colors::DarkRed);
const QColor kReadoutMagenta = ToQColor(colors::ReadoutMagenta);

void SetTextColors(QLabel* label, const QColor& text, const QColor& background) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Window, background);
  label->setPalette(pal);
  label->setAutoFillBackground(true);
}

const QString kSection = QStringLiteral("Startup");
const QString kZoomKey = QStringLiteral("Size");
const QString kOpenFolderKey = QStringLiteral("OpenFolder");
const QString kSaveFolderKey = QStringLiteral("SaveFolder");

}  // namespace

// ---- the action table ------------------------------------------------------------------
// Every command of the window, once: the control named for it with its caption,
// shortcut and place, what it runs, when it is enabled, and the popup items and
// buttons that run it too. The menus, the popup menu, the toolbar and the scale
// panel are made from these rows in this order (the popup, toolbar and panel by
// their `at`), and a handler that does not exist does not compile.
using P = MainWindow::Place;
using G = MainWindow::EnableGroup;
const MainWindow::ActionRow MainWindow::kActions[] = {
    // File
    {.control = {"Fle", P::MenuBar, "&File"}, .opens = P::File},
    {.control = {"Lod", P::File, "&Load"},
     .shortcut = Qt::CTRL | Qt::Key_L,
     .run = &MainWindow::LoadCommand,
     .alsoRunBy = {{{"Command4", P::Toolbar, "Open Pattern", 40, "open"}}}},
    {.control = {"sve", P::File, "&Save"}, .opens = P::Save, .group = G::Pattern},
    {.control = {"Txt", P::Save, "&Text"}, .opens = P::SaveText, .group = G::Pattern},
    {.control = {"horz", P::SaveText, "&Horizontal"},
     .shortcut = Qt::CTRL | Qt::Key_H,
     .run = &MainWindow::ExportCommand,
     .group = G::PatternHorizontal},
    {.control = {"vert", P::SaveText, "&Vertical"},
     .shortcut = Qt::CTRL | Qt::Key_V,
     .run = &MainWindow::ExportCommand,
     .group = G::PatternVertical},
    {.control = {"RSF", P::Save, "&ComStudy"}, .opens = P::SaveComStudy, .group = G::Pattern},
    {.control = {"Radhorz", P::SaveComStudy, "&Horizontal"},
     .run = &MainWindow::ExportCommand,
     .group = G::PatternHorizontal},
    {.control = {"RADVERT", P::SaveComStudy, "&Vertical"},
     .run = &MainWindow::ExportCommand,
     .group = G::PatternVertical},
    {.control = {"csv", P::Save, "&Spread Sheet"}, .opens = P::SaveSpreadSheet},
    {.control = {"csvh", P::SaveSpreadSheet, "&Horizontal"},
     .run = &MainWindow::ExportCommand,
     .group = G::Horizontal},
    {.control = {"csvv", P::SaveSpreadSheet, "&Vertical"},
     .run = &MainWindow::ExportCommand,
     .group = G::Vertical},
    {.control = {"EDX", P::Save, "&EDX"}, .opens = P::SaveEdx},
    {.control = {"EDH", P::SaveEdx, "&Horizontal"},
     .run = &MainWindow::ExportCommand,
     .group = G::Horizontal},
    {.control = {"EDV", P::SaveEdx, "&Vertical"}, .run = &MainWindow::ExportCommand, .group = G::Vertical},
    {.control = {"lst", P::File, "Li&st"},
     .shortcut = Qt::CTRL | Qt::Key_S,
     .run = &MainWindow::ListCommand,
     .group = G::Pattern,
     .alsoRunBy = {{{"Plist", P::Popup, "List", 6}, {"Command6", P::Toolbar, "List Data", 3120, "list"}}}},
    {.control = {"Vie", P::File, "&View"}, .run = &MainWindow::RedrawSheet, .group = G::Pattern},
    {.control = {"Elev", P::File, "Elev&ation"},
     .run = &MainWindow::ElevationCommand,
     .group = G::Elevation,
     .alsoRunBy = {{{"Pelev", P::Popup, "Elevation", 7, nullptr, true}}}},
    {.control = {"Prtstp", P::File, "&Print"},
     .shortcut = Qt::CTRL | Qt::Key_P,
     .run = &MainWindow::PrintSheet,
     .group = G::Pattern,
     .alsoRunBy = {{{"Pprin", P::Popup, "Print", 8},
                    {"Command7", P::Toolbar, "Print Pattern", 3600, "print"}}}},
    {.control = {"Nd", P::File, "&End"}, .shortcut = Qt::CTRL | Qt::Key_E, .run = &MainWindow::EndCommand},
    // Rotate, Scale, UpGrade
    {.control = {"Rotate", P::MenuBar, "&Rotate"},
     .run = &MainWindow::RotateCommand,
     .group = G::Pattern,
     .alsoRunBy = {{{"rtt", P::Popup, "Rot&ate", 4},
                    {"Command5", P::Toolbar, "Rotate Pattern", 1920, "rotate"}}}},
    {.control = {"scl", P::MenuBar, "&Scale"}, .opens = P::Scale, .group = G::Pattern},
    {.control = {"rms", P::Scale, "&RMS"},
     .checkable = true,
     .run = &MainWindow::ScaleToRms,
     .alsoRunBy = {{{"PRMS", P::PopupScale, "RMS", 2}}}},
    {.control = {"maxi", P::Scale, "&Maximum"},
     .checkable = true,
     .run = &MainWindow::ScaleToMaximum,
     .alsoRunBy = {{{"PMaxi", P::PopupScale, "Maximum", 1}}}},
    {.control = {"UPG", P::MenuBar, "&UpGrade"}, .run = &MainWindow::UpgradeCommand},
    // Zoom
    {.control = {"Zom", P::MenuBar, "&Zoom"}, .opens = P::Zoom, .group = G::Zoom},
    {.control = {"fif", P::Zoom, "50%"}, .run = {&MainWindow::SetZoom, 0.5}},
    {.control = {"svf", P::Zoom, "75%"}, .run = {&MainWindow::SetZoom, 0.75}},
    {.control = {"hun", P::Zoom, "100%"}, .run = {&MainWindow::SetZoom, 1}},
    {.control = {"hunt", P::Zoom, "125%"}, .run = {&MainWindow::SetZoom, 1.25}},
    {.control = {"hunf", P::Zoom, "150%"}, .run = {&MainWindow::SetZoom, 1.5}},
    {.control = {"hunsf", P::Zoom, "175%"}, .run = {&MainWindow::SetZoom, 1.75}},
    {.control = {"thP", P::Zoom, "200%"}, .run = {&MainWindow::SetZoom, 2}},
    // The popup menu and the toolbar alone
    {.control = {"zmi", P::Popup, "Zoom &In", 1},
     .run = &MainWindow::ZoomIn,
     .alsoRunBy = {{{"Command2", P::Toolbar, "Zoom In", 960, "zoom-in"}}}},
    {.control = {"zmo", P::Popup, "Zoom &Out", 2}, .run = &MainWindow::ZoomOutKeepingPlace},
    {.control = {"Command1", P::Toolbar, "Zoom Out", 500, "zoom-out"}, .run = &MainWindow::ZoomOutToTop},
    {.control = {"pocs", P::Popup, "Power &Cursor", 3},
     .checkable = true,
     .run = &MainWindow::PowerCursorCommand,
     .alsoRunBy = {{{"Command3", P::Toolbar, "Power Cursor", 1440, "power-cursor"}}}},
    {.control = {"pscale", P::Popup, "Scale", 5}, .opens = P::PopupScale},
    {.control = {"Pref", P::Popup, "Refresh", 9},
     .run = &MainWindow::RefreshCommand,
     .alsoRunBy = {{{"Command9", P::Toolbar, "Refresh Pattern", 4200, "refresh"}}}},
    // The scale panel
    {.control = {"Command8", P::Toolbar, "Scale Pattern", 2400, "scale"}, .run = &MainWindow::OpenScalePanel},
    {.control = {"Option1", P::ScalePanel, "Maximum", 360}, .run = &MainWindow::ScaleFromPanelToMaximum},
    {.control = {"Option2", P::ScalePanel, "RMS", 630}, .run = &MainWindow::ScaleFromPanelToRms},
    {.control = {"Option3", P::ScalePanel, "Cancel", 900}, .run = &MainWindow::CloseScalePanel},
};

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      frame_(*this, *menuBar(), layout_),
      exports_(doc_, *platform_.dialogs, window_.saveFolder),
      print_(doc_, view_, platform_.printer, *platform_.dialogs),
      loader_(window_, *platform_.dialogs) {
  setObjectName(QStringLiteral("velfax"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(AppIcon());
  setWindowTitle(QString());
  setAcceptDrops(true);
  layout_.SetTwipsPerPixel(platform_.desktop->TwipsPerPixel());
  // The boxes and dialogs the commands show belong to this window: they are centred
  // on it (a box asked again appears where the first one did) and the open dialog
  // blocks this window only.
  if (platform_.dialogs) platform_.dialogs->SetOwner(this);

  BuildClientArea();
  BuildCommands();
  sheet_ = std::make_unique<SheetView>(doc_, view_, window_, frame_, layout_, *platform_.desktop,
                                       SheetView::Controls{this, Picture1, VScroll1, HScroll1, Picture2,
                                                           Label1, Label2, Label3, Image1, LoadNote});
  cursor_ =
      std::make_unique<PowerCursorTool>(view_, window_, layout_, *platform_.dialogs,
                                        PowerCursorTool::Controls{Picture1, Label3, VScroll1, HScroll1,
                                                                  Picture3, mnuPopup, ActionNamed("pocs")});
  Wire();

  frame_.Rect() = TwipsRect{0, 0, kDesignWidth, kDesignHeight};
  frame_.Apply();

  // Creation: the splash first, then the wheel hook, the chrome and the width.
  Sizer = new SplashWindow(*this, *platform_.desktop, layout_.TwipsPerPixel(), screen());
  Sizer->show();
  Sizer->Sizer_Load();
  sheetWheel_ = new SheetWheelHook(VScroll1, this);
  sheetWheel_->Install(Picture1, {VScroll1, HScroll1});
  frame_.MeasureChrome();
  frame_.Rect().width = kCollapsedWidth;
  frame_.Apply();
}

MainWindow::~MainWindow() {
  if (Sizer) {
    delete Sizer;
    Sizer = nullptr;
  }
}

void MainWindow::WaitForSplash() { hide(); }

void MainWindow::PlaceInWorkArea(const TwipsRect& area) {
  frame_.Rect().left = area.left;
  frame_.Rect().top = area.top;
  frame_.Apply();
  window_.workArea = area;
}

void MainWindow::TakeOver() {
  show();
  raise();
  activateWindow();
  Timer1->start();
}

void MainWindow::BuildClientArea() {
  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);

  Picture1 = new SheetSurface(client);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  layout_.Place(Picture1, {0, 360, 6285, 6855});

  Label1 = new QLabel(Picture1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColors(Label1, kNavy, Qt::white);
  QFont commentsFont(DrawnFamily(QStringLiteral("Arial")));
  commentsFont.setBold(true);
  commentsFont.setPointSizeF(7.5);
  Label1->setFont(commentsFont);
  layout_.Place(Label1, {});

  // What a damaged file's lenient reading passed over; shown until the next load.
  LoadNote = new QLabel(Picture1);
  LoadNote->setObjectName(QStringLiteral("LoadNote"));
  LoadNote->setWordWrap(true);
  LoadNote->setTextFormat(Qt::PlainText);
  LoadNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColors(LoadNote, kLinkDarkRed, Qt::white);
  QFont noteFont(DrawnFamily(QStringLiteral("Arial")));
  noteFont.setPointSizeF(7.5);
  LoadNote->setFont(noteFont);
  LoadNote->hide();

  Label2 = new QLabel(WebLinkCaption(), Picture1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // captions sit at the top of a label
  SetTextColors(Label2, kLinkDarkRed, Qt::white);
  QFont linkFont(DrawnFamily(QStringLiteral("Arial")));
  linkFont.setBold(true);
  linkFont.setItalic(true);
  linkFont.setPointSizeF(6);
  Label2->setFont(linkFont);
  Label2->setCursor(Qt::PointingHandCursor);
  layout_.Place(Label2, {0, 0, 0, 0});

  Label3 = new QLabel(Picture1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setTextFormat(Qt::PlainText);
  SetTextColors(Label3, kReadoutMagenta, Qt::white);
  Label3->setMouseTracking(true);
  // Moves over the readout move the readout only; the sheet does not see them.
  Label3->setAttribute(Qt::WA_NoMousePropagation);
  Label3->hide();

  Image1 = new QLabel(Picture1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  layout_.Place(Image1, {});

  VScroll1 = new ScrollBar16(Qt::Vertical, client);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->SetMin(0);
  VScroll1->SetMax(32767);
  VScroll1->SetSmallChange(300);
  VScroll1->SetLargeChange(100);
  layout_.Place(VScroll1, {6000, 380, 255, 6915});

  HScroll1 = new ScrollBar16(Qt::Horizontal, client);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->SetMin(0);
  layout_.Place(HScroll1, {-240, 7200, 6615, 255});

  BuildToolbar();
  BuildScalePanel();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(40);
  Timer1->setSingleShot(false);  // the handler switches it off on its first tick

  // The sheet slides under the toolbar and the bars; the panel lies over all.
  Picture1->lower();
  Picture2->raise();
  VScroll1->raise();
  HScroll1->raise();
  Picture3->raise();
}

void MainWindow::BuildScalePanel() {
  Picture3 = new QFrame(client);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->setFrameShape(QFrame::Box);
  Picture3->setAutoFillBackground(true);
  QPalette pal = Picture3->palette();
  pal.setColor(QPalette::Window, Qt::white);
  Picture3->setPalette(pal);
  layout_.Place(Picture3, {2400, 360, 1695, 1215});

  Picture3Caption = new QLabel(QStringLiteral("Scale Pattern:"), Picture3);
  Picture3Caption->setObjectName(QStringLiteral("Picture3Caption"));
  layout_.Place(Picture3Caption, {120, 60, 1455, 255});

  Picture3->hide();
}

void MainWindow::SetMenuEnabled(QMenu* menu, bool enabled) {
  menu->setEnabled(enabled);
  menu->menuAction()->setEnabled(enabled);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame is known once the window is on screen; keep the outer size.
  frame_.MeasureChrome();
  frame_.Apply();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton && Label2->rect().contains(e->position().toPoint())) OpenWebLink();
  } else if (watched == Label3 && event->type() == QEvent::MouseMove) {
    cursor_->ReadoutMoved(static_cast<QMouseEvent*>(event)->position() * layout_.TwipsPerPixel());
  } else if (watched == Picture2 && event->type() == QEvent::MouseMove) {
    Picture3->hide();  // a move over the toolbar closes the scale panel
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// The files among what is dragged: local paths of regular files, in their order.
QStringList DraggedFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFiles(event->mimeData()).isEmpty()) {
    event->ignore();  // text, a folder, a web address: no drop here
    return;
  }
  event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedFiles(event->mimeData()).isEmpty())
    event->ignore();
  else
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DraggedFiles(event->mimeData());
  if (files.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The load shows dialogs of its own: it runs once the drop has ended, so the
  // program the file came from is not kept waiting.
  QTimer::singleShot(0, this, [this, files] { OpenDroppedFiles(files); });
}

void MainWindow::OpenDroppedFiles(const QStringList& files) {
  window_.Text1 = NativePath(files.front()).toStdString();
  LoadCommand();
  if (files.size() < 2) return;
  MessageRequest m;
  m.caption = QStringLiteral("Open Kesto Pattern");
  const qsizetype left = files.size() - 1;
  m.text = QStringLiteral("%1 files were dropped; only the first was opened:\n%2\n\n%3")
               .arg(files.size())
               .arg(QDir::toNativeSeparators(files.front()),
                    left == 1 ? QStringLiteral("The other one was left.")
                              : QStringLiteral("The other %1 were left.").arg(left));
  m.buttons = MessageButtons::Ok;
  m.icon = MessageIcon::Information;
  platform_.dialogs->MessageBox(m);
}

void MainWindow::StyleWebLinkAsLink() {
  QFont f = Label2->font();
  f.setUnderline(true);
  Label2->setFont(f);
  QPalette pal = Label2->palette();
  pal.setColor(QPalette::WindowText, ToQColor(colors::LinkBlue));
  Label2->setPalette(pal);
  Label2->setCursor(Qt::PointingHandCursor);
}

void MainWindow::ShowLoadNote(const std::string& note) {
  LoadNote->setText(QString::fromStdString(note));
  LoadNote->setVisible(!note.empty());
  sheet_->PlaceLoadNote();
}

void MainWindow::OpenScalePanel() {
  for (QPushButton* b : Picture3->findChildren<QPushButton*>()) b->setChecked(false);
  Picture3->show();
  Picture3->raise();
}

void MainWindow::ScaleFromPanelToMaximum() { ScaleFromPanel(ScaleMode::Maximum); }

void MainWindow::ScaleFromPanelToRms() { ScaleFromPanel(ScaleMode::Rms); }

void MainWindow::CloseScalePanel() { Picture3->hide(); }

void MainWindow::ScaleFromPanel(ScaleMode mode) {
  Scale(mode);
  Picture3->hide();
}

// The load command: asks for a pattern file (or takes the one handed over at
// start-up), reads it into the document and redraws the sheet.
void MainWindow::LoadCommand() {
  // The next mouse move over the sheet puts it back at its home position.
  window_.Text22 = "Text2";
  StyleWebLinkAsLink();
  VScroll1->SetValue(VScroll1->Min());
  doc_.Text3 = false;
  ListWindow().SetScrollValue(0);

  // Collapse to the title and menu bars until a sheet is drawn.
  frame_.MeasureChrome();
  frame_.Rect().height = frame_.ChromeHeight();
  frame_.Rect().width = 3535;
  frame_.Apply();
  Picture1->Clear();
  ShowLoadNote({});
  List().ClearLists();

  // At first run the association question is open too; each keeps clear of the other.
  const std::optional<QString> path =
      loader_.ChoosePath(Dialog && Dialog->isVisible() ? Dialog.data() : nullptr);
  if (!path) return;
  // The window stays collapsed and empty when the file cannot be read.
  const std::optional<QByteArray> bytes = loader_.Read(*path);
  if (!bytes) return;
  window_.openFolder = QFileInfo(*path).absolutePath();
  // Elevation cuts come only with another maker's file; a refused file keeps the
  // last pattern's.
  std::vector<ElevationCut> previousCuts = std::exchange(doc_.ElevationCuts, {});
  const std::optional<LoadOutcome> loaded = loader_.Load(doc_, *path, *bytes);
  if (!loaded) {
    doc_.ElevationCuts = std::move(previousCuts);
    return;
  }
  SetGroupEnabled(G::Zoom, true);
  ShowLoadedOutcome(*loaded, *path);
}

void MainWindow::ScaleToRms() { Scale(ScaleMode::Rms); }

void MainWindow::ScaleToMaximum() { Scale(ScaleMode::Maximum); }

// Scaling and rotation as the user meets them: the warning and input boxes, the
// check marks, then the document operation, the list window and the redraw.
void MainWindow::Scale(ScaleMode mode) {
  // Shown before every scaling, whether or not anything will change; the answer
  // is not examined.
  MessageRequest warning;
  warning.text = QStringLiteral("Changing the scale of some patterns may not reflect a true power ratio.");
  warning.caption = QStringLiteral("Scale Pattern");
  warning.buttons = MessageButtons::Ok;
  warning.icon = MessageIcon::None;
  platform_.dialogs->MessageBox(warning);

  ActionNamed("rms")->setChecked(mode == ScaleMode::Rms);
  ActionNamed("maxi")->setChecked(mode == ScaleMode::Maximum);
  ScalePattern(doc_, mode);
  ShowScaledPattern(List(), doc_);
  List().Caption = PatternCaptionText().toStdString();
  setWindowTitle(PatternCaptionText());
  ListWindow().ShowState();
  RedrawSheet();
  FollowElevation(true);
}

void MainWindow::RotateCommand() {
  List().ClearLists();
  // Asked until the answer lies in -359..359. Cancelling gives the empty text,
  // which reads 0 and is accepted, so a user always has a way out; there is no
  // limit on the number of asks, as each one waits for the user.
  std::string answer;
  do {
    answer = platform_.dialogs
                 ->InputBox(QStringLiteral("Enter a value from -359 to 359."),
                            QStringLiteral("Pattern Rotation"), QStringLiteral("1"))
                 .toStdString();
  } while (!RotationAnswerAccepted(answer));
  RotatePattern(doc_, ReadNumber(answer));
  ShowRotatedPattern(List(), doc_);
  ListWindow().ShowState();
  RedrawSheet();
  FollowElevation(true);
}

void MainWindow::RedrawSheet() { sheet_->Redraw(); }

void MainWindow::ZoomIn() { sheet_->ZoomIn(); }

void MainWindow::ZoomOut(bool scrollToTop) { sheet_->ZoomOut(scrollToTop); }

void MainWindow::ZoomOutKeepingPlace() { ZoomOut(false); }

void MainWindow::ZoomOutToTop() { ZoomOut(true); }

void MainWindow::SetZoom(double zoom) { sheet_->SetZoom(zoom); }

void MainWindow::RefreshCommand() { sheet_->Refresh(); }

void MainWindow::PowerCursorCommand() { cursor_->Toggle(); }

void MainWindow::ExportCommand(const QString& item) { exports_.Run(item); }

void MainWindow::PrintSheet() { print_.Run(Label1->text(), this); }

void MainWindow::BuildToolbar() {
  Picture2 = new QFrame(client);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setFrameShape(QFrame::StyledPanel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  Picture2->setMouseTracking(true);
  layout_.Place(Picture2, {0, -70, 6375, 500});
}

void MainWindow::BuildCommands() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));
  // The menu bar belongs to the window, also on desktops with a global menu.
  bar->setNativeMenuBar(false);
  mnuPopup = new QMenu(QStringLiteral("Popup Menu"), this);
  mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
  mnuPopup->menuAction()->setObjectName(QStringLiteral("mnuPopup"));

  // The submenus first, so that every control finds the menu of its place.
  std::map<Place, QMenu*> menus{{Place::Popup, mnuPopup}};
  for (const ActionRow& row : kActions) {
    if (row.opens == Place::None) continue;
    auto* menu = new QMenu(QString::fromUtf8(row.control.caption), this);
    menu->setObjectName(QString::fromLatin1(row.control.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(row.control.name));
    menus[row.opens] = menu;
  }

  // Every control in its place: menus in the table's order, the rest by `at`.
  struct Entry {
    const ActionRow* row;
    const Control* control;
  };
  std::vector<Entry> entries;
  for (const ActionRow& row : kActions) {
    entries.push_back({&row, &row.control});
    for (const Control& also : row.alsoRunBy)
      if (also.name) entries.push_back({&row, &also});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.control->at < b.control->at; });

  for (const Entry& e : entries) {
    const ActionRow& row = *e.row;
    const Control& c = *e.control;
    const QString name = QString::fromLatin1(c.name);
    const QString caption = QString::fromUtf8(c.caption);
    const bool named = &c == &row.control;  // the row's own control, not one that also runs it
    Bound bound{&row, &c, nullptr, nullptr, nullptr};
    if (c.place == Place::Toolbar) {
      auto* button = new QToolButton(Picture2);
      button->setObjectName(name);
      button->setToolTip(caption);
      button->setAccessibleName(caption);
      if (const Picture* icon = ToolbarIconPicture(c.icon))
        button->setIcon(PictureIcon(*icon, {16, 20, 24, 32, 40, 48}));
      button->setIconSize(QSize(16, 16));
      // Tab reaches the buttons, left to right, before the scroll bars; a click
      // leaves the focus where it was.
      button->setFocusPolicy(Qt::TabFocus);
      layout_.Place(button, {c.at, 120, 460, 320});
      bound.button = button;
    } else if (c.place == Place::ScalePanel) {
      auto* button = new QPushButton(caption, Picture3);
      button->setObjectName(name);
      button->setCheckable(true);
      button->setAutoExclusive(false);  // cleared all together when the panel opens
      button->setFocusPolicy(Qt::NoFocus);
      layout_.Place(button, {120, c.at, 1455, 255});
      bound.button = button;
    } else if (named && row.opens != Place::None) {
      bound.menu = menus.at(row.opens);
      bound.action = bound.menu->menuAction();
    } else {
      bound.action = new QAction(caption, this);
      bound.action->setObjectName(name);
      if (named) {
        bound.action->setShortcut(row.shortcut);
        bound.action->setCheckable(row.checkable);
      }
    }
    if (bound.action) {
      if (c.place == Place::MenuBar)
        bar->addAction(bound.action);
      else
        menus.at(c.place)->addAction(bound.action);
    }
    if (bound.button)
      connect(bound.button, &QAbstractButton::clicked, this, [this, &row, name] { RunAction(row, name); });
    else if (!bound.menu)
      connect(bound.action, &QAction::triggered, this, [this, &row, name] { RunAction(row, name); });
    bound_.push_back(bound);
  }

  // Each control starts as its group does: the groups that wait for a pattern start off.
  for (G group : {G::Pattern, G::PatternHorizontal, G::PatternVertical, G::Zoom, G::Elevation})
    SetGroupEnabled(group, false);

  // Tab walks the toolbar left to right, then the bars.
  QWidget* previous = nullptr;
  QList<QToolButton*> buttons = Picture2->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
  QList<QWidget*> order(buttons.begin(), buttons.end());
  order << VScroll1 << HScroll1;
  for (QWidget* next : order) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
}

void MainWindow::RunAction(const ActionRow& row, const QString& control) {
  const Handler& h = row.run;
  if (h.plain)
    (this->*h.plain)();
  else if (h.named)
    (this->*h.named)(control);
  else if (h.valued)
    (this->*h.valued)(h.value);
}

void MainWindow::SetGroupEnabled(EnableGroup group, bool enabled) {
  for (const Bound& b : bound_) {
    if (b.row->group != group || (b.control != &b.row->control && !b.control->followsGroup)) continue;
    if (b.menu)
      SetMenuEnabled(b.menu, enabled);
    else if (b.action)
      b.action->setEnabled(enabled);
    else if (b.button)
      b.button->setEnabled(enabled);
  }
}

QAction* MainWindow::ActionNamed(const char* name) const {
  for (const Bound& b : bound_)
    if (b.action && b.action->objectName() == QLatin1String(name)) return b.action;
  return nullptr;
}

void MainWindow::Wire() {
  // The sheet: the mouse drives the power cursor and the dragging; the bars and
  // the zoom commands go to the view.
  connect(Picture1, &SheetSurface::mousePressed, this,
          [this](Qt::MouseButton, Qt::MouseButtons buttons, QPointF pos) { cursor_->Press(buttons, pos); });
  connect(Picture1, &SheetSurface::mouseMoved, this,
          [this](Qt::MouseButtons buttons, QPointF pos) { cursor_->Move(buttons, pos); });
  connect(Picture1, &SheetSurface::mouseReleased, this, [this] { cursor_->Release(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { sheet_->VerticalBarMoved(); });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { sheet_->HorizontalBarMoved(); });
  for (QWidget* watched : std::initializer_list<QWidget*>{Label2, Label3, Picture2})
    watched->installEventFilter(this);
  connect(Timer1, &QTimer::timeout, this, &MainWindow::StartupTimer);

  // The keyboard reaches the popup menu too: the Menu key and Shift+F10 open it
  // at the centre of the visible sheet.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, &MainWindow::PopupAtSheetCentre);
  }
}

void MainWindow::PopupAtSheetCentre() {
  Picture3->hide();
  // The sheet slides under the client area; its visible part is what lies inside it.
  const QRect visible =
      Picture1->rect().intersected(QRect(Picture1->mapFrom(client, QPoint(0, 0)), client->size()));
  mnuPopup->popup(Picture1->mapToGlobal(visible.center()));
}

void MainWindow::EnablePatternMenus() {
  for (G group : {G::Pattern, G::PatternHorizontal, G::PatternVertical}) SetGroupEnabled(group, true);
  patternMenusEnabled_ = true;
}

void MainWindow::EnableCommandsForComponents() {
  const bool horizontal = !ComponentIsEmpty(doc_, Component::Horizontal);
  const bool vertical = !ComponentIsEmpty(doc_, Component::Vertical);
  SetGroupEnabled(G::Pattern, true);
  // A component the file did not bring is offered, greyed, beside the one it did.
  for (G group : {G::PatternHorizontal, G::Horizontal}) SetGroupEnabled(group, horizontal);
  for (G group : {G::PatternVertical, G::Vertical}) SetGroupEnabled(group, vertical);
}

void MainWindow::ShowLoadedOutcome(const LoadOutcome& outcome, const QString& path) {
  const bool other = outcome.otherMakersFormat;
  otherFileName_ = other ? QFileInfo(path).fileName() : QString();
  FollowElevation(false);
  // Another maker's file fills the list as a .FIG file does: both components.
  ShowLoadedPattern(List(), doc_, other ? PatternKind::Fig : outcome.kind);
  ShowLoadNote(outcome.damageNote);
  if (other) {
    List().Caption = PatternCaptionText().toStdString();
    setWindowTitle(PatternCaptionText());
  } else if (!outcome.windowCaption.empty()) {
    setWindowTitle(QString::fromStdString(outcome.windowCaption));
  }
  ListWindow().ShowState();
  // The spreadsheet and EDX items are always there for our own files.
  if (!other)
    for (G group : {G::Horizontal, G::Vertical}) SetGroupEnabled(group, true);
  if (outcome.kind == PatternKind::Pat && !other) {
    sheet_->Redraw();
    return;
  }
  if (other) {
    if (outcome.enablePatternMenus) EnableCommandsForComponents();
  } else if (outcome.enablePatternMenus || patternMenusEnabled_) {
    EnablePatternMenus();
  }
  Label1->setText(QString::fromStdString(outcome.commentsCaption));
  sheet_->Redraw();
}

void MainWindow::ElevationCommand() {
  if (doc_.ElevationCuts.empty()) return;
  if (!elevation) elevation = new ElevationWindow(this);
  elevation->ShowPattern(doc_, PatternCaptionText(), otherFileName_, false);
  elevation->show();
  elevation->raise();
  elevation->activateWindow();
}

void MainWindow::FollowElevation(bool samePattern) {
  const bool cuts = !doc_.ElevationCuts.empty();
  SetGroupEnabled(G::Elevation, cuts);
  if (!elevation || !elevation->isVisible()) return;
  if (!cuts) {
    elevation->hide();
    return;
  }
  elevation->ShowPattern(doc_, PatternCaptionText(), otherFileName_, samePattern);
}

QString MainWindow::PatternCaptionText() const {
  const auto& hf = doc_.HeaderFields;
  if (!otherFileName_.isEmpty() && TrimBlanks(hf[field::CallSign]).empty() &&
      TrimBlanks(hf[field::FigureNumber]).empty())
    return otherFileName_;
  return QString::fromStdString(PatternCaption(doc_));
}

void MainWindow::StartupTimer() {
  Timer1->stop();
  sheet_->StartShowingLogo();
  view_.ZoomFactor =
      ReadNumber(platform_.settings->ReadText(kSection, kZoomKey, QStringLiteral(".6")).toStdString());
  window_.openFolder = platform_.settings->ReadText(kSection, kOpenFolderKey, QString());
  window_.saveFolder = platform_.settings->ReadText(kSection, kSaveFolderKey, QString());
  FirstRunCheck();
  // View, List, Rotate and Save, with the rest of their group, wait for a pattern.
  SetGroupEnabled(G::Pattern, false);
  FillSineCosineTables(view_);
  // The path is used exactly as given: file names differ by case on most systems.
  if (!commandLine_.isEmpty()) setWindowTitle(commandLine_);
  window_.Text1 = NativePath(windowTitle()).toStdString();
  try {
    LoadCommand();
  } catch (const std::exception&) {
    // Whatever the load could not do, the window stays usable.
  }
}

void MainWindow::EndCommand() {
  for (QWidget* w : {Dialog.data(), Fhyper.data(), static_cast<QWidget*>(scroller.data()),
                     static_cast<QWidget*>(Sizer), static_cast<QWidget*>(elevation.data())})
    if (w && w->isVisible()) w->close();
  close();
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (QWidget* w : {Dialog.data(), Fhyper.data(), static_cast<QWidget*>(scroller.data()),
                     static_cast<QWidget*>(Sizer), static_cast<QWidget*>(elevation.data())})
    if (w) w->close();
  if (Sizer) Sizer->StopTimers();
  Timer1->stop();
  platform_.settings->WriteText(kSection, kZoomKey, QString::fromStdString(NumberText(view_.ZoomFactor)));
  if (!window_.openFolder.isEmpty())
    platform_.settings->WriteText(kSection, kOpenFolderKey, window_.openFolder);
  if (!window_.saveFolder.isEmpty())
    platform_.settings->WriteText(kSection, kSaveFolderKey, window_.saveFolder);
  sheetWheel_->Remove();
  emit shutDown();
}

list::ValuesListWindow& MainWindow::ListWindow() {
  if (!scroller) {
    // Created hidden; it stays above the other windows for as long as it lives.
    scroller = new list::ValuesListWindow(layout_.TwipsPerPixel(), this,
                                          list::ValuesListWindow::Controls::WhenShown);
    platform_.desktop->KeepOnTop(scroller);
  }
  return *scroller;
}

ValuesListState& MainWindow::List() { return ListWindow().State(); }

void MainWindow::ListCommand() {
  ListWindow().RunListCommand(doc_, PatternCaptionText().toStdString());
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainWindow::FirstRunCheck() {
  // Offered only when the program is started from its own folder (the program's
  // own file name stands for the program file of that folder) and the question
  // has not been answered there.
  const QString folder = QDir::currentPath().trimmed();
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (program.isEmpty() || !QFileInfo(QDir(folder).filePath(program)).isFile()) return;
  if (!desktop::ShouldOfferAssociation(folder, program)) return;
  if (Dialog) return;
  auto* dialog =
      new desktop::AssociationDialog(platform_, folder, program, desktop::CreatePlatformRegistrar(), this);
  Dialog = dialog;
  dialog->show();
}

void MainWindow::UpgradeCommand() {
  if (!Fhyper) Fhyper = new desktop::UpgradeDialog(platform_, this);
  Fhyper->show();
  Fhyper->raise();
  Fhyper->activateWindow();
}

void MainWindow::OpenWebLink() { platform_.desktop->OpenUrl(QString::fromUtf8(branding::kHomePageAddress)); }

}  // namespace vantrel::app
