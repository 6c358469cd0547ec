// Chooses between the command line (`vantrel info|export|convert|render|plot ...`)
// and the viewer. The commands that only read and write files run here, with
// nothing but QtCore; the viewer and the drawing commands are handed to the gui
// module.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "AppIdentity.h"
#include "GuiModule.h"
#include "cli/Commands.h"
#include "qt/FileAccess.h"

namespace {

bool IsCommand(int argc, char** argv, const char* name) {
  return argc > 1 && std::strcmp(argv[1], name) == 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past a file size limit a write fails with "File too large", which the program
  // reports, instead of the signal killing it half way.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // The engineering answers need nothing but QtCore either.
  struct Headless {
    const char* name;
    int (*run)(const QStringList&);
  };
  static const Headless kHeadless[] = {{"check", vantrel::cli::RunCheck},
                                       {"table", vantrel::cli::RunTable},
                                       {"compare", vantrel::cli::RunCompare}};
  for (const Headless& h : kHeadless)
    if (IsCommand(argc, argv, h.name)) {
      QCoreApplication app(argc, argv);
      vantrel::SetApplicationIdentity();
      return h.run(vantrel::ArgumentsFromNative(argc, argv).mid(1));
    }
  if (IsCommand(argc, argv, "info") || IsCommand(argc, argv, "export") || IsCommand(argc, argv, "convert")) {
    QCoreApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    // File names are taken as the bytes they are, valid UTF-8 or not.
    QStringList args = vantrel::ArgumentsFromNative(argc, argv).mid(1);
    if (IsCommand(argc, argv, "convert")) return vantrel::cli::RunConvert(args);
    return IsCommand(argc, argv, "info") ? vantrel::cli::RunInfo(args) : vantrel::cli::RunExport(args);
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(vantrel::cli::UsageSummary().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
    std::printf("vantrel %s\n", VANTREL_VERSION);
    return 0;
  }
  return vantrel::RunGuiModule(argc, argv);
}
