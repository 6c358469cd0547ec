#include "app/SplashWindow.h"

#include <QScreen>
#include <QWindow>

#include "app/MainWindow.h"
#include "app/ViewerBranding.h"
#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "qt/QPainterCanvas.h"

namespace vantrel::app {

namespace {
const QColor kDarkRed = ToQColor(colors::DarkRed);

QFont ArialFont(double pt, bool bold, bool italic) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(pt);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}
}  // namespace

SplashWindow::SplashWindow(MainWindow* main)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main),
      layout_(main->TwipsPerPixel()) {
  setObjectName(QStringLiteral("Sizer"));
  setWindowTitle(QStringLiteral("Vantrel 2007"));
  setWindowIcon(AppIcon());
  // Closing the splash early must not end the program: the main window is hidden
  // until the splash's second timer shows it.
  setAttribute(Qt::WA_QuitOnClose, false);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  layout_.Place(Image1, {840, 120, 1485, 750});
  SetLogo(LogoPixmapFor(Image1->size(), devicePixelRatioF()));

  ProductName = new QLabel(QString::fromUtf8(branding::kProgramName), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setFont(ArialFont(32.25, true, true));
  QPalette pal = ProductName->palette();
  pal.setColor(QPalette::WindowText, kDarkRed);
  ProductName->setPalette(pal);
  auto* registered = new QLabel(QStringLiteral("\u00AE"), this);
  registered->setObjectName(QStringLiteral("Registered"));
  registered->setFont(ArialFont(14.25, true, false));
  registered->setPalette(pal);
  const double tpp = layout_.TwipsPerPixel();
  const QSize nameSize = ProductName->sizeHint();
  layout_.Place(ProductName, {2430, 150, nameSize.width() * tpp, 720});
  const QSize regSize = registered->sizeHint();
  layout_.Place(registered, {2430 + nameSize.width() * tpp, 180, regSize.width() * tpp,
                             regSize.height() * tpp});

  VersionLine = new QLabel(QStringLiteral("V2007.11.16    November, 2007"), this);
  VersionLine->setObjectName(QStringLiteral("VersionLine"));
  VersionLine->setFont(ArialFont(9.75, false, false));
  VersionLine->setAlignment(Qt::AlignCenter);
  VersionLine->setAutoFillBackground(true);
  QPalette white = VersionLine->palette();
  white.setColor(QPalette::Window, Qt::white);
  VersionLine->setPalette(white);
  layout_.Place(VersionLine, {0, 960, 5175, 255});

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(4);
  connect(Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, &SplashWindow::Timer2_Timer);

  // Opening centred on the screen, at its design size.
  frame_ = {0, 0, 5100, 1590};
  if (const QScreen* s = main->screen()) {
    const QRect g = s->availableGeometry();
    frame_.left = (g.left() + g.width() / 2.0) * tpp - frame_.width / 2;
    frame_.top = (g.top() + g.height() / 2.0) * tpp - frame_.height / 2;
  }
  ApplyFrame();
}

void SplashWindow::SetLogo(const QPixmap& logo) { Image1->setPixmap(logo); }

void SplashWindow::ApplyFrame() {
  QMargins m;
  if (testAttribute(Qt::WA_WState_Created) && windowHandle()) m = windowHandle()->frameMargins();
  const QRect r = layout_.ToPixels(frame_);
  setFixedSize(std::max(1, r.width() - m.left() - m.right()),
               std::max(1, r.height() - m.top() - m.bottom()));
  move(r.topLeft());
}

void SplashWindow::Sizer_Load() {
  Timer1->start();
  main_->hide();
}

void SplashWindow::Timer1_Timer() {
  const WorkAreaPixels area = main_->platform().desktop->ReadWorkArea();
  TLeft = NumberText(static_cast<double>(area.left) * area.twipsPerPixelX);
  TTop = NumberText(static_cast<double>(area.top) * area.twipsPerPixelY);
  TWidth = NumberText(static_cast<double>(area.right) * area.twipsPerPixelX);
  THeight = NumberText(static_cast<double>(area.bottom) * area.twipsPerPixelY);
  // A splash the user already closed stays closed.
  if (isVisible()) setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  Timer1->stop();

  const double left = ReadNumber(TLeft), top = ReadNumber(TTop);
  const double right = ReadNumber(TWidth), bottom = ReadNumber(THeight);
  main_->SetFormLeft(left);
  main_->SetFormTop(top);

  frame_.height = 1965;
  frame_.width = 5220;
  // Half the right edge plus the left edge: centred when the area starts at 0.
  frame_.left = right / 2 + left - frame_.width / 2;
  frame_.top = bottom / 2 + top - frame_.height / 2;
  ApplyFrame();

  main_->view.TLeft = TLeft;
  main_->view.TTop = TTop;
  main_->view.TWidth = NumberText(right - left);
  main_->view.THeight = NumberText(bottom - top);
  Timer2->start();
}

void SplashWindow::Timer2_Timer() {
  Timer2->stop();
  main_->show();
  main_->raise();
  main_->activateWindow();
  main_->Timer1->start();
  close();
}

}  // namespace vantrel::app
