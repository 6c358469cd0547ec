#include "app/ViewerBranding.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

// Resources compiled into a static library are only linked in when referenced.
static void InitAppIcons() { Q_INIT_RESOURCE(app_icons); }

namespace vantrel::app {

void EnsureAppResources() {
  static const bool done = (InitAppIcons(), true);
  (void)done;
}

QString WebLinkCaption() { return QStringLiteral(" Web: ") + QStringLiteral("www.kesto.example").toUpper(); }

QPixmap LogoPixmap() {
  EnsureAppResources();
  QSvgRenderer renderer(QStringLiteral(":/app/icons/placeholder-logo.svg"));
  QPixmap pixmap(480, 240);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return pixmap;
}

QIcon AppIcon() {
  EnsureAppResources();
  return QIcon(QStringLiteral(":/app/icons/vantrel.svg"));
}

}  // namespace vantrel::app
