#pragma once
// What differs between the systems the viewer's tests run on, in one place.
#include <QString>

namespace vantrel::testing {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// A program's file name on this system: "vantrel" is "vantrel.exe" on Windows.
inline QString ProgramFile(const char* base) {
  return QString::fromLatin1(base) + (kOnWindows ? QStringLiteral(".exe") : QString());
}

}  // namespace vantrel::testing
