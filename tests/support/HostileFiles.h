#pragma once
// What the data-safety tests set up: a small full file system, a file size limit
// for one child process, named pipes, device nodes and names that are not UTF-8.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <csignal>

#include "CliRunner.h"
#include "TestFiles.h"

namespace vantrel::testing {

// A tmpfs of a few kilobytes, mounted while the object lives. Only root can mount;
// elsewhere (or where the sandbox forbids it) Mounted() is false and the caller
// falls back to a file size limit.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(int kilobytes = 64) {
    if (geteuid() != 0 || !dir_.isValid()) return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Mounted() const { return mounted_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Fills the file system until a write fails, leaving `keepFree` bytes of slack
  // for nothing: the next file of any size fails with "No space left on device".
  void Fill() const {
    QFile f(Path(".fill"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(1024, 'x');
    while (f.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (f.write(byte) == 1) {
    }
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// The built program under a file size limit of `limitBytes`, with SIGXFSZ ignored
// (as `trap '' XFSZ; ulimit -f`) or left at its default, which kills a program
// that does not ignore it itself.
inline CliResult RunVantrelWithSizeLimit(const QStringList& arguments, rlim_t limitBytes, bool ignoreSignal,
                                         const QString& workingDir = {}) {
  QProcess p;
  if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
  p.setChildProcessModifier([limitBytes, ignoreSignal] {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limitBytes;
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

}  // namespace vantrel::testing
