// The gui module's entry: the viewer and the drawing commands `render` and `plot`.
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppIdentity.h"
#include "GuiModule.h"
#include "app/RunViewer.h"
#include "cli/Commands.h"
#include "qt/FileAccess.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

vantrel::cli::CommandFunction GuiCommandFunction(const char* name) {
  if (std::strcmp(name, "render") == 0) return &vantrel::cli::RunRender;
  if (std::strcmp(name, "plot") == 0) return &vantrel::cli::RunPlot;
  if (std::strcmp(name, "report") == 0) return &vantrel::cli::RunReport;
  return nullptr;
}

#ifndef _WIN32
// Qt warns on stderr when the per-user runtime folder is missing or not private
// (as root from cron, or under a service manager). A drawing command then uses a
// private folder of its own: one per user, kept for later runs, so that a run cut
// short leaves nothing new behind; stderr holds only our lines.
bool IsPrivateFolder(const char* path) {
  struct stat st {};
  return lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

void EnsurePrivateRuntimeFolder() {
  const QByteArray current = qgetenv("XDG_RUNTIME_DIR");
  if (!current.isEmpty() && IsPrivateFolder(current.constData())) return;
  const std::string folder = "/tmp/vantrel-runtime-" + std::to_string(geteuid());
  mkdir(folder.c_str(), 0700);
  // Someone else's folder of that name is never used.
  if (IsPrivateFolder(folder.c_str())) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
}

// True when the windowing system Qt would pick has nothing to connect to. Without
// this check Qt aborts with a message about reinstalling the application.
bool NoDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const bool x11 = qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (platform.isEmpty()) return x11 && wayland;
  if (platform.startsWith("xcb")) return x11;
  if (platform.startsWith("wayland")) return wayland;
  return false;
}
#endif

}  // namespace

extern "C" __attribute__((visibility("default"))) int vantrel_gui_main(int argc, char** argv) {
  if (vantrel::cli::CommandFunction command = argc > 1 ? GuiCommandFunction(argv[1]) : nullptr) {
#ifndef _WIN32
    EnsurePrivateRuntimeFolder();
#endif
    // Drawing needs fonts and a paint device, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    // File names are taken as the bytes they are, valid UTF-8 or not.
    return command(vantrel::ArgumentsFromNative(argc, argv).mid(1));
  }
#ifndef _WIN32
  if (NoDisplay()) {
    std::fputs(
        "vantrel: no display to open the viewer on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "the commands work without one: vantrel --help\n",
        stderr);
    return 1;
  }
#endif
  QApplication app(argc, argv);
  vantrel::SetApplicationIdentity();
  return vantrel::app::RunViewer(app, vantrel::ArgumentsFromNative(argc, argv));
}
