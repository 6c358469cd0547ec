// The main window: its controls, the one table of commands that wires them, the
// start-up timer, the End command and the shutdown, and its ties to the desktop.
// The load and the pattern operations run in LoadCommand.cpp and
// PatternOperations.cpp; exports, printing and the sheet view are classes of their own.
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
#include <exception>
#include <functional>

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

// The zoom factor a Zoom menu item sets.
double ZoomOfMenuItem(const QString& name) {
  static const std::pair<const char*, double> zooms[] = {
      {"fif", 0.5}, {"svf", 0.75}, {"hun", 1}, {"hunt", 1.25}, {"hunf", 1.5}, {"hunsf", 1.75}, {"thP", 2}};
  for (const auto& [item, zoom] : zooms)
    if (name == QLatin1String(item)) return zoom;
  return 1;
}

QAction* Item(QWidget* owner, QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}, bool enabled = true) {
  auto* a = new QAction(caption, owner);
  a->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  a->setEnabled(enabled);
  menu->addAction(a);
  return a;
}

QMenu* Submenu(QWidget* owner, QMenu* parentMenu, const char* name, const QString& caption,
               bool enabled = true) {
  auto* m = new QMenu(caption, owner);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  parentMenu->addMenu(m);
  MainWindow::SetMenuEnabled(m, enabled);
  return m;
}

QMenu* TopMenu(QMenuBar* bar, QWidget* owner, const char* name, const QString& caption, bool enabled = true) {
  auto* m = new QMenu(caption, owner);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  bar->addMenu(m);
  MainWindow::SetMenuEnabled(m, enabled);
  return m;
}

QAction* TopItem(QMenuBar* bar, QWidget* owner, const char* name, const QString& caption,
                 bool enabled = true) {
  auto* a = new QAction(caption, owner);
  a->setObjectName(QString::fromLatin1(name));
  a->setEnabled(enabled);
  bar->addAction(a);
  return a;
}

}  // namespace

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
  BuildMenus();
  BuildPopupMenu();
  sheet_ = std::make_unique<SheetView>(doc_, view_, window_, frame_, layout_, *platform_.desktop,
                                       SheetView::Controls{this, Picture1, VScroll1, HScroll1, Picture2,
                                                           Label1, Label2, Label3, Image1, LoadNote});
  cursor_ = std::make_unique<PowerCursorTool>(
      view_, window_, layout_, *platform_.dialogs,
      PowerCursorTool::Controls{Picture1, Label3, VScroll1, HScroll1, Picture3, mnuPopup, pocs});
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
  QFont commentsFont(QStringLiteral("Arial"));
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
  QFont noteFont(QStringLiteral("Arial"));
  noteFont.setPointSizeF(7.5);
  LoadNote->setFont(noteFont);
  LoadNote->hide();

  Label2 = new QLabel(WebLinkCaption(), Picture1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // captions sit at the top of a label
  SetTextColors(Label2, kLinkDarkRed, Qt::white);
  QFont linkFont(QStringLiteral("Arial"));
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

  auto option = [this](const char* name, const QString& caption, double top) {
    auto* b = new QPushButton(caption, Picture3);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    b->setAutoExclusive(false);  // cleared all together when the panel opens
    b->setFocusPolicy(Qt::NoFocus);
    layout_.Place(b, {120, top, 1455, 255});
    return b;
  };
  Option1 = option("Option1", QStringLiteral("Maximum"), 360);
  Option2 = option("Option2", QStringLiteral("RMS"), 630);
  Option3 = option("Option3", QStringLiteral("Cancel"), 900);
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
  for (QPushButton* b : {Option1, Option2, Option3}) b->setChecked(false);
  Picture3->show();
  Picture3->raise();
}

void MainWindow::ScaleFromPanel(ScaleMode mode) {
  Scale(mode);
  Picture3->hide();
}

void MainWindow::RedrawSheet() { sheet_->Redraw(); }

void MainWindow::ZoomIn() { sheet_->ZoomIn(); }

void MainWindow::ZoomOut(bool scrollToTop) { sheet_->ZoomOut(scrollToTop); }

void MainWindow::RefreshCommand() { sheet_->Refresh(); }

void MainWindow::PrintSheet() { print_.Run(Label1->text(), this); }

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));
  // The menu bar belongs to the window, also on desktops with a global menu.
  bar->setNativeMenuBar(false);

  Fle = TopMenu(bar, this, "Fle", QStringLiteral("&File"));
  Lod = Item(this, Fle, "Lod", QStringLiteral("&Load"), QKeySequence(Qt::CTRL | Qt::Key_L));
  sve = Submenu(this, Fle, "sve", QStringLiteral("&Save"), false);
  Txt = Submenu(this, sve, "Txt", QStringLiteral("&Text"), false);
  horz = Item(this, Txt, "horz", QStringLiteral("&Horizontal"), QKeySequence(Qt::CTRL | Qt::Key_H), false);
  vert = Item(this, Txt, "vert", QStringLiteral("&Vertical"), QKeySequence(Qt::CTRL | Qt::Key_V), false);
  RSF = Submenu(this, sve, "RSF", QStringLiteral("&ComStudy"), false);
  Radhorz = Item(this, RSF, "Radhorz", QStringLiteral("&Horizontal"), {}, false);
  RADVERT = Item(this, RSF, "RADVERT", QStringLiteral("&Vertical"), {}, false);
  csv = Submenu(this, sve, "csv", QStringLiteral("&Spread Sheet"));
  csvh = Item(this, csv, "csvh", QStringLiteral("&Horizontal"));
  csvv = Item(this, csv, "csvv", QStringLiteral("&Vertical"));
  EDX = Submenu(this, sve, "EDX", QStringLiteral("&EDX"));
  EDH = Item(this, EDX, "EDH", QStringLiteral("&Horizontal"));
  EDV = Item(this, EDX, "EDV", QStringLiteral("&Vertical"));
  lst = Item(this, Fle, "lst", QStringLiteral("Li&st"), QKeySequence(Qt::CTRL | Qt::Key_S), false);
  Vie = Item(this, Fle, "Vie", QStringLiteral("&View"), {}, false);
  Elev = Item(this, Fle, "Elev", QStringLiteral("Elev&ation"), {}, false);
  Prtstp = Item(this, Fle, "Prtstp", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
  Nd = Item(this, Fle, "Nd", QStringLiteral("&End"), QKeySequence(Qt::CTRL | Qt::Key_E));

  Rotate = TopItem(bar, this, "Rotate", QStringLiteral("&Rotate"), false);
  scl = TopMenu(bar, this, "scl", QStringLiteral("&Scale"), false);
  rms = Item(this, scl, "rms", QStringLiteral("&RMS"));
  maxi = Item(this, scl, "maxi", QStringLiteral("&Maximum"));
  rms->setCheckable(true);
  maxi->setCheckable(true);
  UPG = TopItem(bar, this, "UPG", QStringLiteral("&UpGrade"));
  Zom = TopMenu(bar, this, "Zom", QStringLiteral("&Zoom"), false);
  fif = Item(this, Zom, "fif", QStringLiteral("50%"));
  svf = Item(this, Zom, "svf", QStringLiteral("75%"));
  hun = Item(this, Zom, "hun", QStringLiteral("100%"));
  hunt = Item(this, Zom, "hunt", QStringLiteral("125%"));
  hunf = Item(this, Zom, "hunf", QStringLiteral("150%"));
  hunsf = Item(this, Zom, "hunsf", QStringLiteral("175%"));
  thP = Item(this, Zom, "thP", QStringLiteral("200%"));
}

void MainWindow::BuildPopupMenu() {
  mnuPopup = new QMenu(QStringLiteral("Popup Menu"), this);
  mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
  mnuPopup->menuAction()->setObjectName(QStringLiteral("mnuPopup"));
  zmi = Item(this, mnuPopup, "zmi", QStringLiteral("Zoom &In"));
  zmo = Item(this, mnuPopup, "zmo", QStringLiteral("Zoom &Out"));
  pocs = Item(this, mnuPopup, "pocs", QStringLiteral("Power &Cursor"));
  pocs->setCheckable(true);
  rtt = Item(this, mnuPopup, "rtt", QStringLiteral("Rot&ate"));
  pscale = Submenu(this, mnuPopup, "pscale", QStringLiteral("Scale"));
  PMaxi = Item(this, pscale, "PMaxi", QStringLiteral("Maximum"));
  PRMS = Item(this, pscale, "PRMS", QStringLiteral("RMS"));
  Plist = Item(this, mnuPopup, "Plist", QStringLiteral("List"));
  Pelev = Item(this, mnuPopup, "Pelev", QStringLiteral("Elevation"), {}, false);
  Pprin = Item(this, mnuPopup, "Pprin", QStringLiteral("Print"));
  Pref = Item(this, mnuPopup, "Pref", QStringLiteral("Refresh"));
}

void MainWindow::BuildToolbar() {
  Picture2 = new QFrame(client);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setFrameShape(QFrame::StyledPanel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  Picture2->setMouseTracking(true);
  layout_.Place(Picture2, {0, -70, 6375, 500});

  struct Button {
    QToolButton** member;
    const char* name;
    double x;
    const char* tip;
    const char* icon;
  };
  const Button buttons[] = {
      {&Command4, "Command4", 40, "Open Pattern", "open"},
      {&Command1, "Command1", 500, "Zoom Out", "zoom-out"},
      {&Command2, "Command2", 960, "Zoom In", "zoom-in"},
      {&Command3, "Command3", 1440, "Power Cursor", "power-cursor"},
      {&Command5, "Command5", 1920, "Rotate Pattern", "rotate"},
      {&Command8, "Command8", 2400, "Scale Pattern", "scale"},
      {&Command6, "Command6", 3120, "List Data", "list"},
      {&Command7, "Command7", 3600, "Print Pattern", "print"},
      {&Command9, "Command9", 4200, "Refresh Pattern", "refresh"},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(Picture2);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromLatin1(b.tip));
    button->setAccessibleName(QString::fromLatin1(b.tip));
    if (const Picture* icon = ToolbarIconPicture(b.icon))
      button->setIcon(PictureIcon(*icon, {16, 20, 24, 32, 40, 48}));
    button->setIconSize(QSize(16, 16));
    // Tab reaches the buttons, left to right, before the scroll bars; a click
    // leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    layout_.Place(button, {b.x, 120, 460, 320});
    *b.member = button;
  }
  QWidget* previous = nullptr;
  for (QWidget* next :
       {static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
        static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command8),
        static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command9),
        static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(HScroll1)}) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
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

  // Every command once, with the controls that run it: menu items, popup items,
  // toolbar and scale-panel buttons. A command is told which control ran it.
  struct Command {
    QStringList controls;
    std::function<void(const QString& control)> run;
  };
  const Command commands[] = {
      {{"Lod", "Command4"}, [this](const QString&) { LoadCommand(); }},
      {{"horz", "vert", "Radhorz", "RADVERT", "csvh", "csvv", "EDH", "EDV"},
       [this](const QString& control) { exports_.Run(control); }},
      {{"lst", "Plist", "Command6"}, [this](const QString&) { ListCommand(); }},
      {{"Vie"}, [this](const QString&) { RedrawSheet(); }},
      {{"Elev", "Pelev"}, [this](const QString&) { ElevationCommand(); }},
      {{"Prtstp", "Pprin", "Command7"}, [this](const QString&) { PrintSheet(); }},
      {{"Nd"}, [this](const QString&) { EndCommand(); }},
      {{"Rotate", "rtt", "Command5"}, [this](const QString&) { RotateCommand(); }},
      {{"rms", "PRMS"}, [this](const QString&) { Scale(ScaleMode::Rms); }},
      {{"maxi", "PMaxi"}, [this](const QString&) { Scale(ScaleMode::Maximum); }},
      {{"Command8"}, [this](const QString&) { OpenScalePanel(); }},
      {{"Option1"}, [this](const QString&) { ScaleFromPanel(ScaleMode::Maximum); }},
      {{"Option2"}, [this](const QString&) { ScaleFromPanel(ScaleMode::Rms); }},
      {{"Option3"}, [this](const QString&) { Picture3->hide(); }},
      {{"UPG"}, [this](const QString&) { UpgradeCommand(); }},
      {{"fif", "svf", "hun", "hunt", "hunf", "hunsf", "thP"},
       [this](const QString& control) { sheet_->SetZoom(ZoomOfMenuItem(control)); }},
      {{"zmi", "Command2"}, [this](const QString&) { ZoomIn(); }},
      {{"zmo"}, [this](const QString&) { ZoomOut(false); }},
      {{"Command1"}, [this](const QString&) { ZoomOut(true); }},
      {{"pocs", "Command3"}, [this](const QString&) { cursor_->Toggle(); }},
      {{"Pref", "Command9"}, [this](const QString&) { RefreshCommand(); }},
  };
  for (const Command& command : commands) {
    for (const QString& name : command.controls) {
      const auto run = [run = command.run, name] { run(name); };
      if (auto* action = findChild<QAction*>(name)) {
        connect(action, &QAction::triggered, this, run);
      } else if (auto* button = findChild<QAbstractButton*>(name)) {
        connect(button, &QAbstractButton::clicked, this, run);
      } else {
        qFatal("No control named %s", qPrintable(name));
      }
    }
  }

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
  for (QMenu* m : {sve, Txt, RSF, scl}) SetMenuEnabled(m, true);
  for (QAction* a : {Vie, lst, horz, vert, Radhorz, RADVERT, Prtstp, Rotate}) a->setEnabled(true);
  patternMenusEnabled_ = true;
}

void MainWindow::EnableCommandsForComponents() {
  const bool horizontal = !ComponentIsEmpty(doc_, Component::Horizontal);
  const bool vertical = !ComponentIsEmpty(doc_, Component::Vertical);
  for (QMenu* m : {sve, Txt, RSF, csv, EDX, scl}) SetMenuEnabled(m, true);
  for (QAction* a : {Vie, lst, Prtstp, Rotate}) a->setEnabled(true);
  // A component the file did not bring is offered, greyed, beside the one it did.
  for (QAction* a : {horz, Radhorz, csvh, EDH}) a->setEnabled(horizontal);
  for (QAction* a : {vert, RADVERT, csvv, EDV}) a->setEnabled(vertical);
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
  if (outcome.kind == PatternKind::Pat && !other) {
    sheet_->Redraw();
    return;
  }
  if (other) {
    if (outcome.enablePatternMenus) EnableCommandsForComponents();
  } else {
    // The spreadsheet and EDX items are always there for our own files.
    for (QAction* a : {csvh, csvv, EDH, EDV}) a->setEnabled(true);
    if (outcome.enablePatternMenus || patternMenusEnabled_) EnablePatternMenus();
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
  Elev->setEnabled(cuts);
  Pelev->setEnabled(cuts);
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
  Vie->setEnabled(false);
  lst->setEnabled(false);
  Rotate->setEnabled(false);
  SetMenuEnabled(sve, false);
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
    scroller = new list::ValuesListWindow(layout_.TwipsPerPixel(), this);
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
