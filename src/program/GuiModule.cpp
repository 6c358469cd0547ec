#include "program/GuiModule.h"

#include <cstdio>
#include <string>

#include "program/ModuleFile.h"

namespace vantrel {

int RunGuiModule(int argc, char** argv) {
  const std::string folder = ProgramFolder();
  // The build tree keeps the module beside the program; an installed program finds
  // it in its library folder.
  const std::string candidates[] = {folder + kGuiModuleFile,
                                    folder + VANTREL_GUI_FROM_BIN "/" + kGuiModuleFile};
  std::string firstError;
  for (const std::string& path : candidates) {
    std::string error;
    void* module = OpenModule(path, error);
    if (!module) {
      if (firstError.empty()) firstError = error;
      continue;
    }
    auto* entry = reinterpret_cast<VantrelGuiMain*>(FindEntry(module, VANTREL_GUI_ENTRY));
    if (!entry) {
      std::fprintf(stderr, "vantrel: %s has no entry point\n", path.c_str());
      return 1;
    }
    return entry(argc, argv);
  }
  std::fprintf(stderr, "vantrel: cannot load the viewer module: %s\n", firstError.c_str());
  return 1;
}

}  // namespace vantrel
