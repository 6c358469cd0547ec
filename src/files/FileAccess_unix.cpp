// The file system on Unix: paths are bytes, and files are told apart by device
// and inode.
#include "files/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "files/SystemError.h"
#include "info/ShownText.h"

namespace vantrel {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80..0xFF) <-> U+DC00 + b

QString TypeName(mode_t mode) {
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("a special file");
}

// Only a regular file can be a pattern file.
Status AcceptInput(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  return Status::Failed(S_ISDIR(st.st_mode)
                            ? QStringLiteral("It is a folder, not a pattern file")
                            : QStringLiteral("It is not a regular file but ") + TypeName(st.st_mode));
}

class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

QString FileTypeName(unsigned mode) { return TypeName(static_cast<mode_t>(mode)); }

QString SystemErrorText(int errorNumber) {
  char buffer[256] = {};
  // GNU and XSI strerror_r differ in what they return; both fill or point to the text.
  auto text = [&](auto result) -> const char* {
    if constexpr (std::is_same_v<decltype(result), char*>)
      return result;
    else
      return result == 0 ? buffer : "Unknown error";
  };
  return QString::fromLocal8Bit(text(::strerror_r(errorNumber, buffer, sizeof buffer)));
}

QString StreamErrorText(int errnoValue) { return SystemErrorText(errnoValue); }

QByteArray NativePath(const QString& path) {
  QByteArray out;
  out.reserve(path.size());
  const qsizetype n = path.size();
  // Runs without surrogates (all but the rarest texts) convert in one go.
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = path[i].unicode();
    if (!QChar::isSurrogate(u)) continue;
    out += QStringView(path).mid(runStart, i - runStart).toUtf8();
    if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
      out += static_cast<char>(u - kEscapeBase);  // an escaped byte goes back as it came
    } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(path[i + 1].unicode())) {
      out += QStringView(path).mid(i, 2).toUtf8();
      ++i;
    } else {
      out += QStringView(path).mid(i, 1).toUtf8();  // a stray surrogate becomes U+FFFD
    }
    runStart = i + 1;
  }
  out += QStringView(path).mid(runStart).toUtf8();
  return out;
}

namespace {

// A valid run of a name's bytes as text. A name may begin with U+FEFF, which
// QString::fromUtf8 would drop as a byte order mark, and the name would then miss
// its file.
QString NameRun(const char* bytes, qsizetype size) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(bytes, size));
}

}  // namespace

QString PathFromNative(const QByteArray& native) {
  const auto* s = reinterpret_cast<const unsigned char*>(native.constData());
  const qsizetype n = native.size();
  QString out;
  out.reserve(n);
  qsizetype runStart = 0, i = 0;
  while (i < n) {
    const int len =
        Utf8SequenceLength(std::string_view(native.constData() + i, static_cast<std::size_t>(n - i)));
    if (len > 0) {
      i += len;
      continue;
    }
    out += NameRun(native.constData() + runStart, i - runStart);
    out += QChar(static_cast<char16_t>(kEscapeBase + s[i]));
    runStart = ++i;
  }
  out += NameRun(native.constData() + runStart, n - runStart);
  return out;
}

QStringList ArgumentsFromNative(int argc, char** argv) {
  QStringList out;
  for (int i = 0; i < argc; ++i) out << PathFromNative(QByteArray(argv[i]));
  return out;
}

Status ReadPatternFileBytes(const QString& path, QByteArray& bytes) {
  bytes.clear();
  const QByteArray native = NativePath(path);
  if (native.contains('\0')) return Status::Failed(SystemErrorText(EINVAL));
  // What the path names is checked first, so a pipe or a device is never opened.
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) return Status::Failed(SystemErrorText(errno));
  if (Status accepted = AcceptInput(st); !accepted) return accepted;
  // Opened without blocking: should a pipe take the file's place after the check,
  // the open returns at once and the check below refuses it.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Status::Failed(SystemErrorText(errno));
  FdCloser closer(fd);
  if (::fstat(fd, &st) != 0) return Status::Failed(SystemErrorText(errno));
  if (Status accepted = AcceptInput(st); !accepted) return accepted;
  const QString tooLarge = QStringLiteral("It is too large to be a pattern file (more than 16 MB)");
  if (st.st_size > kMaxPatternFileBytes) return Status::Failed(tooLarge);
  // The size is only a hint (the file may grow while it is read): at most one byte
  // past the limit is read, enough to tell that the limit was passed.
  QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
  qsizetype have = 0;
  for (;;) {
    if (have == data.size()) {
      if (data.size() > kMaxPatternFileBytes) break;
      data.resize(std::min<qsizetype>(data.size() * 2 + 4096, kMaxPatternFileBytes + 1));
    }
    const auto wanted = static_cast<size_t>(data.size() - have);
    const ssize_t got = ::read(fd, data.data() + have, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Status::Failed(SystemErrorText(errno));
    }
    if (got == 0) break;
    have += got;
    // A short read once the size the file had is in hand is its end: no second
    // read to hear it again.
    if (static_cast<size_t>(got) < wanted && have >= st.st_size) break;
  }
  if (have > kMaxPatternFileBytes) return Status::Failed(tooLarge);
  data.truncate(have);
  bytes = std::move(data);
  return {};
}

std::optional<QByteArray> ExistingFileIdentity(const QString& path) {
  struct stat st {};
  const QByteArray native = NativePath(path);
  if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &st) != 0) return std::nullopt;
  return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
         QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

QString ResolvedWritePath(const QString& path) {
  QByteArray current = NativePath(path);
  if (current.isEmpty() || current.contains('\0')) return path;
  // As many links as the system itself follows; a longer chain is left to fail.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t len = ::readlink(current.constData(), target.data(), static_cast<size_t>(target.size()));
    if (len <= 0 || len >= target.size()) break;
    target.truncate(len);
    if (!target.startsWith('/')) {
      const qsizetype slash = current.lastIndexOf('/');
      if (slash >= 0) target = current.left(slash + 1) + target;
    }
    current = target;
  }
  return PathFromNative(current);
}

QString WriteTargetKey(const QString& path) {
  const QString resolved = ResolvedWritePath(path);
  const QFileInfo info(resolved);
  const QByteArray folder = NativePath(info.absolutePath());
  if (char* real = ::realpath(folder.constData(), nullptr)) {
    QString key = PathFromNative(QByteArray(real));
    std::free(real);
    if (!key.endsWith(QLatin1Char('/'))) key += QLatin1Char('/');
    return key + info.fileName();
  }
  return QDir::cleanPath(info.absoluteFilePath());
}

bool HasFolderSeparator(const QString& word) { return word.contains(QLatin1Char('/')); }

PathType TypeOfPath(const QString& path) {
  struct stat st {};
  const QByteArray native = NativePath(path);
  if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &st) != 0)
    return PathType::Missing;
  if (S_ISDIR(st.st_mode)) return PathType::Folder;
  if (S_ISREG(st.st_mode)) return PathType::RegularFile;
  return PathType::Other;
}

}  // namespace vantrel
