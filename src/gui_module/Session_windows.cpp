#include "gui_module/Session.h"

namespace vantrel {

// Windows has no runtime folder for Qt to warn about, and always a desktop.
void PrepareDrawingSession() {}

bool NoDisplayForViewer() { return false; }

}  // namespace vantrel
