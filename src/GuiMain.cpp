// The gui module's entry: the viewer and the drawing commands `render` and `plot`.
#include <QApplication>
#include <QGuiApplication>
#include <cstring>

#include "AppIdentity.h"
#include "GuiModule.h"
#include "app/RunViewer.h"
#include "cli/Commands.h"
#include "qt/FileAccess.h"

extern "C" __attribute__((visibility("default"))) int vantrel_gui_main(int argc, char** argv) {
  const bool render = argc > 1 && std::strcmp(argv[1], "render") == 0;
  const bool plot = argc > 1 && std::strcmp(argv[1], "plot") == 0;
  const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
  if (render || plot || report) {
    // Drawing needs fonts and a paint device, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    // File names are taken as the bytes they are, valid UTF-8 or not.
    QStringList args = vantrel::ArgumentsFromNative(argc, argv).mid(1);
    if (report) return vantrel::cli::RunReport(args);
    return plot ? vantrel::cli::RunPlot(args) : vantrel::cli::RunRender(args);
  }
  QApplication app(argc, argv);
  vantrel::SetApplicationIdentity();
  return vantrel::app::RunViewer(app, vantrel::ArgumentsFromNative(argc, argv));
}
