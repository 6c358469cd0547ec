#pragma once
// The program is a small front end and two modules, each loaded only when a run needs
// it: the command-line module (QtCore: every command, the viewer's start) and, loaded
// by that one, the gui module (the viewer and the drawing commands). `vantrel
// --version` and a plain `vantrel info` thus start without any Qt library, `vantrel
// info --rotate 90` and `vantrel export` without the GUI and printing libraries.

namespace vantrel {

// Loads the module beside the program (or in its installed library folder) and hands
// it the whole command line. Return its exit code, or 1 after saying on stderr why the
// module could not be loaded.
int RunCliModule(int argc, char** argv);
int RunGuiModule(int argc, char** argv);

}  // namespace vantrel

// The modules' entry points.
using VantrelModuleMain = int(int argc, char** argv);
#define VANTREL_CLI_ENTRY "vantrel_cli_main"
#define VANTREL_GUI_ENTRY "vantrel_gui_main"
