// Whole-file writes on Unix, with the system calls themselves: every write's count
// and error is seen (QSaveFile's buffer hides a failed flush inside commit() in
// Qt 6.4), and paths are the bytes the user gave.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "files/FileAccess.h"
#include "files/SafeWrite.h"
#include "files/SystemError.h"

namespace vantrel {
namespace {

Status Fail(const QString& path, const QString& reason) {
  return Status::Failed(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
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

// A hidden name beside the target that says whose it is and no one else uses:
// ".<target>.vantrel-" and six random letters, the target's name shortened to
// fit the system's limit on a name's length.
constexpr qsizetype kTemporaryTail = sizeof ".vantrel-XXXXXX" - 1;

QByteArray TemporaryName(const QByteArray& folder, const QByteArray& name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::uint64_t kCount = sizeof kLetters - 1;
  constexpr qsizetype kMaxName = 255;
  const qsizetype kept = std::min(name.size(), kMaxName - 1 - kTemporaryTail);
  QByteArray out;
  out.reserve(folder.size() + 1 + kept + kTemporaryTail);
  out.append(folder).append('.').append(name.constData(), kept).append(".vantrel-");
  // One draw gives all six letters (62^6 is far below 2^64): the shared generator
  // is locked once a name.
  std::uint64_t draw = QRandomGenerator::global()->generate64();
  for (int i = 0; i < 6; ++i, draw /= kCount) out.append(kLetters[draw % kCount]);
  return out;
}

// A temporary at least this old, beside the target a write is about to replace,
// is what a run that was killed left; it is removed.
constexpr time_t kStaleSeconds = 3600;

bool IsTemporaryOf(const char* entry, const QByteArray& name) {
  const std::size_t length = std::strlen(entry);
  return entry[0] == '.' && length == 1 + static_cast<std::size_t>(name.size() + kTemporaryTail) &&
         std::memcmp(entry + 1, name.constData(), static_cast<std::size_t>(name.size())) == 0 &&
         std::memcmp(entry + 1 + name.size(), ".vantrel-", 9) == 0;
}

// Removes `name`'s stale temporaries among the folder's `entries`.
template <typename Entries>
void RemoveStaleTemporaries(int folder, const QByteArray& name, const Entries& entries) {
  const time_t now = std::time(nullptr);
  for (const QByteArray& entry : entries) {
    if (!IsTemporaryOf(entry.constData(), name)) continue;
    struct stat st {};
    if (::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        now - st.st_mtime >= kStaleSeconds)
      ::unlinkat(folder, entry.constData(), 0);
  }
}

QList<QByteArray> FolderEntries(int folder) {
  QList<QByteArray> names;
  const int listed = ::dup(folder);
  if (listed < 0) return names;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return names;
  }
  while (dirent* e = ::readdir(dir)) names.append(QByteArray(e->d_name));
  ::closedir(dir);
  return names;
}

// The temporaries that exist right now, so that a signal that ends the run
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, ...) removes them before the run ends. A slot is free (0),
// being filled (1) or holds a temporary (2); the handler reads only filled slots. Full paths (a single write)
// take the long slots; names in a batch's open folder, never longer than a name may be, take the small slots,
// or the short ones when they do not fit, enough of each for every file a batch holds waiting for its flush.
// A batch's names are mostly small, so it touches few pages of these tables.
struct LiveSlot {
  std::atomic<int> state{0};
  int folder = AT_FDCWD;
};
constexpr int kLongSlots = 256;
constexpr int kShortSlots = BatchWriter::kMostWaiting + 256;
constexpr int kSmallSlots = BatchWriter::kMostWaiting + 256;
constexpr int kShortFirst = kLongSlots, kSmallFirst = kShortFirst + kShortSlots;
constexpr int kAllSlots = kSmallFirst + kSmallSlots;
constexpr std::size_t kLongName = 1024, kShortName = 256, kSmallName = 64;
LiveSlot g_live[kAllSlots];
char g_longNames[kLongSlots][kLongName];
char g_shortNames[kShortSlots][kShortName];
char g_smallNames[kSmallSlots][kSmallName];
// Where a search for a free slot of each kind starts: after the one taken last,
// so that a long batch finds a free slot at once.
std::atomic<int> g_nextShort{0}, g_nextSmall{0};

char* LiveName(int slot) {
  if (slot < kShortFirst) return g_longNames[slot];
  if (slot < kSmallFirst) return g_shortNames[slot - kShortFirst];
  return g_smallNames[slot - kSmallFirst];
}

extern "C" void RemoveTemporariesAndStop(int signal) {
  for (int i = 0; i < kAllSlots; ++i)
    if (g_live[i].state.load(std::memory_order_acquire) == 2) ::unlinkat(g_live[i].folder, LiveName(i), 0);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallSignalCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Every signal whose default is to end the run, but for the faults of the
    // program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
    // where the handler could not be trusted to run.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                       SIGPROF, SIGXCPU, SIGXFSZ, SIGIO}) {
      struct sigaction current {};
      // A signal someone else handles or ignores keeps its handling.
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction cleanup {};
      cleanup.sa_handler = &RemoveTemporariesAndStop;
      sigemptyset(&cleanup.sa_mask);
      ::sigaction(signal, &cleanup, nullptr);
    }
  });
}

bool TakeSlot(int slot, int folder, const QByteArray& name) {
  int expected = 0;
  if (!g_live[slot].state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) return false;
  g_live[slot].folder = folder;
  std::memcpy(LiveName(slot), name.constData(), static_cast<std::size_t>(name.size()) + 1);
  g_live[slot].state.store(2, std::memory_order_release);
  return true;
}

// A free slot among `count` from `first`, searched from `next` on; -1 when all are taken.
int TakeSlotAmong(int first, int count, std::atomic<int>& next, int folder, const QByteArray& name) {
  const int start = next.load(std::memory_order_relaxed);
  for (int k = 0; k < count; ++k) {
    const int i = (start + k) % count;
    if (TakeSlot(first + i, folder, name)) {
      next.store((i + 1) % count, std::memory_order_relaxed);
      return first + i;
    }
  }
  return -1;
}

// Returns the slot, or -1 when every slot is taken or the name is too long (the
// temporary is then only left to the stale cleanup).
int AddLive(int folder, const QByteArray& name) {
  const auto length = static_cast<std::size_t>(name.size());
  if (length >= kLongName) return -1;
  InstallSignalCleanup();
  int slot = -1;
  if (length < kSmallName) slot = TakeSlotAmong(kSmallFirst, kSmallSlots, g_nextSmall, folder, name);
  if (slot < 0 && length < kShortName)
    slot = TakeSlotAmong(kShortFirst, kShortSlots, g_nextShort, folder, name);
  for (int i = 0; slot < 0 && i < kLongSlots; ++i)
    if (TakeSlot(i, folder, name)) slot = i;
  return slot;
}

void RemoveLive(int slot) {
  if (slot >= 0) g_live[slot].state.store(0, std::memory_order_release);
}

int FlushFileSystem(int fd) { return ::syncfs(fd); }
BatchWriter::FlushCall g_flush = &FlushFileSystem;

}  // namespace

struct SafeFileWriter::Temporary {
  QString path;       // as given, for the messages
  QByteArray target;  // the file replaced, links followed
  QByteArray name;    // the temporary's path
  int fd = -1;
  int live = -1;
  int writeError = 0;  // the first write's failure

  // Removes the temporary; fails with the reason of `errorNumber`.
  Status Abandon(int errorNumber) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    ::unlink(name.constData());
    RemoveLive(live);
    live = -1;
    return Fail(path, SystemErrorText(errorNumber));
  }
};

SafeFileWriter::SafeFileWriter() = default;

SafeFileWriter::~SafeFileWriter() { Abandon(); }

Status SafeFileWriter::Open(const QString& path) {
  Abandon();
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"));
  // A link is followed, so the link stays and the file it points to is replaced.
  const QByteArray target = NativePath(ResolvedWritePath(path));
  if (target.contains('\0')) return Fail(path, SystemErrorText(EINVAL));

  mode_t keepMode = 0;
  bool exists = false;
  struct stat st {};
  if (::lstat(target.constData(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return Fail(path, SystemErrorText(ELOOP));  // a chain too long
    if (S_ISDIR(st.st_mode)) return Fail(path, QStringLiteral("it is a folder"));
    // A pipe or a device is never replaced by a regular file.
    if (!S_ISREG(st.st_mode))
      return Fail(path, QStringLiteral("it is not a regular file but ") + FileTypeName(st.st_mode));
    if (::access(target.constData(), W_OK) != 0)
      return Fail(path, QStringLiteral("the existing file is read-only"));
    exists = true;
    keepMode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fail(path, SystemErrorText(errno));
  }

  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash >= 0 ? target.left(slash + 1) : QByteArray();
  const QByteArray name = target.mid(slash + 1);
  if (name.isEmpty()) return Fail(path, QStringLiteral("it is a folder"));

  {
    const QByteArray opened = folder.isEmpty() ? QByteArray(".") : folder;
    const int folderFd = ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      RemoveStaleTemporaries(folderFd, name, FolderEntries(folderFd));
      ::close(folderFd);
    }
  }

  // A new file: 0666 less the umask, as any other program's new file.
  auto file = std::make_unique<Temporary>();
  file->path = path;
  file->target = target;
  for (int attempt = 0; attempt < 100 && file->fd < 0; ++attempt) {
    file->name = TemporaryName(folder, name);
    file->fd = ::open(file->name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file->fd < 0 && errno != EEXIST) break;
  }
  if (file->fd < 0) return Fail(path, SystemErrorText(errno));
  file->live = AddLive(AT_FDCWD, file->name);
  // The replacement keeps the permissions of the file it replaces.
  if (exists) (void)::fchmod(file->fd, keepMode);
  file_ = std::move(file);
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return {};
}

qint64 SafeFileWriter::readData(char*, qint64) { return -1; }

qint64 SafeFileWriter::writeData(const char* data, qint64 size) {
  if (!file_ || file_->writeError) return -1;
  if (WriteAll(file_->fd, QByteArrayView(data, size))) return size;
  file_->writeError = errno;
  setErrorString(SystemErrorText(errno));
  return -1;
}

Status SafeFileWriter::Commit() {
  if (!file_) return Fail(QString(), QStringLiteral("nothing was written"));
  std::unique_ptr<Temporary> file = std::move(file_);
  QIODevice::close();
  if (file->writeError) return file->Abandon(file->writeError);
  // Some file systems report a full disk only when the data reaches it.
  if (::fsync(file->fd) != 0) return file->Abandon(errno);
  const int closed = ::close(file->fd);
  file->fd = -1;
  if (closed != 0) return file->Abandon(errno);
  if (::rename(file->name.constData(), file->target.constData()) != 0) return file->Abandon(errno);
  RemoveLive(file->live);
  return {};
}

void SafeFileWriter::Abandon() {
  if (!file_) return;
  (void)file_->Abandon(0);
  file_.reset();
  QIODevice::close();
}

// A target folder as the batch found it when its first file came: open, its
// real path, and the names in it then.
struct BatchWriter::Folder {
  int fd = -1;
  unsigned long long device = 0;  // its file system, which its files share
  QByteArray native;              // as given, with its trailing slash ("" for the current folder)
  QString realPath;               // with its trailing slash
  QSet<QByteArray> names;
  QList<QByteArray> temporaries;  // names that look like ours
  // Whether `name` may be something already, to be resolved as a single write
  // resolves it (a link, perhaps): a folder the batch cannot write into directly
  // may hold anything.
  bool MayHold(const QByteArray& name) const { return fd < 0 || name.isEmpty() || names.contains(name); }
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
};

BatchWriter::BatchWriter() = default;
BatchWriter::~BatchWriter() = default;

BatchWriter::FlushCall BatchWriter::SetFlushCall(FlushCall call) {
  FlushCall old = g_flush;
  g_flush = call;
  return old;
}

namespace {

// A target path in its own bytes: its folder part (with its trailing slash, "" for
// the current folder) and its name.
struct TargetParts {
  QByteArray folder, name;
};

TargetParts SplitTarget(const QString& path) {
  const QByteArray native = NativePath(path);
  const qsizetype slash = native.lastIndexOf('/');
  return {native.left(slash + 1), native.mid(slash + 1)};
}

}  // namespace

const BatchWriter::Folder* BatchWriter::FolderOf(const QByteArray& folderPart) const {
  std::lock_guard lock(foldersLock_);
  auto it = folders_.constFind(folderPart);
  return it == folders_.constEnd() ? nullptr : it->get();
}

const BatchWriter::Folder& BatchWriter::FolderAt(const QByteArray& folderPart) {
  std::lock_guard lock(foldersLock_);
  auto it = folders_.find(folderPart);
  if (it != folders_.end()) return **it;
  auto folder = std::make_shared<Folder>();
  folder->native = folderPart;
  const QByteArray opened = folderPart.isEmpty() ? QByteArray(".") : folderPart;
  if (!opened.contains('\0')) folder->fd = ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (struct stat st{}; folder->fd >= 0 && ::fstat(folder->fd, &st) == 0) {
    folder->device = static_cast<unsigned long long>(st.st_dev);
    if (char* real = ::realpath(opened.constData(), nullptr)) {
      folder->realPath = PathFromNative(QByteArray(real));
      std::free(real);
      if (!folder->realPath.endsWith(QLatin1Char('/'))) folder->realPath += QLatin1Char('/');
    }
    for (QByteArray& entry : FolderEntries(folder->fd)) {
      if (entry.startsWith('.') && entry.contains(".vantrel-")) folder->temporaries.append(entry);
      folder->names.insert(std::move(entry));
    }
  }
  // A folder that cannot be opened or resolved is left to the one-file write
  // and its reasons.
  if (folder->realPath.isEmpty() && folder->fd >= 0) {
    ::close(folder->fd);
    folder->fd = -1;
  }
  return **folders_.insert(folderPart, folder);
}

QString BatchWriter::TargetKey(const QString& path, bool* exists) {
  const TargetParts target = SplitTarget(path);
  const Folder& folder = FolderAt(target.folder);
  const bool there = folder.MayHold(target.name);
  if (exists) *exists = there;
  return there ? WriteTargetKey(path) : folder.realPath + PathFromNative(target.name);
}

bool BatchWriter::IsNewTarget(const QString& path) {
  const TargetParts target = SplitTarget(path);
  return !target.name.contains('\0') && !FolderAt(target.folder).MayHold(target.name);
}

void BatchWriter::Discard(StagedFile& staged) {
  if (!staged.temporary.isEmpty()) {
    ::unlinkat(staged.folder, staged.temporary.constData(), 0);
    RemoveLive(staged.live);
  }
  staged = {};
}

Status BatchWriter::Stage(const QString& path, QByteArrayView bytes, StagedFile& staged) const {
  staged = {};
  const auto [folderPart, name] = SplitTarget(path);
  const Folder* folder = FolderOf(folderPart);
  if (!folder || folder->fd < 0 || name.isEmpty() || name.contains('\0')) return WriteFileSafely(path, bytes);
  RemoveStaleTemporaries(folder->fd, name, folder->temporaries);
  mode_t keepMode = 0;
  bool exists = false;
  if (folder->names.contains(name)) {
    struct stat st {};
    if (::fstatat(folder->fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      // Links, folders and special files take the one-file write and its checks.
      if (!S_ISREG(st.st_mode)) return WriteFileSafely(path, bytes);
      if (::faccessat(folder->fd, name.constData(), W_OK, 0) != 0)
        return Fail(path, QStringLiteral("the existing file is read-only"));
      exists = true;
      keepMode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
      return Fail(path, SystemErrorText(errno));
    }
  }
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(QByteArray(), name);
    fd = ::openat(folder->fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(path, SystemErrorText(errno));
  const int live = AddLive(folder->fd, temporary);
  auto abandon = [&](int errorNumber) {
    if (fd >= 0) ::close(fd);
    ::unlinkat(folder->fd, temporary.constData(), 0);
    RemoveLive(live);
    return Fail(path, SystemErrorText(errorNumber));
  };
  if (exists) (void)::fchmod(fd, keepMode);
  if (!WriteAll(fd, bytes)) return abandon(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);
  staged = {temporary, name, folder->fd, folder->device, live};
  return {};
}

void BatchWriter::Commit(std::span<const Entry> files) {
  // One flush for each file system the staged files are on.
  std::map<unsigned long long, int> flushed;  // device -> 0 or the flush's errno
  for (const Entry& f : files) {
    if (f.staged->temporary.isEmpty() || flushed.count(f.staged->device)) continue;
    flushed[f.staged->device] = g_flush(f.staged->folder) == 0 ? 0 : errno;
  }
  for (const Entry& f : files) {
    StagedFile& s = *f.staged;
    if (s.temporary.isEmpty()) continue;
    int failure = flushed[s.device];
    if (!failure && ::renameat(s.folder, s.temporary.constData(), s.folder, s.name.constData()) != 0)
      failure = errno;
    if (failure) {
      if (f.status) *f.status = Fail(*f.path, SystemErrorText(failure));
      Discard(s);
    } else {
      RemoveLive(s.live);
      s = {};
    }
  }
}

Status WriteStandardOutput(QByteArrayView bytes) {
  std::fflush(stdout);
  if (WriteAll(STDOUT_FILENO, bytes)) return {};
  return Status::Failed(QStringLiteral("Cannot write standard output: %1").arg(SystemErrorText(errno)));
}

}  // namespace vantrel
