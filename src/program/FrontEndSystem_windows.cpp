// The front end's system on Windows: the command line comes from its UTF-16 form,
// paths go to the wide calls only, made absolute as the module makes them.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "program/FrontEndSystem.h"

namespace vantrel {
namespace {

// UTF-8 of a wide text, or nothing when it holds a lone surrogate.
std::optional<std::string> Utf8(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminator
  return out;
}

std::wstring Wide(const std::string& utf8) {
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                        n);
  return out;
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// A name the system keeps for a device (CON, NUL, COM1, ..., any case, with or
// without an ending) or a path into the device or pipe space: never opened here.
bool NamesDevice(const std::wstring& native) {
  if (StartsWith(native, L"\\\\.\\") || StartsWith(native, L"\\\\?\\")) return true;
  std::wstring name = native.substr(native.find_last_of(L'\\') + 1);
  if (name.size() >= 2 && name[1] == L':') name = name.substr(2);
  name = name.substr(0, name.find_first_of(L".:"));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
    if (_wcsicmp(name.c_str(), device) == 0) return true;
  if (name.size() != 4) return false;
  const std::wstring stem = name.substr(0, 3);
  return (_wcsicmp(stem.c_str(), L"COM") == 0 || _wcsicmp(stem.c_str(), L"LPT") == 0) && name[3] >= L'1' &&
         name[3] <= L'9';
}

// The absolute path in its long form, as the module opens it.
std::wstring LongPath(const std::wstring& native) {
  const DWORD size = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD got = ::GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
  if (got == 0 || got >= size) return {};
  full.resize(got);
  if (StartsWith(full, L"\\\\.\\")) return {};
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace

std::optional<std::vector<std::string>> PlainArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::nullopt;
  std::vector<std::string> out{argc > 0 ? argv[0] : ""};
  bool plain = count == argc;
  for (int i = 1; plain && i < argc; ++i) {
    // The module takes an argument from the UTF-16 command line when its narrow form
    // is what the program was given.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (length > 0) ::WideCharToMultiByte(CP_ACP, 0, wide[i], -1, narrow.data(), length, nullptr, nullptr);
    std::optional<std::string> word = Utf8(wide[i]);
    plain = length > 0 && std::strcmp(narrow.c_str(), argv[i]) == 0 && word;
    if (plain) out.push_back(std::move(*word));
  }
  ::LocalFree(wide);
  if (!plain) return std::nullopt;
  return out;
}

bool ReadPlainFile(const std::string& path, std::size_t limit, std::string& bytes) {
  std::wstring native = Wide(path);
  for (wchar_t& c : native)
    if (c == L'/') c = L'\\';
  if (native.empty() || NamesDevice(native)) return false;
  const std::wstring full = LongPath(native);
  if (full.empty()) return false;
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!::GetFileAttributesExW(full.c_str(), GetFileExInfoStandard, &attributes) ||
      (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  HANDLE file =
      ::CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool ok = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
            !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  ok = ok && size <= limit;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t have = 0;
    for (;;) {
      if (have == bytes.size()) {
        if (bytes.size() > limit) break;
        bytes.resize(std::min(bytes.size() * 2 + 4096, limit + 1));
      }
      DWORD got = 0;
      if (!::ReadFile(file, bytes.data() + have, static_cast<DWORD>(bytes.size() - have), &got, nullptr)) {
        ok = false;
        break;
      }
      if (got == 0) break;
      have += got;
    }
    ok = ok && have <= limit;
    bytes.resize(have);
  }
  ::CloseHandle(file);
  return ok;
}

// Qt leaves the C runtime's locale as it is on Windows.
bool TakeModuleLocale() { return true; }

std::string StreamErrorText(int errnoValue) {
  wchar_t text[256] = {};
  if (_wcserror_s(text, 256, errnoValue) != 0) return "error " + std::to_string(errnoValue);
  return Utf8(text).value_or(std::string());
}

}  // namespace vantrel
