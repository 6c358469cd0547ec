#include <windows.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>
#include <string>

#include "qt/Fonts.h"

namespace vantrel {

// Without a window system (the offscreen platform) Qt reads font files itself, from
// QT_QPA_FONTDIR or else a folder beside its libraries that holds none: every text
// would be drawn empty. The system's folder is the one a windowed run sees.
void PrepareFontFolder() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
  std::wstring windows(MAX_PATH, L'\0');
  const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (length == 0 || length >= windows.size()) return;
  windows.resize(length);
  const QString fonts = QDir(QString::fromStdWString(windows)).filePath(QStringLiteral("Fonts"));
  qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(fonts).toLocal8Bit());
}

}  // namespace vantrel
