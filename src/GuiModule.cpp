#include "GuiModule.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

#if defined(_WIN32)
constexpr const char* kModuleName = "vantrel-gui.dll";

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

void* OpenModule(const std::string& path, std::string& error) {
  HMODULE h = LoadLibraryA(path.c_str());
  if (!h) error = "cannot load " + path;
  return reinterpret_cast<void*>(h);
}

void* FindEntry(void* module) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), VANTREL_GUI_ENTRY));
}
#else
constexpr const char* kModuleName = "vantrel-gui.so";

// The folder of the running program file itself, wherever it was started from.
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

void* FindEntry(void* module) { return dlsym(module, VANTREL_GUI_ENTRY); }
#endif

}  // namespace

int RunGuiModule(int argc, char** argv) {
  const std::string folder = ProgramFolder();
  // The build tree keeps the module beside the program; an installed program finds
  // it in its library folder.
  const std::string candidates[] = {folder + kModuleName, folder + VANTREL_GUI_FROM_BIN "/" + kModuleName};
  std::string firstError;
  for (const std::string& path : candidates) {
    std::string error;
    void* module = OpenModule(path, error);
    if (!module) {
      if (firstError.empty()) firstError = error;
      continue;
    }
    auto* entry = reinterpret_cast<VantrelGuiMain*>(FindEntry(module));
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
