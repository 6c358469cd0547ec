// Chooses between the command line (`vantrel info|export|render ...`) and the viewer.
// The commands that only read and write files run here, with nothing but QtCore;
// the viewer and the drawing commands are handed to the gui module.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "AppIdentity.h"
#include "GuiModule.h"
#include "cli/Commands.h"

namespace {

bool IsCommand(int argc, char** argv, const char* name) {
  return argc > 1 && std::strcmp(argv[1], name) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (IsCommand(argc, argv, "info") || IsCommand(argc, argv, "export")) {
    QCoreApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    QStringList args = app.arguments().mid(1);
    return IsCommand(argc, argv, "info") ? vantrel::cli::RunInfo(args)
                                         : vantrel::cli::RunExport(args);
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
