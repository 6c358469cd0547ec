// The terminal on Windows is a console: a handle GetConsoleMode accepts. A pipe or
// a file in its place is not one, whatever the C library's isatty says of it (it
// calls every character device a terminal, NUL included).
#include <windows.h>

#include <io.h>
#include <cstdio>
#include <string>

#include "cli/Terminal.h"

namespace vantrel::cli {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode) != 0;
}

HANDLE StderrHandle() { return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stderr))); }

}  // namespace

bool StderrIsTerminal() { return IsConsole(StderrHandle()); }
bool StdoutIsTerminal() { return IsConsole(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stdout)))); }

QByteArray TerminalBytes(const QString& text) {
  // A console shows the bytes in its own code page; anything else gets UTF-8, which
  // keeps every name, as the standard output does.
  if (!IsConsole(StderrHandle())) return text.toUtf8();
  const std::wstring wide = text.toStdWString();
  if (wide.empty()) return {};
  const UINT page = ::GetConsoleOutputCP();
  const int length = ::WideCharToMultiByte(page, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
  if (length <= 0) return text.toLocal8Bit();
  QByteArray out(length, Qt::Uninitialized);
  ::WideCharToMultiByte(page, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, nullptr,
                        nullptr);
  return out;
}

}  // namespace vantrel::cli
