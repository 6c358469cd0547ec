#pragma once
// The POSIX side of HostileFiles.h: mounts, resource limits, signals, pipes and
// device nodes.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>

#include "CliRunner.h"

namespace vantrel::testing {

inline QString ReasonText(SystemReason reason) {
  switch (reason) {
    case SystemReason::NoSuchFile:
    case SystemReason::NoSuchFolder: return QStringLiteral("No such file or directory");
    case SystemReason::NotAFolder: return QStringLiteral("Not a directory");
    case SystemReason::PermissionDenied: return QStringLiteral("Permission denied");
  }
  return {};
}

// A folder without write permission refuses new files here.
inline constexpr bool kReadOnlyFolders = true;

inline bool RunsAsRoot() { return geteuid() == 0; }

inline bool MountSmallTmpfs(const QString& folder, int kilobytes) {
  if (!RunsAsRoot()) return false;
  const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
  return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

// Why a SmallTmpfs is not mounted.
inline constexpr const char* kNoSmallTmpfs = "no tmpfs here (not root, or mounting is not allowed)";

inline void UnmountSmallTmpfs(const QString& folder) {
  ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

// A process may be given a file size limit here.
inline constexpr bool kHasFileSizeLimit = true;

// Lowers this process's file size limit (SIGXFSZ ignored) while it lives: each
// gtest case runs in its own process, and nothing else writes meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64 bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit limit = old_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  struct rlimit old_ {};
  void (*oldHandler_)(int) = nullptr;
};

// The built program under a file size limit of `limitBytes`, with SIGXFSZ ignored
// (as `trap '' XFSZ; ulimit -f`) or left at its default, which kills a program
// that does not ignore it itself.
inline CliResult RunVantrelWithSizeLimit(const QStringList& arguments, qint64 limitBytes, bool ignoreSignal,
                                         const QString& workingDir = {}) {
  QProcess p;
  if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
  p.setChildProcessModifier([limitBytes, ignoreSignal] {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(limitBytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
  });
  p.start(QStringLiteral(VANTREL_EXE), arguments);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// Runs `script` under /bin/sh in `workingDir`: the way to hand the program file
// names that are not UTF-8 (QProcess would re-encode them). printf's octal escapes
// in the script make the bytes.
inline CliResult RunShell(const QString& script, const QString& workingDir) {
  QProcess p;
  p.setWorkingDirectory(workingDir);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// File names are bytes here, so a name may be any bytes but '/' and NUL.
inline constexpr bool kFileNamesAreBytes = true;

// The whole file system of `fd` reaches the disk in one call here.
inline constexpr bool kHasFileSystemFlush = true;
inline int FlushFileSystem(int fd) { return ::syncfs(fd); }

// Named pipes and device nodes may be made in a folder here.
inline constexpr bool kHasSpecialFiles = true;

inline bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

// A character device node like /dev/null (1, 3), made in a test folder so that a
// program that wrongly replaced it would harm nothing. Root only.
inline bool MakeNullDevice(const QString& path) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool IsFifo(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

inline bool IsCharDevice(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A symbolic link at `link` to `target` (relative to the link's folder, or
// absolute); false where the system makes none.
inline bool MakeSymbolicLink(const QString& target, const QString& link) { return QFile::link(target, link); }

inline bool MakeHardLink(const QString& existing, const QString& link) {
  return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
}

// Whether the file's permission bits are exactly `mode` (0604 and the like).
inline bool HasMode(const QString& path, unsigned mode) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 0777) == mode;
}

}  // namespace vantrel::testing
