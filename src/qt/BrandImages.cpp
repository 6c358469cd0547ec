#include "qt/BrandImages.h"

#include <QSvgRenderer>

#include "core/model/Branding.h"

// The resources live in a static library: their registration must be pulled in
// explicitly, from outside any namespace.
static void InitVantrelResources() { Q_INIT_RESOURCE(vantrel); }

namespace vantrel {
namespace {

QSvgRenderer& LogoRenderer() {
  static QSvgRenderer* renderer = [] {
    InitVantrelResources();
    auto* r = new QSvgRenderer(QStringLiteral(":/vantrel/logo.svg"));
    r->setAspectRatioMode(Qt::IgnoreAspectRatio);  // stretched, as the sheet's picture box does
    return r;
  }();
  return *renderer;
}

}  // namespace

void PaintBrandImage(QPainter& painter, const QRectF& target, std::string_view name) {
  if (name != branding::kLogoImage) return;
  LogoRenderer().render(&painter, target);
}

QPixmap LogoPixmap(const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  LogoRenderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

}  // namespace vantrel
