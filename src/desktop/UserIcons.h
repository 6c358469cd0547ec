#pragma once
// The icons a per-user file-type registration installs on freedesktop systems, so
// that file managers show registered pattern files with the program's icon.
#include <QString>
#include <QStringList>

namespace vantrel::desktop {

// The icon name of a MIME type in an icon theme: "application/x-vantrel-fig" ->
// "application-x-vantrel-fig".
QString MimeTypeIconName(const QString& mimeType);

// Writes the program icon ("vantrel", the desktop entry's Icon=) and the icon of
// `mimeType` into the user's hicolor icon theme under `dataHome`
// (XDG_DATA_HOME/icons/hicolor), as scalable SVG and as 16 to 256 pixel PNGs.
// Returns the files written; empty when none could be.
QStringList InstallUserIcons(const QString& dataHome, const QString& mimeType);

}  // namespace vantrel::desktop
