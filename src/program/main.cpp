// `vantrel`: answers `--version` and a plain `info` itself, with nothing but the
// standard C++ library, and hands every other run, its command line unchanged, to the
// command-line module (Modules.h).
#include <csignal>
#include <optional>

#include "program/FrontEnd.h"
#include "program/Modules.h"
#include "program/StandardStreams.h"

int main(int argc, char** argv) {
  vantrel::UseBinaryStandardStreams();
  vantrel::ReportClosedPipes();
#ifdef SIGXFSZ
  // Past a file size limit a write fails with "File too large", which the program
  // reports, instead of the signal killing it half way.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (std::optional<int> code = vantrel::RunFrontEnd(argc, argv)) return *code;
  return vantrel::RunCliModule(argc, argv);
}
