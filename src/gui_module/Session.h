#pragma once
// What the gui module checks of the user's session before Qt starts; one file per
// system (Session_unix.cpp, Session_windows.cpp).

namespace vantrel {

// A drawing command needs fonts and a paint device, never a screen: makes sure Qt
// finds a private runtime folder, so that stderr holds only our own lines.
void PrepareDrawingSession();

// True when the windowing system Qt would pick has nothing to connect to. Without
// this check Qt aborts with a message about reinstalling the application.
bool NoDisplayForViewer();

}  // namespace vantrel
