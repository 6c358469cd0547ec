// The gui module's entry: the viewer and `vantrel render`.
#include <QApplication>
#include <QGuiApplication>
#include <cstring>

#include "AppIdentity.h"
#include "GuiModule.h"
#include "app/RunViewer.h"
#include "cli/Commands.h"

extern "C" __attribute__((visibility("default"))) int vantrel_gui_main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "render") == 0) {
    // Rendering needs fonts and a paint device, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    return vantrel::cli::RunRender(app.arguments().mid(1));
  }
  QApplication app(argc, argv);
  vantrel::SetApplicationIdentity();
  return vantrel::app::RunViewer(app);
}
