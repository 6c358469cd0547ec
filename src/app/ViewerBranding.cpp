#include "app/ViewerBranding.h"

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

QIcon AppIcon() { return PictureIcon(ProgramIconPicture(), {16, 24, 32, 48, 64, 128, 256}); }

}  // namespace vantrel::app
