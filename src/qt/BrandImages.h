#pragma once
// The program's pictures (core/canvas/BrandPictures.h) painted with a QPainter: as
// paths on vector devices, and as pixmaps and icons drawn at the size they are shown.
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <initializer_list>
#include <string_view>

#include "core/canvas/Picture.h"

namespace vantrel {

// Paints `picture` stretched into `target`.
void PaintPicture(QPainter& painter, const Picture& picture, const QRectF& target);

// `picture` filling a pixmap of `size` device pixels over `background`.
QPixmap PicturePixmap(const Picture& picture, const QSize& size, const QColor& background = Qt::transparent);

// An icon holding `picture` drawn at each of the square sizes, in device pixels.
// Each size is drawn when it is first asked for; `picture` must outlive the icon.
QIcon PictureIcon(const Picture& picture, std::initializer_list<int> sizes);

// Paints the picture the branding names (e.g. the logo) stretched into `target`.
// Unknown names paint nothing.
void PaintBrandImage(QPainter& painter, const QRectF& target, std::string_view name);

// The logo as a pixmap of the given size in device pixels (for labels and dialogs).
QPixmap LogoPixmap(const QSize& size);

}  // namespace vantrel
