#include "qt/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vantrel {
namespace {

bool Fail(const QString& path, const QString& reason, QString* error) {
  if (error)
    *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
  return false;
}

}  // namespace

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error) {
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"), error);
  // QSaveFile's own text for these cases repeats the path or leaves the reason vague.
  QFileInfo target(path);
  if (target.isDir()) return Fail(path, QStringLiteral("it is a folder"), error);
  if (target.exists() && !target.isWritable())
    return Fail(path, QStringLiteral("the existing file is read-only"), error);

  QSaveFile file(path);
  // Never fall back to writing into the existing file in place: a failure half way
  // would leave it damaged.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return Fail(path, file.errorString(), error);
  qint64 written = file.write(bytes.data(), bytes.size());
  if (written != bytes.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    file.commit();  // removes the temporary file; the target is not touched
    return Fail(path, reason, error);
  }
  if (!file.commit()) return Fail(path, file.errorString(), error);
  return true;
}

}  // namespace vantrel
