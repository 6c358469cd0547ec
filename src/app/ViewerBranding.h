#pragma once
// The maker's details and the program's pictures as the viewer's windows show them.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vantrel::app {

// " Web: " followed by the web address in capitals.
QString WebLinkCaption();
// The logo drawn for a picture box of `logicalSize` pixels at `devicePixelRatio`.
QPixmap LogoPixmapFor(QSize logicalSize, qreal devicePixelRatio);
// The program's icon for its windows.
QIcon AppIcon();

}  // namespace vantrel::app
