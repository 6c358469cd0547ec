#include "app/SplashWindow.h"

#include <QScreen>
#include <QWindow>

#include "app/ViewerBranding.h"
#include "core/model/Branding.h"
#include "core/model/NumberText.h"
#include "qt/Fonts.h"
#include "qt/PlatformDesktop.h"
#include "qt/QPainterCanvas.h"

namespace vantrel::app {

namespace {
const QColor kDarkRed = ToQColor(colors::DarkRed);

QFont ArialFont(double pt, bool bold, bool italic) {
  QFont f(DrawnFamily(QStringLiteral("Arial")));
  f.setPointSizeF(pt);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}
}  // namespace

SplashWindow::SplashWindow(StartupHandOver& main, Desktop& desktop, double twipsPerPixel,
                           const QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main),
      desktop_(desktop),
      layout_(twipsPerPixel) {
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
  layout_.Place(registered,
                {2430 + nameSize.width() * tpp, 180, regSize.width() * tpp, regSize.height() * tpp});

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
  if (screen) {
    const QRect g = screen->availableGeometry();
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
  setFixedSize(std::max(1, r.width() - m.left() - m.right()), std::max(1, r.height() - m.top() - m.bottom()));
  move(r.topLeft());
}

void SplashWindow::StopTimers() {
  Timer1->stop();
  Timer2->stop();
}

void SplashWindow::Sizer_Load() {
  Timer1->start();
  main_.WaitForSplash();
}

void SplashWindow::Timer1_Timer() {
  const WorkAreaPixels area = desktop_.ReadWorkArea();
  const double left = static_cast<double>(area.left) * area.twipsPerPixelX;
  const double top = static_cast<double>(area.top) * area.twipsPerPixelY;
  const double right = static_cast<double>(area.right) * area.twipsPerPixelX;
  const double bottom = static_cast<double>(area.bottom) * area.twipsPerPixelY;
  // A splash the user already closed stays closed.
  if (isVisible()) setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  Timer1->stop();

  main_.PlaceInWorkArea({left, top, right - left, bottom - top});

  frame_.height = 1965;
  frame_.width = 5220;
  // Half the right edge plus the left edge: centred when the area starts at 0.
  frame_.left = right / 2 + left - frame_.width / 2;
  frame_.top = bottom / 2 + top - frame_.height / 2;
  ApplyFrame();
  Timer2->start();
}

void SplashWindow::Timer2_Timer() {
  Timer2->stop();
  main_.TakeOver();
  close();
}

}  // namespace vantrel::app
