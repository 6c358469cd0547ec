// Whole-file writes on Windows through QSaveFile. Its buffer is flushed and checked
// before commit(), which in Qt 6.4 does not report a flush that fails inside it.
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "files/FileAccess.h"
#include "files/SafeWrite.h"

namespace vantrel {
namespace {

Status Fail(const QString& path, const QString& reason) {
  return Status::Failed(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace

struct SafeFileWriter::Temporary {
  explicit Temporary(const QString& target) : path(target), file(target) {}
  QString path;
  QSaveFile file;
};

SafeFileWriter::SafeFileWriter() = default;

SafeFileWriter::~SafeFileWriter() { Abandon(); }

Status SafeFileWriter::Open(const QString& path) {
  Abandon();
  if (path.isEmpty()) return Fail(path, QStringLiteral("no file name given"));
  QFileInfo target(path);
  if (target.isDir()) return Fail(path, QStringLiteral("it is a folder"));
  if (target.exists() && !target.isFile()) return Fail(path, QStringLiteral("it is not a regular file"));
  if (target.exists() && !target.isWritable())
    return Fail(path, QStringLiteral("the existing file is read-only"));

  auto file = std::make_unique<Temporary>(path);
  // Never fall back to writing into the existing file in place: a failure half way
  // would leave it damaged.
  file->file.setDirectWriteFallback(false);
  if (!file->file.open(QIODevice::WriteOnly)) return Fail(path, file->file.errorString());
  file_ = std::move(file);
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return {};
}

qint64 SafeFileWriter::readData(char*, qint64) { return -1; }

qint64 SafeFileWriter::writeData(const char* data, qint64 size) {
  if (!file_) return -1;
  const qint64 written = file_->file.write(data, size);
  if (written != size) setErrorString(file_->file.errorString());
  return written == size ? size : -1;
}

Status SafeFileWriter::Commit() {
  if (!file_) return Fail(QString(), QStringLiteral("nothing was written"));
  std::unique_ptr<Temporary> file = std::move(file_);
  QIODevice::close();
  if (!file->file.flush() || file->file.error() != QFileDevice::NoError) {
    const QString reason = file->file.errorString();
    file->file.cancelWriting();
    file->file.commit();  // removes the temporary file; the target is not touched
    return Fail(file->path, reason);
  }
  if (!file->file.commit()) return Fail(file->path, file->file.errorString());
  return {};
}

void SafeFileWriter::Abandon() {
  if (!file_) return;
  file_->file.cancelWriting();
  file_->file.commit();
  file_.reset();
  QIODevice::close();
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

const BatchWriter::Folder* BatchWriter::FolderOf(const QByteArray&) const { return nullptr; }

QString BatchWriter::TargetKey(const QString& path, bool* exists) {
  if (exists) *exists = true;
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
