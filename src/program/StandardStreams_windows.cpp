// The C runtime opens the standard streams in text mode, which turns every "\n"
// into "\r\n": a PNG on standard output would be damaged, a CSV's "\r\n" would
// become "\r\r\n".
#include <fcntl.h>
#include <io.h>
#include <cstdio>

#include "program/StandardStreams.h"

namespace vantrel {

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Windows has no SIGPIPE: a write to a closed pipe fails with an error already.
void ReportClosedPipes() {}

}  // namespace vantrel
