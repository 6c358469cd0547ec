#include <csignal>

#include "program/StandardStreams.h"

namespace vantrel {

// The streams carry bytes as they are here.
void UseBinaryStandardStreams() {}

void ReportClosedPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace vantrel
