#pragma once
#include <QApplication>

namespace vantrel::app {

// Creates the main window, runs the start-up chain and the event loop. The
// arguments after the program name, joined by single blanks, are the path to open.
int RunViewer(QApplication& app);

}  // namespace vantrel::app
