#pragma once
// What the front end needs of the system; one file per system (FrontEndSystem_unix.cpp,
// FrontEndSystem_windows.cpp). Each says "no" to anything out of the ordinary, and the
// run then goes to the module, which has the words for it.
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The command line as UTF-8, each argument as the module reads it; nothing when one
// of them would not read back the same (on Unix a name that is not valid UTF-8, on
// Windows one the UTF-16 command line does not hold as given). The program's own name
// (argv[0]) is no input: it is kept as it is, whatever it holds.
std::optional<std::vector<std::string>> PlainArguments(int argc, char** argv);

// The whole of the regular file `path` (UTF-8, used as given) of at most `limit`
// bytes, read as the module reads a pattern file; false for anything else: a folder,
// a device, a pipe, a name kept for a device, a larger file, or an error.
bool ReadPlainFile(const std::string& path, std::size_t limit, std::string& bytes);

// The locale the module's Qt sets up before a command runs; false when Qt would have
// to change it first (its character set is not UTF-8), so the module should run.
bool TakeModuleLocale();

// The C runtime's sentence for an errno value left by a failed write to a stream.
std::string StreamErrorText(int errnoValue);

}  // namespace vantrel
