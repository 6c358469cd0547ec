#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/PowerCursor.h"
#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SheetView.h"
#include "app/SheetWheelHook.h"
#include "app/SplashWindow.h"
#include "app/ViewerBranding.h"
#include "core/ops/DocumentOps.h"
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

}  // namespace

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      frame_(*this, *menuBar(), layout_),
      exports_(doc_, *platform_.dialogs),
      print_(doc_, view_, platform_.printer, *platform_.dialogs),
      loader_(window_, *platform_.dialogs) {
  EnsureAppResources();
  setObjectName(QStringLiteral("velfax"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(AppIcon());
  setWindowTitle(QString());
  layout_.SetTwipsPerPixel(platform_.desktop->TwipsPerPixel());
  // The boxes and dialogs the commands show belong to this window: they are centred
  // on it (a box asked again appears where the first one did) and the open dialog
  // blocks this window only.
  if (platform_.dialogs) platform_.dialogs->SetOwner(this);

  BuildClientArea();
  BuildMenus();
  BuildPopupMenu();
  sheet_ = std::make_unique<SheetView>(
      doc_, view_, window_, frame_, layout_, *platform_.desktop,
      SheetView::Controls{this, Picture1, VScroll1, HScroll1, Picture2, Label1, Label2, Label3, Image1});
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
  Timer1->setSingleShot(false);  // a repeating timer: its handler stops it once it has run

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

void MainWindow::StyleWebLinkAsLink() {
  QFont f = Label2->font();
  f.setUnderline(true);
  Label2->setFont(f);
  QPalette pal = Label2->palette();
  pal.setColor(QPalette::WindowText, ToQColor(colors::LinkBlue));
  Label2->setPalette(pal);
  Label2->setCursor(Qt::PointingHandCursor);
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

}  // namespace vantrel::app
