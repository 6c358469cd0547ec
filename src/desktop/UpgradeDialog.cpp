#include "desktop/UpgradeDialog.h"

#include <QDate>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>

#include "Version.h"
#include "core/model/Branding.h"
#include "desktop/DialogLayout.h"
#include "qt/BrandImages.h"
#include "qt/QPainterCanvas.h"

namespace vantrel::desktop {
namespace {

constexpr double kWidth = 5550, kHeight = 2550;
const QColor kDarkRed = ToQColor(colors::DarkRed);
const QColor kLinkBlue = ToQColor(colors::LinkBlue);

// "V2021.12.16    December, 2021": the version and the month it names.
QString VersionLine() {
  const QString version = QString::fromLatin1(kVersion);
  const QDate date = QDate::fromString(version, QStringLiteral("yyyy.MM.dd"));
  return QStringLiteral("V%1    %2").arg(version, QLocale::c().toString(date, QStringLiteral("MMMM, yyyy")));
}

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  w->setPalette(pal);
}

QPixmap Logo(const QWidget* w) {
  const qreal dpr = w->devicePixelRatioF();
  QPixmap pixmap =
      LogoPixmap(QSize(std::max(1, qRound(w->width() * dpr)), std::max(1, qRound(w->height() * dpr))));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// A window without an icon of its own (and so none inherited from the program).
QIcon NoIcon() {
  QPixmap empty(16, 16);
  empty.fill(Qt::transparent);
  return QIcon(empty);
}

}  // namespace

UpgradeDialog::UpgradeDialog(Platform platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      platform_(platform) {
  setObjectName(QStringLiteral("Fhyper"));
  setWindowTitle(QStringLiteral(" Download Latest Version"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  const DialogLayout at(platform_.desktop->TwipsPerPixel());
  setFixedSize(at.Pixels(kWidth), at.Pixels(kHeight));

  // The logo strip: the logo, then the product name with its registered sign.
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAutoFillBackground(true);
  at.Place(Picture1, 1035, 120, 3510, 735);
  ProductName = new QLabel(QString::fromUtf8(branding::kProgramName), Picture1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setFont(ArialFont(32.25, true, true));
  SetTextColor(ProductName, kDarkRed);
  auto* registered = new QLabel(QStringLiteral("\u00AE"), Picture1);
  registered->setObjectName(QStringLiteral("Registered"));
  registered->setFont(ArialFont(14.25, true));
  SetTextColor(registered, kDarkRed);
  const double nameWidth = at.Twips(ProductName->sizeHint().width());
  const double regWidth = at.Twips(registered->sizeHint().width());
  // The logo keeps its 2:1 shape in what the name leaves of the strip.
  const double logoWidth = std::clamp(3510 - nameWidth - regWidth - 60, 600.0, 1470.0);
  Image1 = new QLabel(Picture1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  at.Place(Image1, 0, (735 - logoWidth / 2) / 2, logoWidth, logoWidth / 2);
  Image1->setPixmap(Logo(Image1));
  at.Place(ProductName, logoWidth + 30, 0, nameWidth, 735);
  at.Place(registered, logoWidth + 30 + nameWidth, 60, regWidth, at.Twips(registered->sizeHint().height()));

  Label3 = new QLabel(VersionLine(), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(ArialFont(9.75, false));
  Label3->setAlignment(Qt::AlignCenter);
  at.Place(Label3, 30, 960, 5415, 255);

  Label1 = new QLabel(QStringLiteral("Click on link to see if a newer version "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(ArialFont(12, false));
  at.Place(Label1, 818, 1320, at.Twips(Label1->sizeHint().width()), 300);
  Label2 = new QLabel(QStringLiteral("of this program is available"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(ArialFont(12, false));
  at.Place(Label2, 1298, 1560, at.Twips(Label2->sizeHint().width()), 300);

  // The link, styled as one: underlined, blue, with the hand pointer. It sits
  // centred in the dialog so that the whole address stays readable.
  lblLink = new QLabel(QString::fromUtf8(branding::kDownloadPageAddress), this);
  lblLink->setObjectName(QStringLiteral("lblLink"));
  lblLink->setTextFormat(Qt::PlainText);
  QFont linkFont = ArialFont(12, true);
  linkFont.setUnderline(true);
  lblLink->setFont(linkFont);
  SetTextColor(lblLink, kLinkBlue);
  lblLink->setCursor(Qt::PointingHandCursor);
  lblLink->setAlignment(Qt::AlignCenter);
  const double linkWidth = std::min(kWidth, at.Twips(lblLink->sizeHint().width()));
  at.Place(lblLink, (kWidth - linkWidth) / 2, 1920, linkWidth, 300);
  lblLink->installEventFilter(this);

  Command1 = new QPushButton(QStringLiteral("Close"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  at.Place(Command1, 1928, 2280, 1695, 255);
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);

  Picture2 = new QLabel(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setScaledContents(true);
  at.Place(Picture2, 0, 3120, 1420, 426);
  Picture2->setPixmap(Logo(Picture2));

  setWindowIcon(NoIcon());
  platform_.desktop->KeepOnTop(this);
}

void UpgradeDialog::lblLink_Click() { platform_.desktop->OpenUrl(lblLink->text()); }

bool UpgradeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblLink && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton && lblLink->rect().contains(e->position().toPoint())) lblLink_Click();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel::desktop
