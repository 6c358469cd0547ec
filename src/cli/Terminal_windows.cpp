#include <io.h>
#include <cstdio>

#include "cli/Terminal.h"

namespace vantrel::cli {

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

QByteArray TerminalBytes(const QString& text) { return text.toLocal8Bit(); }

}  // namespace vantrel::cli
