#include <unistd.h>
#include <cstdio>

#include "cli/Terminal.h"
#include "files/FileAccess.h"

namespace vantrel::cli {

bool StderrIsTerminal() { return isatty(fileno(stderr)) != 0; }
bool StdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }

QByteArray TerminalBytes(const QString& text) { return NativePath(text); }

}  // namespace vantrel::cli
