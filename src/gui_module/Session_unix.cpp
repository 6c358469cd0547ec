#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QtGlobal>
#include <string>

#include "gui_module/Session.h"

namespace vantrel {
namespace {

bool IsPrivateFolder(const char* path) {
  struct stat st {};
  return lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

}  // namespace

// Qt warns on stderr when the per-user runtime folder is missing or not private
// (as root from cron, or under a service manager). A drawing command then uses a
// private folder of its own: one per user, kept for later runs, so that a run cut
// short leaves nothing new behind.
void PrepareDrawingSession() {
  const QByteArray current = qgetenv("XDG_RUNTIME_DIR");
  if (!current.isEmpty() && IsPrivateFolder(current.constData())) return;
  const std::string folder = "/tmp/vantrel-runtime-" + std::to_string(geteuid());
  mkdir(folder.c_str(), 0700);
  // Someone else's folder of that name is never used.
  if (IsPrivateFolder(folder.c_str())) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
}

bool NoDisplayForViewer() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const bool x11 = qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (platform.isEmpty()) return x11 && wayland;
  if (platform.startsWith("xcb")) return x11;
  if (platform.startsWith("wayland")) return wayland;
  return false;
}

}  // namespace vantrel
