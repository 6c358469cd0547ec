#pragma once
// The maker's pictures, drawn from the SVG resources of the program.
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <string_view>

namespace vantrel {

// Paints the picture the branding names (e.g. the logo) stretched into `target`.
// Unknown names paint nothing.
void PaintBrandImage(QPainter& painter, const QRectF& target, std::string_view name);

// The logo as a pixmap of the given size in device pixels (for labels and dialogs).
QPixmap LogoPixmap(const QSize& size);

}  // namespace vantrel
