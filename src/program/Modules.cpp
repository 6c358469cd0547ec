/*
 * Tries a module's file in two folders in turn and runs the exported entry function of the first
 * one that opens, passing the command line on and returning its result as the exit code. Both
 * public functions differ only in the file, the entry name and the word used in the error message.
 */
#include "program/Modules.h"

#include <cstdio>
#include <string>

#include "program/ModuleFile.h"

namespace vantrel {
namespace {

int RunModule(const char* file, const char* entryName, const char* what, int argc, char** argv) {
  const std::string folder = ProgramFolder();
  // The build tree keeps the modules beside the program; an installed program finds
  // them in its library folder.
  const std::string candidates[] = {folder + file, folder + VANTREL_GUI_FROM_BIN "/" + file};
  std::string firstError;
  for (const std::string& path : candidates) {
    std::string error;
    void* module = OpenModule(path, error);
    if (!module) {
      if (firstError.empty()) firstError = error;
      continue;
    }
    auto* entry = reinterpret_cast<VantrelModuleMain*>(FindEntry(module, entryName));
    // A file that opens but lacks the entry ends the search; the second folder is not tried.
    if (!entry) {
      std::fprintf(stderr, "vantrel: %s has no entry point\n", path.c_str());
      return 1;
    }
    // The module is never closed, so its code stays loaded until the program ends.
    return entry(argc, argv);
  }
  std::fprintf(stderr, "vantrel: cannot load the %s module: %s\n", what, firstError.c_str());
  return 1;
}

}  // namespace

int RunCliModule(int argc, char** argv) {
  return RunModule(kCliModuleFile, VANTREL_CLI_ENTRY, "command-line", argc, argv);
}

int RunGuiModule(int argc, char** argv) {
  return RunModule(kGuiModuleFile, VANTREL_GUI_ENTRY, "viewer", argc, argv);
}

}  // namespace vantrel
