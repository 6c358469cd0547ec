#pragma once
// The terminal the command line writes its messages to; one file per system
// (Terminal_unix.cpp, Terminal_windows.cpp).
#include <QByteArray>
#include <QString>

namespace vantrel::cli {

// True when standard error is a terminal: progress lines are drawn only there.
bool StderrIsTerminal();
// True when standard output is a terminal: binary output is not sent there.
bool StdoutIsTerminal();

// A message's text as bytes for the terminal. Unix: a file name's own bytes (it
// need not be valid UTF-8); Windows: the console's code page.
QByteArray TerminalBytes(const QString& text);

}  // namespace vantrel::cli
