#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#include <vector>

#include "program/ModuleFile.h"

namespace vantrel {

const char* const kCliModuleFile = "vantrel-cli.so";
const char* const kGuiModuleFile = "vantrel-gui.so";

std::string ProgramFolder() {
  std::vector<char> path(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", path.data(), PATH_MAX);
  if (n <= 0) return {};
  std::string s(path.data(), static_cast<std::size_t>(n));
  return s.substr(0, s.rfind('/') + 1);
}

void* OpenModule(const std::string& path, std::string& error) {
  // Lazy binding, as when a program starts: the viewer calls only part of what the
  // GUI libraries offer, so resolving every symbol up front costs start-up time.
  void* h = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!h) error = dlerror();
  return h;
}

void* FindEntry(void* module, const char* name) { return dlsym(module, name); }

}  // namespace vantrel
