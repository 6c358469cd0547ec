// The file system on Windows: paths are UTF-16 and go to the wide calls only, and
// files are told apart by their volume and file index, never by how a path is spelt
// (letter case, short names, "\\?\" and "." segments all reach the same file).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "files/FileAccess.h"
#include "files/SystemError.h"
#include "files/WindowsFiles.h"

namespace vantrel {
namespace windows {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// The final path of what `handle` is open on, as the system spells it.
std::wstring FinalPath(HANDLE handle) {
  std::wstring out(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD got = ::GetFinalPathNameByHandleW(handle, out.data(), static_cast<DWORD>(out.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (got == 0) return {};
    if (got < out.size()) {
      out.resize(got);
      return out;
    }
    out.assign(got + 1, L'\0');
  }
  return {};
}

// Opened for its attributes only: that never conflicts with another program's
// handle, whatever it shares. Folders open too.
HANDLE OpenForAttributes(const std::wstring& wide) {
  return ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsDeviceBaseName(QStringView base) {
  static const std::array<QLatin1String, 6> kNames = {QLatin1String("CON"),    QLatin1String("PRN"),
                                                      QLatin1String("AUX"),    QLatin1String("NUL"),
                                                      QLatin1String("CONIN$"), QLatin1String("CONOUT$")};
  for (QLatin1String name : kNames)
    if (base.compare(name, Qt::CaseInsensitive) == 0) return true;
  if (base.size() != 4) return false;
  const QStringView stem = base.left(3);
  const bool port = stem.compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0 ||
                    stem.compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
  return port && base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

}  // namespace

std::wstring WidePath(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(0))) return {};
  const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
  if (StartsWith(given, kLongPrefix)) return given;
  DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD got = ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
  if (got == 0 || got >= size) return {};
  full.resize(got);
  // The device space keeps its own spelling.
  if (StartsWith(full, L"\\\\.\\")) return full;
  // Always the long form: a name that fits the short limit may not fit it once a
  // temporary's tail is added, and the full path needs no further resolving.
  if (StartsWith(full, L"\\\\")) return kLongUncPrefix + full.substr(2);
  return kLongPrefix + full;
}

QString FromWidePath(const std::wstring& wide) {
  std::wstring out = wide;
  if (StartsWith(out, kLongUncPrefix) && out.size() - 6 < MAX_PATH)
    out = L"\\" + out.substr(7);
  else if (StartsWith(out, kLongPrefix) && out.size() - 4 < MAX_PATH && out.size() > 6 && out[5] == L':')
    out = out.substr(4);
  return QString::fromStdWString(out);
}

QString ErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return QStringLiteral("No such file or directory");
    case ERROR_ACCESS_DENIED: return QStringLiteral("Permission denied");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return QStringLiteral("No space left on device");
    default: break;
  }
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  QString out = length ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed() : QString();
  if (text) ::LocalFree(text);
  if (out.endsWith(QLatin1Char('.'))) out.chop(1);
  return out.isEmpty() ? QStringLiteral("Error %1").arg(error) : out;
}

QString SpecialPathKind(const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  const QString pipe = QStringLiteral("a named pipe"), device = QStringLiteral("a device");
  if (native.startsWith(QLatin1String("\\\\.\\")) || native.startsWith(QLatin1String("\\\\?\\"))) {
    const QStringView rest = QStringView(native).mid(4);
    if (rest.startsWith(QLatin1String("pipe\\"), Qt::CaseInsensitive)) return pipe;
    if (native[2] == QLatin1Char('.') || rest.startsWith(QLatin1String("GLOBALROOT"), Qt::CaseInsensitive))
      return device;
  }
  // The last part of the path, less a drive ("C:NUL"), up to its first "." or ":"
  // and without the blanks before it: "nul.txt", "Con .fig" and "COM1:" are devices.
  QStringView name = QStringView(native).mid(native.lastIndexOf(QLatin1Char('\\')) + 1);
  if (name.size() >= 2 && name[1] == QLatin1Char(':')) name = name.mid(2);
  const qsizetype end =
      std::min<qsizetype>(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')),
                          name.indexOf(QLatin1Char(':')) < 0 ? name.size() : name.indexOf(QLatin1Char(':')));
  QStringView base = name.left(end);
  while (base.endsWith(QLatin1Char(' '))) base.chop(1);
  return IsDeviceBaseName(base) ? device : QString();
}

QString HandleKind(HANDLE handle) {
  switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: return {};
    case FILE_TYPE_PIPE: return QStringLiteral("a named pipe");
    case FILE_TYPE_CHAR: return QStringLiteral("a character device");
    default: return QStringLiteral("a special file");
  }
}

}  // namespace windows

using windows::ErrorText;
using windows::HandleCloser;
using windows::SpecialPathKind;
using windows::WidePath;

QString SystemErrorText(int errorNumber) { return qt_error_string(errorNumber); }

QString StreamErrorText(int errnoValue) {
  wchar_t text[256] = {};
  if (_wcserror_s(text, 256, errnoValue) != 0) return QStringLiteral("error %1").arg(errnoValue);
  return QString::fromWCharArray(text);
}

// UTF-8 both ways: lossless for every name Windows can hold.
QByteArray NativePath(const QString& path) { return path.toUtf8(); }
QString PathFromNative(const QByteArray& native) { return QString::fromUtf8(native); }

QStringList ArgumentsFromNative(int argc, char** argv) {
  // The narrow argv holds the command line in the ANSI code page, which loses every
  // character outside it; the system keeps the line in UTF-16. An argument is taken
  // from there when its narrow form is what the program was given, so an argv made
  // by the program itself ("help info" run as "info --help") keeps its own words.
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  QStringList out;
  out.reserve(argc);
  for (int i = 0; i < argc; ++i) {
    if (wide && i < count) {
      const int length = ::WideCharToMultiByte(CP_ACP, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
      if (length > 0) {
        std::string narrow(static_cast<std::size_t>(length), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, wide[i], -1, narrow.data(), length, nullptr, nullptr);
        if (std::strcmp(narrow.c_str(), argv[i]) == 0) {
          out << QString::fromWCharArray(wide[i]);
          continue;
        }
      }
    }
    out << QString::fromLocal8Bit(argv[i]);
  }
  if (wide) ::LocalFree(wide);
  return out;
}

Status ReadPatternFileBytes(const QString& path, QByteArray& bytes) {
  bytes.clear();
  if (path.isEmpty()) return Status::Failed(ErrorText(ERROR_FILE_NOT_FOUND));
  // A device or a pipe is refused by its name, before anything opens it.
  if (const QString kind = SpecialPathKind(path); !kind.isEmpty())
    return Status::Failed(QStringLiteral("It is not a regular file but ") + kind);
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return Status::Failed(ErrorText(ERROR_INVALID_NAME));
  const QString folder = QStringLiteral("It is a folder, not a pattern file");
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &attributes))
    return Status::Failed(ErrorText(::GetLastError()));
  if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Failed(folder);
  // Others may go on reading, writing or even removing the file while it is read.
  HANDLE file =
      ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Status::Failed(ErrorText(::GetLastError()));
  HandleCloser closer(file);
  if (const QString kind = windows::HandleKind(file); !kind.isEmpty())
    return Status::Failed(QStringLiteral("It is not a regular file but ") + kind);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return Status::Failed(ErrorText(::GetLastError()));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Failed(folder);
  const QString tooLarge = QStringLiteral("It is too large to be a pattern file (more than 16 MB)");
  const qint64 size = (static_cast<qint64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > kMaxPatternFileBytes) return Status::Failed(tooLarge);
  // The size is only a hint (the file may grow while it is read): at most one byte
  // past the limit is read, enough to tell that the limit was passed.
  QByteArray data(static_cast<qsizetype>(size) + 1, Qt::Uninitialized);
  qsizetype have = 0;
  for (;;) {
    if (have == data.size()) {
      if (data.size() > kMaxPatternFileBytes) break;
      data.resize(std::min<qsizetype>(data.size() * 2 + 4096, kMaxPatternFileBytes + 1));
    }
    DWORD got = 0;
    if (!::ReadFile(file, data.data() + have, static_cast<DWORD>(data.size() - have), &got, nullptr))
      return Status::Failed(ErrorText(::GetLastError()));
    if (got == 0) break;
    have += got;
  }
  if (have > kMaxPatternFileBytes) return Status::Failed(tooLarge);
  data.truncate(have);
  bytes = std::move(data);
  return {};
}

std::optional<QByteArray> ExistingFileIdentity(const QString& path) {
  if (!SpecialPathKind(path).isEmpty()) return std::nullopt;
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return std::nullopt;
  HANDLE file = windows::OpenForAttributes(wide);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  HandleCloser closer(file);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
  return QByteArray::number(info.dwVolumeSerialNumber, 16) + ':' +
         QByteArray::number(info.nFileIndexHigh, 16) + ':' + QByteArray::number(info.nFileIndexLow, 16);
}

QString ResolvedWritePath(const QString& path) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return path;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  // A link is followed to the file it leads to, which a save replaces.
  HANDLE file = windows::OpenForAttributes(wide);
  if (file == INVALID_HANDLE_VALUE) return path;
  HandleCloser closer(file);
  const std::wstring final = windows::FinalPath(file);
  return final.empty() ? path : windows::FromWidePath(final);
}

QString WriteTargetKey(const QString& path) {
  const std::wstring wide = WidePath(ResolvedWritePath(path));
  if (wide.empty()) return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toCaseFolded();
  // An existing file is keyed by its own final path (its long name, whichever name
  // was given); a new one by its folder's final path and the name.
  std::wstring key;
  if (HANDLE file = windows::OpenForAttributes(wide); file != INVALID_HANDLE_VALUE) {
    HandleCloser closer(file);
    key = windows::FinalPath(file);
  }
  if (key.empty()) {
    const std::size_t slash = wide.find_last_of(L'\\');
    std::wstring folder = wide.substr(0, slash + 1);
    if (HANDLE opened = windows::OpenForAttributes(folder); opened != INVALID_HANDLE_VALUE) {
      HandleCloser closer(opened);
      folder = windows::FinalPath(opened);
      if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    }
    key = folder.empty() ? wide : folder + wide.substr(slash + 1);
  }
  return windows::FromWidePath(key).toCaseFolded();
}

bool HasFolderSeparator(const QString& word) {
  return word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\'));
}

PathType TypeOfPath(const QString& path) {
  if (!SpecialPathKind(path).isEmpty()) return PathType::Other;
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return PathType::Missing;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathType::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathType::Folder : PathType::RegularFile;
}

}  // namespace vantrel
