// Whole-file writes on Windows with the wide system calls: the temporary is written
// and flushed through its own handle, so every write's failure is seen, then put
// over the target with ReplaceFileW (which keeps the replaced file's security and creation
// time) or, for a new file, MoveFileExW with write-through.
#include <windows.h>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "files/FileAccess.h"
#include "files/SafeWrite.h"
#include "files/WindowsFiles.h"

namespace vantrel {
namespace {

using windows::ErrorText;

Status Fail(const QString& path, const QString& reason) {
  return Status::Failed(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// A hidden name beside the target that says whose it is and no one else uses:
// ".<target>.vantrel-" and six random letters, the target's name shortened to
// fit the system's limit on a name's length (in UTF-16 units, a pair never cut).
constexpr wchar_t kTemporaryMark[] = L".vantrel-";
constexpr std::size_t kTemporaryTail = sizeof kTemporaryMark / sizeof(wchar_t) - 1 + 6;

std::wstring TemporaryName(const std::wstring& name) {
  static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::uint64_t kCount = sizeof kLetters / sizeof(wchar_t) - 1;
  constexpr std::size_t kMaxName = 255;
  std::size_t kept = std::min(name.size(), kMaxName - 1 - kTemporaryTail);
  if (kept > 0 && kept < name.size() && IS_HIGH_SURROGATE(name[kept - 1])) --kept;
  std::wstring out = L"." + name.substr(0, kept) + kTemporaryMark;
  std::uint64_t draw = QRandomGenerator::global()->generate64();
  for (int i = 0; i < 6; ++i, draw /= kCount) out += kLetters[draw % kCount];
  return out;
}

// A temporary at least this old beside the target a write is about to replace is
// what a run that was killed left; it is removed.
constexpr ULONGLONG kStaleSeconds = 3600;

void RemoveStaleTemporaries(const std::wstring& folder, const std::wstring& name) {
  const std::wstring pattern = folder + L"." + name + kTemporaryMark + L"*";
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME nowTime{};
  ::GetSystemTimeAsFileTime(&nowTime);
  auto ticks = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const ULONGLONG now = ticks(nowTime), stale = kStaleSeconds * 10'000'000ULL;
  do {
    const std::wstring entry = found.cFileName;
    // The pattern also matches longer names; only ours are exactly this long.
    if (entry.size() != 1 + name.size() + kTemporaryTail) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (now >= ticks(found.ftLastWriteTime) && now - ticks(found.ftLastWriteTime) >= stale)
      ::DeleteFileW((folder + entry).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// The temporaries that exist right now, so that Ctrl+C, Ctrl+Break or closing the
// console removes them before the run ends. The handler runs on a thread of its
// own; a temporary is opened shared for deleting, so it goes even while open.
std::mutex g_liveLock;
std::set<std::wstring>* g_live = nullptr;

BOOL WINAPI RemoveTemporariesAndStop(DWORD) {
  std::lock_guard lock(g_liveLock);
  if (g_live)
    for (const std::wstring& name : *g_live) ::DeleteFileW(name.c_str());
  return FALSE;  // the default handling ends the run
}

void AddLive(const std::wstring& name) {
  std::lock_guard lock(g_liveLock);
  if (!g_live) {
    g_live = new std::set<std::wstring>;
    ::SetConsoleCtrlHandler(&RemoveTemporariesAndStop, TRUE);
  }
  g_live->insert(name);
}

void RemoveLive(const std::wstring& name) {
  std::lock_guard lock(g_liveLock);
  if (g_live) g_live->erase(name);
}

// Writes all of `bytes` through `handle`; the error when the system stops short.
DWORD WriteAll(HANDLE handle, const char* data, qint64 size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<qint64>(size, 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, data, chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    data += written;
    size -= written;
  }
  return ERROR_SUCCESS;
}

}  // namespace

struct SafeFileWriter::Temporary {
  QString path;                              // as given, for the messages
  std::wstring target;                       // the file replaced, links followed
  std::wstring name;                         // the temporary's path
  bool replaces = false;                     // something is at the target
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // what the file in place is to have
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD writeError = ERROR_SUCCESS;  // the first write's failure

  void Close() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
  // Removes the temporary; fails with the reason of `error`.
  Status Abandon(DWORD error) {
    Close();
    ::DeleteFileW(name.c_str());
    RemoveLive(name);
    return Fail(path, ErrorText(error));
  }
};

SafeFileWriter::SafeFileWriter() = default;

SafeFileWriter::~SafeFileWriter() { Abandon(); }

Status SafeFileWriter::Open(const QString& path) {
  Abandon();
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"));
  // A device is never replaced by a file, nor written as one.
  if (const QString kind = windows::SpecialPathKind(path); !kind.isEmpty())
    return Fail(path, QStringLiteral("it is not a regular file but ") + kind);
  // A link is followed, so the link stays and the file it leads to is replaced.
  const std::wstring target = windows::WidePath(ResolvedWritePath(path));
  if (target.empty()) return Fail(path, ErrorText(ERROR_INVALID_NAME));

  bool exists = false;
  DWORD keep = 0;  // the attributes of the file replaced that its replacement takes
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(path, QStringLiteral("it is a folder"));
    if (attributes & FILE_ATTRIBUTE_READONLY)
      return Fail(path, QStringLiteral("the existing file is read-only"));
    // Opened as the replacement will need it: this fails now, before anything is
    // written, when another program holds the file without letting it be changed
    // or when the user may not change it.
    HANDLE existing = ::CreateFileW(target.c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) return Fail(path, ErrorText(::GetLastError()));
    const QString kind = windows::HandleKind(existing);
    ::CloseHandle(existing);
    if (!kind.isEmpty()) return Fail(path, QStringLiteral("it is not a regular file but ") + kind);
    exists = true;
    keep = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    return Fail(path, ErrorText(error));
  }

  const std::size_t slash = target.find_last_of(L'\\');
  const std::wstring folder = target.substr(0, slash + 1);
  const std::wstring name = target.substr(slash + 1);
  if (name.empty()) return Fail(path, QStringLiteral("it is a folder"));
  RemoveStaleTemporaries(folder, name);

  auto file = std::make_unique<Temporary>();
  file->path = path;
  file->target = target;
  file->replaces = exists;
  if (keep) file->attributes = keep;
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 100 && file->handle == INVALID_HANDLE_VALUE; ++attempt) {
    file->name = folder + TemporaryName(name);
    file->handle = ::CreateFileW(file->name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file->handle == INVALID_HANDLE_VALUE) error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  if (file->handle == INVALID_HANDLE_VALUE) return Fail(path, ErrorText(error));
  AddLive(file->name);
  file_ = std::move(file);
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return {};
}

qint64 SafeFileWriter::readData(char*, qint64) { return -1; }

qint64 SafeFileWriter::writeData(const char* data, qint64 size) {
  if (!file_ || file_->writeError != ERROR_SUCCESS) return -1;
  const DWORD error = WriteAll(file_->handle, data, size);
  if (error == ERROR_SUCCESS) return size;
  file_->writeError = error;
  setErrorString(ErrorText(error));
  return -1;
}

Status SafeFileWriter::Commit() {
  if (!file_) return Fail(QString(), QStringLiteral("nothing was written"));
  std::unique_ptr<Temporary> file = std::move(file_);
  QIODevice::close();
  if (file->writeError != ERROR_SUCCESS) return file->Abandon(file->writeError);
  // Some file systems report a full disk only when the data reaches it.
  if (!::FlushFileBuffers(file->handle)) return file->Abandon(::GetLastError());
  file->Close();
  // Not hidden like the temporary: as the file it replaces was, or a plain file.
  ::SetFileAttributesW(file->name.c_str(), file->attributes);
  bool moved = false;
  if (file->replaces) {
    // Asked first whether the target may go now: a ReplaceFileW that finds it held
    // can leave a file of its own behind.
    HANDLE existing =
        ::CreateFileW(file->target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD held = existing == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
    if (existing != INVALID_HANDLE_VALUE) ::CloseHandle(existing);
    if (held != ERROR_SUCCESS && held != ERROR_FILE_NOT_FOUND) return file->Abandon(held);
    moved = ::ReplaceFileW(file->target.c_str(), file->name.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr);
    const DWORD error = moved ? ERROR_SUCCESS : ::GetLastError();
    // Gone meanwhile, or (without a backup) moved away while the replacement kept
    // its own name: either way the replacement still has to be put in its place.
    if (!moved && error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
      return file->Abandon(error);
  }
  if (!moved && !::MoveFileExW(file->name.c_str(), file->target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return file->Abandon(::GetLastError());
  RemoveLive(file->name);
  return {};
}

void SafeFileWriter::Abandon() {
  if (!file_) return;
  (void)file_->Abandon(ERROR_SUCCESS);
  file_.reset();
  QIODevice::close();
}

Status WriteStandardOutput(QByteArrayView bytes) {
  std::fflush(stdout);
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == INVALID_HANDLE_VALUE || out == nullptr)
    return Status::Failed(
        QStringLiteral("Cannot write standard output: %1").arg(ErrorText(ERROR_INVALID_HANDLE)));
  if (const DWORD error = WriteAll(out, bytes.data(), bytes.size()); error != ERROR_SUCCESS)
    return Status::Failed(QStringLiteral("Cannot write standard output: %1").arg(ErrorText(error)));
  return {};
}

// Each file of a batch is written, flushed and put in place on its own here, as a
// single write is: a batch tells targets apart by their real paths as on any
// system, and no target is written before the batch has settled which input it
// is for.
struct BatchWriter::Folder {};
namespace {
int NoFlush(int) { return 0; }
BatchWriter::FlushCall g_flush = &NoFlush;
}  // namespace

BatchWriter::BatchWriter() = default;
BatchWriter::~BatchWriter() = default;

BatchWriter::FlushCall BatchWriter::SetFlushCall(FlushCall call) {
  FlushCall old = g_flush;
  g_flush = call;
  return old;
}

const BatchWriter::Folder* BatchWriter::FolderOf(const QByteArray&) const { return nullptr; }

QString BatchWriter::TargetKey(const QString& path, bool* exists) {
  if (exists) *exists = TypeOfPath(path) != PathType::Missing;
  return WriteTargetKey(path);
}

bool BatchWriter::IsNewTarget(const QString&) { return false; }

void BatchWriter::Discard(StagedFile& staged) { staged = {}; }

Status BatchWriter::Stage(const QString& path, QByteArrayView bytes, StagedFile& staged) const {
  staged = {};
  return WriteFileSafely(path, bytes);
}

void BatchWriter::Commit(std::span<const Entry>) {}

}  // namespace vantrel
