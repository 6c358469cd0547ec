#pragma once
// Writing a whole file so that a failure never costs the user a file: the viewer's
// exports, the command line and the desktop association save through this.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>
#include <mutex>
#include <span>

#include "files/Status.h"

namespace vantrel {

// Writes `bytes` into a new temporary file in the target's folder and renames it
// over `path` only once every byte was written and flushed to disk; a write that
// the system cuts short (a full disk, a file size limit) or refuses is a failure.
// A symbolic link at `path` is followed: the file it points to is replaced and the
// link stays. An existing target that is a folder, a named pipe, a device or a
// socket is refused, and so is one the user may not write. On any failure the
// temporary file is removed, an existing file at `path` is left as it was, and
// the error reads "Cannot write <path>: <reason>" with the system's reason.
// The temporary is hidden and named for the target (".<name>.vantrel-XXXXXX"),
// is removed when a signal ends the run (SIGINT, SIGTERM, SIGPIPE and the like; on Windows Ctrl+C,
// Ctrl+Break or closing the console), and a temporary of the same target an hour
// old or older (a killed run's) is removed by the next write.
inline Status WriteFileSafely(const QString& path, QByteArrayView bytes);

// A whole file written as it is made, with the promise of WriteFileSafely: Open()
// checks the target as WriteFileSafely does and makes the hidden temporary beside
// it, what is written to the device goes there at once, and Commit() flushes it to
// disk and renames it over the target. A write that the system refuses or cuts
// short fails the Commit() with the system's reason. Until Commit() succeeds an
// existing file at the path is left as it was, and a file not committed leaves no
// temporary: Abandon() removes it, and so does the end of the object.
class SafeFileWriter : public QIODevice {
 public:
  SafeFileWriter();
  ~SafeFileWriter() override;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Fails with "Cannot write <path>: <reason>" when the target is refused or
  // no temporary can be made beside it.
  Status Open(const QString& path);
  // Fails with "Cannot write <path>: <reason>"; the temporary is then gone.
  Status Commit();
  void Abandon();

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  struct Temporary;
  std::unique_ptr<Temporary> file_;
};

inline Status WriteFileSafely(const QString& path, QByteArrayView bytes) {
  SafeFileWriter file;
  if (Status opened = file.Open(path); !opened) return opened;
  file.write(bytes.data(), bytes.size());
  return file.Commit();
}

// Writes `bytes` to the standard output (`-o -`) and flushes it. Fails with
// "Cannot write standard output: <reason>" when the output refuses them.
Status WriteStandardOutput(QByteArrayView bytes);

// A file of a batch written to a temporary beside its target, not yet flushed
// to disk nor renamed.
struct StagedFile {
  QByteArray temporary;  // empty when nothing is staged
  QByteArray name;       // the target's name in its folder
  int folder = -1;       // the folder, open for the batch
  unsigned long long device = 0;
  int live = -1;  // its entry among the temporaries an interrupted run removes
};

// Whole-file writes of a batch with the promise of WriteFileSafely, paying for
// the flush to disk once per commit: every file is first written to its
// temporary, then one flush per file system covers them all, then each is
// renamed over its target. A target's folder is looked at once per batch.
class BatchWriter {
 public:
  BatchWriter();
  ~BatchWriter();
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  // The target as the batch tells targets apart (its folder's real path and its
  // name), and whether something is there already.
  QString TargetKey(const QString& path, bool* exists);
  // Whether `path` names nothing in a folder the batch writes into directly, as
  // the folder was when the batch first looked at it. Staging such a target
  // replaces nothing, so it may be done before the batch settles which input
  // the target is for; a staged file its input does not get is discarded.
  bool IsNewTarget(const QString& path);
  // Writes `bytes` to a temporary beside `path`'s target; nothing is replaced
  // yet. A target that is a link is written at once, as WriteFileSafely writes.
  // Thread-safe once TargetKey or IsNewTarget has seen `path`.
  Status Stage(const QString& path, QByteArrayView bytes, StagedFile& staged) const;
  // Removes a staged file's temporary without replacing anything.
  static void Discard(StagedFile& staged);
  // Flushes the staged files to disk and renames each over its target. A failed
  // flush or rename fails each file it covers: its status becomes "Cannot write
  // <path>: <reason>", its temporary goes and the old file stays.
  struct Entry {
    const QString* path;
    StagedFile* staged;
    Status* status;
  };
  void Commit(std::span<const Entry> files);
  // The most staged files that may wait for one Commit and still be removed
  // should a signal end the run; past them a waiting temporary is
  // left to the next write's stale cleanup.
  static constexpr int kMostWaiting = 4096;

  // The call that flushes a whole file system given a descriptor on it; tests
  // replace it to see a failed flush. Returns the previous one.
  using FlushCall = int (*)(int fd);
  static FlushCall SetFlushCall(FlushCall call);

 private:
  struct Folder;
  const Folder* FolderOf(const QByteArray& folderPart) const;  // nullptr when not yet seen
  // The folder of a target's folder part, looked at on first sight.
  const Folder& FolderAt(const QByteArray& folderPart);
  mutable std::mutex foldersLock_;                      // the workers of a batch stage files at once
  QHash<QByteArray, std::shared_ptr<Folder>> folders_;  // by the folder as given
};

}  // namespace vantrel
