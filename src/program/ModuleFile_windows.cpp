#include <windows.h>

#include "program/ModuleFile.h"

namespace vantrel {

const char* const kGuiModuleFile = "vantrel-gui.dll";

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

void* FindEntry(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace vantrel
