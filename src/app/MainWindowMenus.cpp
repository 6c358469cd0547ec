// The menu bar, the toolbar strip and the sheet's popup menu, and the wiring of
// every control to its command.
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/MainWindow.h"
#include "app/PowerCursor.h"
#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SheetView.h"
#include "core/ops/DocumentOps.h"

namespace vantrel::app {

namespace {

void EnableMenu(QMenu* menu, bool enabled) {
  menu->setEnabled(enabled);
  menu->menuAction()->setEnabled(enabled);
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
  EnableMenu(m, enabled);
  return m;
}

QMenu* TopMenu(QMenuBar* bar, QWidget* owner, const char* name, const QString& caption, bool enabled = true) {
  auto* m = new QMenu(caption, owner);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  bar->addMenu(m);
  EnableMenu(m, enabled);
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
    button->setIcon(QIcon(QStringLiteral(":/app/icons/%1.svg").arg(QString::fromLatin1(b.icon))));
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    layout_.Place(button, {b.x, 120, 460, 320});
    *b.member = button;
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
  connect(Option1, &QPushButton::clicked, this, [this] { ScaleFromPanel(ScaleMode::Maximum); });
  connect(Option2, &QPushButton::clicked, this, [this] { ScaleFromPanel(ScaleMode::Rms); });
  connect(Option3, &QPushButton::clicked, Picture3, &QWidget::hide);

  // The menu bar.
  connect(Lod, &QAction::triggered, this, &MainWindow::LoadCommand);
  for (QAction* a : {horz, vert, Radhorz, RADVERT, csvh, csvv, EDH, EDV}) {
    connect(a, &QAction::triggered, this, [this, a] { exports_.Run(a->objectName()); });
  }
  connect(lst, &QAction::triggered, this, &MainWindow::ListCommand);
  connect(Vie, &QAction::triggered, this, &MainWindow::RedrawSheet);
  connect(Prtstp, &QAction::triggered, this, &MainWindow::PrintSheet);
  connect(Nd, &QAction::triggered, this, &MainWindow::EndCommand);
  connect(Rotate, &QAction::triggered, this, &MainWindow::RotateCommand);
  connect(rms, &QAction::triggered, this, [this] { Scale(ScaleMode::Rms); });
  connect(maxi, &QAction::triggered, this, [this] { Scale(ScaleMode::Maximum); });
  connect(UPG, &QAction::triggered, this, &MainWindow::UpgradeCommand);
  const std::pair<QAction*, double> zooms[] = {{fif, 0.5},  {svf, 0.75},   {hun, 1}, {hunt, 1.25},
                                               {hunf, 1.5}, {hunsf, 1.75}, {thP, 2}};
  for (const auto& [action, zoom] : zooms) {
    connect(action, &QAction::triggered, this, [this, zoom = zoom] { sheet_->SetZoom(zoom); });
  }

  // The popup menu.
  connect(zmi, &QAction::triggered, this, &MainWindow::ZoomIn);
  connect(zmo, &QAction::triggered, this, [this] { ZoomOut(false); });
  connect(pocs, &QAction::triggered, this, [this] { cursor_->Toggle(); });
  connect(rtt, &QAction::triggered, this, &MainWindow::RotateCommand);
  connect(PMaxi, &QAction::triggered, this, [this] { Scale(ScaleMode::Maximum); });
  connect(PRMS, &QAction::triggered, this, [this] { Scale(ScaleMode::Rms); });
  connect(Plist, &QAction::triggered, this, &MainWindow::ListCommand);
  connect(Pprin, &QAction::triggered, this, &MainWindow::PrintSheet);
  connect(Pref, &QAction::triggered, this, &MainWindow::RefreshCommand);

  // The toolbar.
  connect(Command4, &QToolButton::clicked, this, &MainWindow::LoadCommand);
  connect(Command1, &QToolButton::clicked, this, [this] { ZoomOut(true); });
  connect(Command2, &QToolButton::clicked, this, &MainWindow::ZoomIn);
  connect(Command3, &QToolButton::clicked, this, [this] { cursor_->Toggle(); });
  connect(Command5, &QToolButton::clicked, this, &MainWindow::RotateCommand);
  connect(Command8, &QToolButton::clicked, this, &MainWindow::OpenScalePanel);
  connect(Command6, &QToolButton::clicked, this, &MainWindow::ListCommand);
  connect(Command7, &QToolButton::clicked, this, &MainWindow::PrintSheet);
  connect(Command9, &QToolButton::clicked, this, &MainWindow::RefreshCommand);
}

void MainWindow::EnablePatternMenus() {
  for (QMenu* m : {sve, Txt, RSF, scl}) SetMenuEnabled(m, true);
  for (QAction* a : {Vie, lst, horz, vert, Radhorz, RADVERT, Prtstp, Rotate}) a->setEnabled(true);
}

}  // namespace vantrel::app
