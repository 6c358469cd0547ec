// Whole-file writes on Unix, with the system calls themselves: every write's count
// and error is seen (QSaveFile's buffer hides a failed flush inside commit() in
// Qt 6.4), and paths are the bytes the user gave.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#include "qt/FileAccess.h"
#include "qt/SafeWrite.h"
#include "qt/SystemError.h"

namespace vantrel {
namespace {

bool Fail(const QString& path, const QString& reason, QString* error) {
  if (error) *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
  return false;
}

// Writes all of `bytes` to `fd`; false with errno set when the system stops short.
bool WriteAll(int fd, QByteArrayView bytes) {
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

// A name beside the target that no one else uses: the target's name, a dot and six
// random letters, shortened to fit the system's limit on a name's length.
QByteArray TemporaryName(const QByteArray& folder, const QByteArray& name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray tail = ".";
  for (int i = 0; i < 6; ++i)
    tail += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
  constexpr qsizetype kMaxName = 255;
  return folder + name.left(kMaxName - tail.size()) + tail;
}

}  // namespace

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error) {
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"), error);
  // A link is followed, so the link stays and the file it points to is replaced.
  const QByteArray target = NativePath(ResolvedWritePath(path));
  if (target.contains('\0')) return Fail(path, SystemErrorText(EINVAL), error);

  mode_t keepMode = 0;
  bool exists = false;
  struct stat st {};
  if (::lstat(target.constData(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return Fail(path, SystemErrorText(ELOOP), error);  // a chain too long
    if (S_ISDIR(st.st_mode)) return Fail(path, QStringLiteral("it is a folder"), error);
    // A pipe or a device is never replaced by a regular file.
    if (!S_ISREG(st.st_mode))
      return Fail(path, QStringLiteral("it is not a regular file but ") + FileTypeName(st.st_mode), error);
    if (::access(target.constData(), W_OK) != 0)
      return Fail(path, QStringLiteral("the existing file is read-only"), error);
    exists = true;
    keepMode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fail(path, SystemErrorText(errno), error);
  }

  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash >= 0 ? target.left(slash + 1) : QByteArray();
  const QByteArray name = target.mid(slash + 1);
  if (name.isEmpty()) return Fail(path, QStringLiteral("it is a folder"), error);

  // A new file: 0666 less the umask, as any other program's new file.
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(folder, name);
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(path, SystemErrorText(errno), error);

  auto abandon = [&](int errorNumber) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.constData());
    return Fail(path, SystemErrorText(errorNumber), error);
  };
  // The replacement keeps the permissions of the file it replaces.
  if (exists) (void)::fchmod(fd, keepMode);
  if (!WriteAll(fd, bytes)) return abandon(errno);
  // Some file systems report a full disk only when the data reaches it.
  if (::fsync(fd) != 0) return abandon(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);
  if (::rename(temporary.constData(), target.constData()) != 0) return abandon(errno);
  return true;
}

bool WriteStandardOutput(QByteArrayView bytes, QString* error) {
  std::fflush(stdout);
  if (WriteAll(STDOUT_FILENO, bytes)) return true;
  if (error) *error = QStringLiteral("Cannot write standard output: %1").arg(SystemErrorText(errno));
  return false;
}

}  // namespace vantrel
