#include "app/ViewerBranding.h"

#include <QCoreApplication>

#include "core/canvas/BrandPictures.h"
#include "core/model/Branding.h"
#include "qt/BrandImages.h"

namespace vantrel::app {

QString WebLinkCaption() { return QString::fromStdString(branding::LinkCaption()); }

QPixmap LogoPixmapFor(QSize logicalSize, qreal devicePixelRatio) {
  const QSize device(std::max(1, qRound(logicalSize.width() * devicePixelRatio)),
                     std::max(1, qRound(logicalSize.height() * devicePixelRatio)));
  QPixmap pixmap = LogoPixmap(device);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon AppIcon() {
  // One icon for every window, so that each size is drawn once; dropped with the
  // application, as its pixmaps must not outlive it.
  static QIcon* icon = nullptr;
  if (!icon) {
    icon = new QIcon(PictureIcon(ProgramIconPicture(), {16, 24, 32, 48, 64, 128, 256}));
    qAddPostRoutine([] {
      delete icon;
      icon = nullptr;
    });
  }
  return *icon;
}

}  // namespace vantrel::app
