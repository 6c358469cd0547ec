#include "app/ViewerBranding.h"

#include "core/model/Branding.h"
#include "qt/BrandImages.h"

// Resources compiled into a static library are only linked in when referenced.
static void InitAppIcons() { Q_INIT_RESOURCE(app_icons); }

namespace vantrel::app {

void EnsureAppResources() {
  static const bool done = (InitAppIcons(), true);
  (void)done;
}

QString WebLinkCaption() { return QString::fromStdString(branding::LinkCaption()); }

QPixmap LogoPixmapFor(QSize logicalSize, qreal devicePixelRatio) {
  const QSize device(std::max(1, qRound(logicalSize.width() * devicePixelRatio)),
                     std::max(1, qRound(logicalSize.height() * devicePixelRatio)));
  QPixmap pixmap = LogoPixmap(device);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon AppIcon() {
  EnsureAppResources();
  return QIcon(QStringLiteral(":/app/icons/vantrel.svg"));
}

}  // namespace vantrel::app
