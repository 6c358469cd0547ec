/*
 * Turns a path, or bytes already in memory, into a PatternFile holding either the result or the
 * stage that failed and its message. Both functions that load from disk return early if loading
 * fails; the reading one otherwise passes its bytes to the overload that parses them.
 */
#include "files/PatternFile.h"

#include <utility>

#include "files/FileAccess.h"

namespace vantrel {

namespace {

// Borrows the array's memory without copying, so `bytes` must outlive the view and stay
// unmodified.
std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The file step: false with the failure filled in when the file cannot be read.
bool ReadBytes(const QString& path, const ReadOptions& options, PatternFile& file) {
  // Set before the read, so it is filled in even when the read fails.
  file.named = InputFormat(path.toStdString(), options).has_value();
  if (Status read = ReadPatternFileBytes(path, file.bytes); !read) {
    file.failure = PatternFile::Failure::File;
    file.error = read.error;
    return false;
  }
  return true;
}

}  // namespace

PatternFile OpenPatternFile(const QString& path, const ReadOptions& options) {
  PatternFile file;
  if (!ReadBytes(path, options, file)) return file;
  if (std::optional<PatternFormat> format = FileFormat(path.toStdString(), View(file.bytes), options)) {
    file.format = *format;
  } else {
    file.failure = PatternFile::Failure::Format;
    file.error = QString::fromStdString(UnknownFormatError());
  }
  return file;
}

PatternFile ReadPatternFile(const QString& path, const ReadOptions& options, PatternDocument start) {
  PatternFile file;
  // On this return `start` is dropped and `doc` stays default.
  if (!ReadBytes(path, options, file)) return file;
  return ReadPatternFile(path, std::move(file.bytes), options, std::move(start));
}

PatternFile ReadPatternFile(const QString& path, QByteArray bytes, const ReadOptions& options,
                            PatternDocument start) {
  PatternFile file;
  file.doc = std::move(start);
  file.bytes = std::move(bytes);
  const std::string utf8Path = path.toStdString();
  file.named = InputFormat(utf8Path, options).has_value();
  PatternRead read = ReadPattern(file.doc, utf8Path, View(file.bytes), options);
  // Copied before the check, so a Content failure still carries its format; outcome, source and
  // notes stay default on failure.
  file.format = read.format;
  if (!read.Ok()) {
    file.failure = read.formatKnown ? PatternFile::Failure::Content : PatternFile::Failure::Format;
    file.error = QString::fromStdString(read.error);
    return file;
  }
  file.outcome = std::move(read.outcome);
  file.source = std::move(read.source);
  file.notes = std::move(read.notes);
  return file;
}

}  // namespace vantrel
