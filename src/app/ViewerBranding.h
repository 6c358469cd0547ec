#pragma once
// The maker's details the viewer shows: the link label's caption and the logo.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vantrel::app {

// Makes the icons compiled into the library reachable under ":/app".
void EnsureAppResources();

// " Web: " followed by the home page address in capitals.
QString WebLinkCaption();
// The logo picture, drawn at a size that stays sharp when stretched into the sheet.
QPixmap LogoPixmap();
// The program's icon for its windows.
QIcon AppIcon();

}  // namespace vantrel::app
