#include <windows.h>

#include <string>

#include "program/ModuleFile.h"

namespace vantrel {
namespace {

// Paths cross this interface as UTF-8: the ANSI calls would lose every character of
// an install folder outside the code page (a user name, "Vantrél").
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                        nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

}  // namespace

const char* const kCliModuleFile = "vantrel-cli.dll";
const char* const kGuiModuleFile = "vantrel-gui.dll";

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    // Cut short: a longer folder than the buffer held.
    path.resize(path.size() * 2);
    if (path.size() > 32768) return {};
  }
  const std::string s = Utf8(path);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

void* OpenModule(const std::string& path, std::string& error) {
  // The module's own folder is searched for the libraries it needs, so that they are
  // found beside it whatever the current folder.
  const std::wstring wide = Wide(path);
  HMODULE h = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!h) error = "cannot load " + path;
  return reinterpret_cast<void*>(h);
}

void* FindEntry(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace vantrel
