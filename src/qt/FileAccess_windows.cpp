// The file system on Windows: paths are UTF-16 already, and files are told apart by
// their canonical paths (the file systems ignore letter case).
#include "qt/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "qt/SystemError.h"

namespace vantrel {

QString SystemErrorText(int errorNumber) { return qt_error_string(errorNumber); }

// UTF-8 both ways: lossless for every name Windows can hold.
QByteArray NativePath(const QString& path) { return path.toUtf8(); }
QString PathFromNative(const QByteArray& native) { return QString::fromUtf8(native); }

QStringList ArgumentsFromNative(int, char**) {
  // Qt takes the command line from the system in UTF-16: nothing is lost.
  return QCoreApplication::arguments();
}

bool ReadPatternFileBytes(const QString& path, QByteArray& bytes, QString& reason) {
  bytes.clear();
  const QFileInfo info(path);
  if (info.isDir()) {
    reason = QStringLiteral("It is a folder, not a pattern file");
    return false;
  }
  if (info.exists() && !info.isFile()) {
    reason = QStringLiteral("It is not a regular file");
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
    return false;
  }
  QByteArray data = file.read(kMaxPatternFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    reason = file.errorString();
    return false;
  }
  if (data.size() > kMaxPatternFileBytes) {
    reason = QStringLiteral("It is too large to be a pattern file (more than 16 MB)");
    return false;
  }
  bytes = std::move(data);
  return true;
}

std::optional<QByteArray> ExistingFileIdentity(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty()) return std::nullopt;
  return canonical.toCaseFolded().toUtf8();
}

QString ResolvedWritePath(const QString& path) { return path; }

QString WriteTargetKey(const QString& path) {
  const QFileInfo info(path);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  const QString key =
      folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
  return key.toCaseFolded();
}

PathType TypeOfPath(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return PathType::Missing;
  if (info.isDir()) return PathType::Folder;
  if (info.isFile()) return PathType::RegularFile;
  return PathType::Other;
}

}  // namespace vantrel
