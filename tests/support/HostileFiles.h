#pragma once
// What the data-safety tests set up: a small full file system, a file size limit
// for one child process, named pipes, device nodes, links and names that are not
// UTF-8. Some of these exist on one system only; each test that needs one skips
// where it is missing, saying why.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "TestFiles.h"

namespace vantrel::testing {
// The system's own words for a failure, as the program passes them on: ReasonText()
// of the platform's header gives them.
enum class SystemReason { NoSuchFile, NoSuchFolder, NotAFolder, PermissionDenied };
}  // namespace vantrel::testing

#ifdef _WIN32
#include "HostileFiles_windows.h"
#else
#include "HostileFiles_unix.h"
#endif

namespace vantrel::testing {

// Whether symbolic links can be made in `folder`: tried once with a link of its own.
inline bool CanMakeSymbolicLinks(const QString& folder) {
  const QString probe = QDir(folder).filePath(QStringLiteral(".link-probe"));
  const bool made = MakeSymbolicLink(QStringLiteral("."), probe);
  QFile::remove(probe);
  QDir().rmdir(probe);
  return made;
}

// The reason a test gives when CanMakeSymbolicLinks is false.
inline constexpr const char* kNoSymbolicLinks =
    "no symbolic links here (Windows makes them for administrators or in developer mode, Wine makes none)";

// A tmpfs of a few kilobytes, mounted while the object lives. Only root on Linux
// can mount; elsewhere (or where the sandbox forbids it) Mounted() is false and the
// caller falls back to a file size limit.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(int kilobytes = 64) {
    if (dir_.isValid()) mounted_ = MountSmallTmpfs(dir_.path(), kilobytes);
  }
  ~SmallTmpfs() {
    if (mounted_) UnmountSmallTmpfs(dir_.path());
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

}  // namespace vantrel::testing
