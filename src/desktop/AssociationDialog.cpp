#include "desktop/AssociationDialog.h"

#include <QDir>
#include <QPainter>

#include "core/canvas/BrandPictures.h"
#include "desktop/DialogLayout.h"
#include "qt/BrandImages.h"

namespace vantrel::desktop {
namespace {

constexpr double kWidth = 6180, kHeight = 4545;
constexpr double kWhiteHeight = 3975, kPictureWidth = 2415;

QPixmap Picture(const QSize& size, qreal dpr) {
  QPixmap pixmap = PicturePixmap(
      AssociationPicture(),
      QSize(std::max(1, qRound(size.width() * dpr)), std::max(1, qRound(size.height() * dpr))), Qt::white);
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace

AssociationDialog::AssociationDialog(Platform platform, const QString& programFolder,
                                     const QString& programFileName,
                                     std::unique_ptr<FileTypeRegistrar> registrar, QWidget* mainWindow)
    // A window of its own, not the main window's child: the open dialog that start-up
    // shows at the same time blocks the main window and its children, and the
    // question must stay answerable while that dialog is open.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      platform_(platform),
      folder_(programFolder),
      registrar_(std::move(registrar)),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("Dialog"));
  setWindowTitle(QStringLiteral(" Vantrel Association"));
  setAttribute(Qt::WA_DeleteOnClose);

  const DialogLayout at(platform_.desktop->TwipsPerPixel());
  setFixedSize(at.Pixels(kWidth), at.Pixels(kHeight));
  move(at.Pixels(2760), at.Pixels(3750));

  auto* white = new QWidget(this);
  white->setObjectName(QStringLiteral("WhiteArea"));
  white->setAutoFillBackground(true);
  QPalette pal = white->palette();
  pal.setColor(QPalette::Window, Qt::white);
  white->setPalette(pal);
  at.Place(white, 0, 0, kWidth, kWhiteHeight);

  Image1 = new QLabel(white);
  Image1->setObjectName(QStringLiteral("Image1"));
  at.Place(Image1, 0, 0, kPictureWidth, kWhiteHeight);
  Image1->setPixmap(Picture(Image1->size(), devicePixelRatioF()));

  Label1 = new QLabel(QStringLiteral("Associate patterns with viewer"), white);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(ArialFont(9.75, true));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  at.Place(Label1, 2625, 240, kWidth - 2625 - 120, 480);

  Label2 = new QLabel(QStringLiteral("Do you want to associate Kesto pattern files with Vantrel. "
                                     "Choosing \"YES\" will extend the capabilities of the software."),
                      white);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(ArialFont(9.75, false));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  at.Place(Label2, 2595, 960, kWidth - 2595 - 180, kWhiteHeight - 960 - 120);

  Command1 = new QPushButton(QStringLiteral("NO"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(ArialFont(8.25, true));
  at.Place(Command1, 3000, 4080, 1215, 375);
  Command2 = new QPushButton(QStringLiteral("YES"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setFont(ArialFont(8.25, true));
  at.Place(Command2, 4560, 4080, 1215, 375);
  // Neither answer is pressed by Enter alone.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &AssociationDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &AssociationDialog::Command2_Click);

  // Loading: on top of the other windows, and the program's path.
  platform_.desktop->KeepOnTop(this);
  txtFile = QDir::toNativeSeparators(QDir(folder_).filePath(programFileName));
}

void AssociationDialog::ShowMainWindow() {
  if (mainWindow_) mainWindow_->show();
}

void AssociationDialog::Command2_Click() {
  hide();
  if (IsRegistrableProgram(txtFile)) {
    const bool ok = registrar_ && registrar_->Register(txtFile, txtExt);
    MessageRequest m;
    m.caption = QStringLiteral("Association");
    m.text = ok ? QStringLiteral("File Association Successful!") : QStringLiteral("File Association FAILED!");
    m.buttons = MessageButtons::Ok;
    platform_.dialogs->MessageBox(m);
  }
  // A marker that cannot be written only means the question comes again.
  WriteAssociationMarker(folder_);
  ShowMainWindow();
  close();
}

void AssociationDialog::Command1_Click() {
  WriteAssociationMarker(folder_);
  ShowMainWindow();
  hide();
  close();
}

}  // namespace vantrel::desktop
