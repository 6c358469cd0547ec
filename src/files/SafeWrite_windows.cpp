// Whole-file writes on Windows through QSaveFile. Its buffer is flushed and checked
// before commit(), which in Qt 6.4 does not report a flush that fails inside it.
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "files/FileAccess.h"
#include "files/SafeWrite.h"

namespace vantrel {
namespace {

Status Fail(const QString& path, const QString& reason) {
  return Status::Failed(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace

Status WriteFileSafely(const QString& path, QByteArrayView bytes) {
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"));
  QFileInfo target(path);
  if (target.isDir()) return Fail(path, QStringLiteral("it is a folder"));
  if (target.exists() && !target.isFile()) return Fail(path, QStringLiteral("it is not a regular file"));
  if (target.exists() && !target.isWritable())
    return Fail(path, QStringLiteral("the existing file is read-only"));

  QSaveFile file(path);
  // Never fall back to writing into the existing file in place: a failure half way
  // would leave it damaged.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return Fail(path, file.errorString());
  const qint64 written = file.write(bytes.data(), bytes.size());
  if (written != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    const QString reason = file.errorString();
    file.cancelWriting();
    file.commit();  // removes the temporary file; the target is not touched
    return Fail(path, reason);
  }
  if (!file.commit()) return Fail(path, file.errorString());
  return {};
}

Status WriteStandardOutput(QByteArrayView bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  if (std::fwrite(bytes.data(), 1, size, stdout) == size && std::fflush(stdout) == 0) return {};
  return Status::Failed(QStringLiteral("Cannot write standard output: the output refused the data"));
}

}  // namespace vantrel

namespace vantrel {

// Each file of a batch is written and flushed on its own here.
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

const BatchWriter::Folder* BatchWriter::FolderOf(const QString&) const { return nullptr; }

QString BatchWriter::TargetKey(const QString& path, bool* exists) {
  if (exists) *exists = true;
  return WriteTargetKey(path);
}

Status BatchWriter::Stage(const QString& path, QByteArrayView bytes, StagedFile& staged) const {
  staged = {};
  return WriteFileSafely(path, bytes);
}

void BatchWriter::Commit(std::span<const Entry>) {}

}  // namespace vantrel
