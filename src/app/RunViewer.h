#pragma once
#include <QApplication>
#include <QStringList>

namespace vantrel::app {

// Creates the main window, runs the start-up chain and the event loop. The
// arguments after the program name, joined by single blanks, are the path to open;
// `arguments` are the program's own (ArgumentsFromNative), so that a file name that
// is not valid UTF-8 still opens.
int RunViewer(QApplication& app, const QStringList& arguments);

// The path handed to the viewer: the arguments after the program name joined by
// single blanks, exactly as given (file names differ by case on most systems).
QString CommandLinePath(const QStringList& arguments);

}  // namespace vantrel::app
