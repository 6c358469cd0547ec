// The gui module's entry: the viewer and the drawing commands (render, plot, report, exposure).
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/RunViewer.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/PlotCommand.h"
#include "files/FileAccess.h"
#include "gui_module/Session.h"
#include "program/AppIdentity.h"
#include "program/Modules.h"
#include "qt/Fonts.h"
#include "qt/PlotRender.h"

namespace {

// The plots the program could not draw itself: with Qt's painter and fonts.
int RunPlotHere(const QStringList& arguments) {
  return vantrel::cli::RunPlotWith(arguments, &vantrel::RenderPlot);
}

vantrel::cli::CommandFunction GuiCommandFunction(const char* name) {
  if (std::strcmp(name, "render") == 0) return &vantrel::cli::RunRender;
  if (std::strcmp(name, "plot") == 0) return &RunPlotHere;
  if (std::strcmp(name, "report") == 0) return &vantrel::cli::RunReport;
  if (std::strcmp(name, "exposure") == 0) return &vantrel::cli::RunExposure;
  return nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int vantrel_gui_main(int argc, char** argv) {
  if (vantrel::cli::CommandFunction command = argc > 1 ? GuiCommandFunction(argv[1]) : nullptr) {
    vantrel::PrepareDrawingSession();
    // Drawing needs fonts and a paint device, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vantrel::PrepareFontFolder();
    // The stand-in for Arial is settled when the first font is made: SVG and HTML
    // outputs measure their texts from the face's own metrics and never need one.
    // Torn down, the platform's font database first loads the whole font
    // configuration, even when no text asked for it: a command that made no font
    // leaves the application standing (nothing of the fonts' is held then); one that
    // did frees what the database holds. Every file the command writes is closed
    // before it returns.
    alignas(QGuiApplication) static unsigned char storage[sizeof(QGuiApplication)];
    auto* app = new (storage) QGuiApplication(argc, argv);
    vantrel::SetApplicationIdentity();
    // File names are taken as the bytes they are, valid UTF-8 or not.
    const int code = command(vantrel::ArgumentsFromNative(argc, argv).mid(1));
    if (vantrel::FontDatabaseStarted()) app->~QGuiApplication();
    return vantrel::cli::FinishStandardOutput(code);
  }
  if (vantrel::NoDisplayForViewer()) {
    std::fputs(
        "vantrel: no display to open the viewer on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "the commands work without one: vantrel --help\n",
        stderr);
    return 1;
  }
  vantrel::PrepareFontFolder();
  QApplication app(argc, argv);
  vantrel::SubstituteMissingArial();
  vantrel::SetApplicationIdentity();
  return vantrel::app::RunViewer(app, vantrel::ArgumentsFromNative(argc, argv));
}
