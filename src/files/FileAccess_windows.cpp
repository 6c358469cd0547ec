// The file system on Windows: paths are UTF-16 already, and files are told apart by
// their canonical paths (the file systems ignore letter case).
#include "files/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

#include <shellapi.h>

#include "files/SystemError.h"

namespace vantrel {

QString SystemErrorText(int errorNumber) { return qt_error_string(errorNumber); }

// UTF-8 both ways: lossless for every name Windows can hold.
QByteArray NativePath(const QString& path) { return path.toUtf8(); }
QString PathFromNative(const QByteArray& native) { return QString::fromUtf8(native); }

QStringList ArgumentsFromNative(int, char**) {
  // The system's UTF-16 command line, split by the system's rules: nothing is lost.
  // Qt's own copy exists only once an application object does, and the program
  // reads its first word before it has one.
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  QStringList arguments;
  for (int i = 0; i < count; ++i) arguments.append(QString::fromWCharArray(words[i]));
  LocalFree(words);
  return arguments;
}

Status ReadPatternFileBytes(const QString& path, QByteArray& bytes) {
  bytes.clear();
  const QFileInfo info(path);
  if (info.isDir()) return Status::Failed(QStringLiteral("It is a folder, not a pattern file"));
  if (info.exists() && !info.isFile()) return Status::Failed(QStringLiteral("It is not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Status::Failed(file.errorString());
  QByteArray data = file.read(kMaxPatternFileBytes + 1);
  if (file.error() != QFileDevice::NoError) return Status::Failed(file.errorString());
  if (data.size() > kMaxPatternFileBytes)
    return Status::Failed(QStringLiteral("It is too large to be a pattern file (more than 16 MB)"));
  bytes = std::move(data);
  return {};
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

bool HasFolderSeparator(const QString& word) {
  return word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\'));
}

PathType TypeOfPath(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return PathType::Missing;
  if (info.isDir()) return PathType::Folder;
  if (info.isFile()) return PathType::RegularFile;
  return PathType::Other;
}

}  // namespace vantrel
