#pragma once
// The viewer and the drawing commands live in a module of their own, loaded only
// when one of them runs, so that `vantrel info` and `vantrel export` start without
// loading the GUI and printing libraries.

namespace vantrel {

// Loads the module beside the program (or in its installed library folder) and
// hands it the whole command line. Returns its exit code, or 1 after saying on
// stderr why the module could not be loaded.
int RunGuiModule(int argc, char** argv);

}  // namespace vantrel

// The module's entry point.
using VantrelGuiMain = int(int argc, char** argv);
#define VANTREL_GUI_ENTRY "vantrel_gui_main"
