// Program and file-type icons in the user's hicolor theme. The freedesktop icon
// lookup searches $XDG_DATA_HOME/icons before the system folders, and the theme's
// index comes from the system's hicolor theme, so these files need no index of
// their own.
#include "desktop/UserIcons.h"

#include <utime.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "core/canvas/BrandPictures.h"
#include "files/SafeWrite.h"
#include "qt/BrandImages.h"

// Resources compiled into a static library are linked in only when referenced.
static void InitUserIconResources() { Q_INIT_RESOURCE(app_icons); }

namespace vantrel::desktop {
namespace {

const char* const kProgramIconName = "vantrel";
const char* const kIconResource = ":/app/icons/vantrel.svg";
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  return WriteFileSafely(path, bytes).ok;
}

// The PNG sizes are drawn from the program's icon picture, the drawing the SVG file shows.
bool WritePng(const QString& path, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintPicture(painter, ProgramIconPicture(), QRectF(0, 0, size, size));
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return WriteWhole(path, png);
}

}  // namespace

QString MimeTypeIconName(const QString& mimeType) {
  return QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QStringList InstallUserIcons(const QString& dataHome, const QString& mimeType) {
  QStringList written;
  if (dataHome.isEmpty()) return written;
  InitUserIconResources();
  QFile resource(QString::fromLatin1(kIconResource));
  if (!resource.open(QIODevice::ReadOnly)) return written;
  const QByteArray svg = resource.readAll();
  const QString theme = dataHome + QStringLiteral("/icons/hicolor");
  // The program's icon, and the same picture for its pattern files.
  const struct {
    const char* context;
    QString name;
  } icons[] = {
      {"apps", QString::fromLatin1(kProgramIconName)},
      {"mimetypes", MimeTypeIconName(mimeType)},
  };
  for (const auto& icon : icons) {
    const QString scalable =
        QStringLiteral("%1/scalable/%2/%3.svg").arg(theme, QLatin1String(icon.context), icon.name);
    if (WriteWhole(scalable, svg)) written << scalable;
    for (int size : kPngSizes) {
      const QString png = QStringLiteral("%1/%2x%2/%3/%4.png")
                              .arg(theme)
                              .arg(size)
                              .arg(QLatin1String(icon.context), icon.name);
      if (WritePng(png, size)) written << png;
    }
  }
  // Icon lookups that keep a cache notice a changed theme folder by its time.
  if (!written.isEmpty()) ::utime(QFile::encodeName(theme).constData(), nullptr);
  return written;
}

}  // namespace vantrel::desktop
