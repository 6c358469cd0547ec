#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include "app/SplashWindow.h"
#include "app/ViewerBranding.h"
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
    : QMainWindow(parent), platform_(platform) {
  EnsureAppResources();
  setObjectName(QStringLiteral("velfax"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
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

  form_ = TwipsRect{0, 0, kDesignWidth, kDesignHeight};
  ApplyForm();

  // Creation: the splash first, then the wheel hook, the chrome and the width.
  Sizer = new SplashWindow(this);
  Sizer->show();
  Sizer->Sizer_Load();
  sheetWheel_ = new SheetWheelHook(VScroll1, this);
  sheetWheel_->Install(Picture1, {VScroll1, HScroll1});
  MeasureChrome();
  SetFormWidth(kCollapsedWidth);
}

MainWindow::~MainWindow() {
  if (Sizer) {
    delete Sizer;
    Sizer = nullptr;
  }
}

void MainWindow::BuildClientArea() {
  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);

  Picture1 = new SheetSurface(client);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  layout_.Place(Picture1, {0, 360, 6285, 6855});
  connect(Picture1, &SheetSurface::mousePressed, this, &MainWindow::Picture1_MouseDown);
  connect(Picture1, &SheetSurface::mouseMoved, this, &MainWindow::Picture1_MouseMove);
  connect(Picture1, &SheetSurface::mouseReleased, this, &MainWindow::Picture1_MouseUp);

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
  Label2->installEventFilter(this);
  layout_.Place(Label2, {0, 0, 0, 0});

  Label3 = new QLabel(Picture1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setTextFormat(Qt::PlainText);
  SetTextColors(Label3, kReadoutMagenta, Qt::white);
  Label3->setMouseTracking(true);
  // Moves over the readout move the readout only; the sheet does not see them.
  Label3->setAttribute(Qt::WA_NoMousePropagation);
  Label3->installEventFilter(this);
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
  connect(VScroll1, &QScrollBar::valueChanged, this, &MainWindow::VScroll1_Change);

  HScroll1 = new ScrollBar16(Qt::Horizontal, client);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->SetMin(0);
  layout_.Place(HScroll1, {-240, 7200, 6615, 255});
  connect(HScroll1, &QScrollBar::valueChanged, this, &MainWindow::HScroll1_Change);

  BuildToolbar();
  BuildScalePanel();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(40);
  Timer1->setSingleShot(false);  // the handler switches it off, as it always did
  connect(Timer1, &QTimer::timeout, this, &MainWindow::StartupTimer);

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
  connect(Option1, &QPushButton::clicked, this, &MainWindow::Option1_Click);
  connect(Option2, &QPushButton::clicked, this, &MainWindow::Option2_Click);
  connect(Option3, &QPushButton::clicked, this, &MainWindow::Option3_Click);
  Picture3->hide();
}

void MainWindow::SetMenuEnabled(QMenu* menu, bool enabled) {
  menu->setEnabled(enabled);
  menu->menuAction()->setEnabled(enabled);
}

QMargins MainWindow::FrameMargins() const {
  if (!testAttribute(Qt::WA_WState_Created) || !windowHandle()) return {};
  return windowHandle()->frameMargins();
}

void MainWindow::MeasureChrome() {
  const QMargins m = FrameMargins();
  const double tpp = layout_.TwipsPerPixel();
  const int innerWidth =
      std::max(1, TwipsToPixels(form_.width, tpp) - m.left() - m.right());
  int menuHeight = menuBar()->heightForWidth(innerWidth);
  if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
  ChromeHeight = (m.top() + m.bottom() + menuHeight) * tpp;
  chromeWidth_ = (m.left() + m.right()) * tpp;
}

void MainWindow::ApplyForm() {
  const QMargins m = FrameMargins();
  const double tpp = layout_.TwipsPerPixel();
  const int x0 = TwipsToPixels(form_.left, tpp), y0 = TwipsToPixels(form_.top, tpp);
  const int x1 = TwipsToPixels(form_.right(), tpp), y1 = TwipsToPixels(form_.bottom(), tpp);
  const int w = std::max(1, x1 - x0 - m.left() - m.right());
  const int h = std::max(1, y1 - y0 - m.top() - m.bottom());
  // A fixed border: the user does not resize the window, the redraw does.
  if (minimumSize() != QSize(w, h) || maximumSize() != QSize(w, h)) setFixedSize(w, h);
  if (pos() != QPoint(x0, y0)) move(x0, y0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame is known once the window is on screen; keep the outer size.
  MeasureChrome();
  ApplyForm();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton && Label2->rect().contains(e->position().toPoint()))
      Label2_Click();
  } else if (watched == Label3 && event->type() == QEvent::MouseMove) {
    Label3_MouseMove(static_cast<QMouseEvent*>(event)->position() * layout_.TwipsPerPixel());
  } else if (watched == Picture2 && event->type() == QEvent::MouseMove) {
    Picture2_MouseMove();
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

void MainWindow::VScroll1_Change() { layout_.SetTop(Picture1, -VScroll1->Value()); }

void MainWindow::HScroll1_Change() { layout_.SetLeft(Picture1, -HScroll1->Value()); }

void MainWindow::Picture2_MouseMove() { Picture3->hide(); }

void MainWindow::Command8_Click() {
  for (QPushButton* b : {Option1, Option2, Option3}) b->setChecked(false);
  Picture3->show();
  Picture3->raise();
}

void MainWindow::Option1_Click() {
  ScaleToMaximumCommand();
  Picture3->hide();
}

void MainWindow::Option2_Click() {
  ScaleToRmsCommand();
  Picture3->hide();
}

void MainWindow::Option3_Click() { Picture3->hide(); }

}  // namespace vantrel::app
