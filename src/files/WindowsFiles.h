#pragma once
// What FileAccess_windows.cpp and SafeWrite_windows.cpp share: paths as the wide
// API takes them, the system's words for an error, and the names Windows keeps for
// its devices. Included by the Windows files only.
#include <windows.h>
#include <QString>
#include <string>

namespace vantrel::windows {

// `path` as the wide calls take it: made absolute, with backslashes, "." and ".."
// segments resolved, and with the "\\?\" prefix when it is too long for the
// calls without it. A path that has the prefix already is kept as it is. Empty
// when the system cannot make a full path of it.
std::wstring WidePath(const QString& path);
// A wide path back without a "\\?\" prefix the program added (kept when the path
// needs it).
QString FromWidePath(const std::wstring& wide);

// The system's sentence for an error code, without its final full stop. The few
// errors every user meets read as on other systems ("No such file or directory").
QString ErrorText(DWORD error);

// What a path names when it is not a file on a disk: "a device" for a name the
// system keeps for one (CON, NUL, PRN, AUX, COM1-COM9, LPT1-LPT9, any case, with
// or without an ending) or a path into the device space ("\\.\..."), "a named pipe"
// for a pipe's path; empty for anything else.
QString SpecialPathKind(const QString& path);

// The kind of what `handle` is open on: empty for a file on a disk.
QString HandleKind(HANDLE handle);

// Closes a handle at the end of a scope.
class HandleCloser {
 public:
  explicit HandleCloser(HANDLE h) : h_(h) {}
  ~HandleCloser() {
    if (h_ != INVALID_HANDLE_VALUE && h_ != nullptr) ::CloseHandle(h_);
  }
  HandleCloser(const HandleCloser&) = delete;
  HandleCloser& operator=(const HandleCloser&) = delete;

 private:
  HANDLE h_;
};

}  // namespace vantrel::windows
