#pragma once
// The runs the program answers without loading its command-line module: `vantrel
// --version` (or -v) and `vantrel info [--json] FILE...` when every file reads as a
// pattern with nothing to say about it. Such a run's whole output is made first; on
// anything else (another option, a file that cannot be read, is damaged or has a note,
// a name that is not plain) nothing has been written and the module takes the run, so
// that every run's output, messages and exit code are the module's own.
#include <optional>

namespace vantrel {

// The exit code of a run answered here, or nothing for the module to take it. The
// environment variable VANTREL_NO_FRONT_END (any value but empty) sends every run to
// the module: the tests and benchmarks compare the two ways with it.
std::optional<int> RunFrontEnd(int argc, char** argv);

}  // namespace vantrel
