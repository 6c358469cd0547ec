#pragma once
// The Windows side of HostileFiles.h. Windows has no small file system to mount,
// no file size limit for a process, no named pipes or device nodes in a folder and
// no names outside UTF-16: the tests that need them skip here, saying why.
#include <gtest/gtest.h>
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max stay usable in the tests
#endif
#include <windows.h>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "CliRunner.h"
#include "files/WindowsFiles.h"

namespace vantrel::testing {

// The reason the file layer gives for the error.
inline QString ReasonText(SystemReason reason) {
  switch (reason) {
    case SystemReason::NoSuchFile: return windows::ErrorText(ERROR_FILE_NOT_FOUND);
    case SystemReason::NoSuchFolder:
    case SystemReason::NotAFolder: return windows::ErrorText(ERROR_PATH_NOT_FOUND);
    case SystemReason::PermissionDenied: return windows::ErrorText(ERROR_ACCESS_DENIED);
  }
  return {};
}

// A folder's read-only attribute does not stop new files in it.
inline constexpr bool kReadOnlyFolders = false;

inline bool RunsAsRoot() { return false; }

inline bool MountSmallTmpfs(const QString&, int) { return false; }
inline void UnmountSmallTmpfs(const QString&) {}
inline constexpr const char* kNoSmallTmpfs = "no small file system to fill on Windows";

inline constexpr bool kHasFileSizeLimit = false;

class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64) {
    ADD_FAILURE() << "no file size limit on Windows: the test should have been skipped";
  }
};

inline CliResult RunVantrelWithSizeLimit(const QStringList&, qint64, bool, const QString& = {}) {
  ADD_FAILURE() << "no file size limit on Windows: the test should have been skipped";
  return {};
}

inline CliResult RunShell(const QString&, const QString&) {
  ADD_FAILURE() << "no /bin/sh on Windows: the test should have been skipped";
  return {};
}

inline constexpr bool kFileNamesAreBytes = false;

inline constexpr bool kHasFileSystemFlush = false;
inline int FlushFileSystem(int) { return 0; }

inline constexpr bool kHasSpecialFiles = false;

inline bool MakeFifo(const QString&) { return false; }
inline bool MakeNullDevice(const QString&) { return false; }
inline bool IsFifo(const QString&) { return false; }
inline bool IsCharDevice(const QString&) { return false; }

// Windows makes symbolic links for administrators, or for everyone in developer
// mode; Wine makes none. False where the link could not be made.
inline bool MakeSymbolicLink(const QString& target, const QString& link) {
  const QString absolute = QDir::isAbsolutePath(target) ? target : QFileInfo(link).dir().filePath(target);
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (QFileInfo(absolute).isDir()) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
  const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
  return CreateSymbolicLinkW(from.c_str(), to.c_str(), flags) != 0 && QFileInfo(link).isSymLink();
}

inline bool MakeHardLink(const QString& existing, const QString& link) {
  const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
  const std::wstring to = QDir::toNativeSeparators(existing).toStdWString();
  return CreateHardLinkW(from.c_str(), to.c_str(), nullptr) != 0;
}

inline bool HasMode(const QString&, unsigned) { return false; }

}  // namespace vantrel::testing
