#pragma once
// Writing a whole file so that a failure never costs the user a file: the viewer's
// exports, the command line and the desktop association save through this.
#include <QByteArrayView>
#include <QString>

namespace vantrel {

// Writes `bytes` into a new temporary file in the target's folder and renames it
// over `path` only once every byte was written and flushed to disk; a write that
// the system cuts short (a full disk, a file size limit) or refuses is a failure.
// A symbolic link at `path` is followed: the file it points to is replaced and the
// link stays. An existing target that is a folder, a named pipe, a device or a
// socket is refused, and so is one the user may not write. On any failure the
// temporary file is removed, an existing file at `path` is left as it was, and
// `error` receives "Cannot write <path>: <reason>" with the system's reason.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error);

// Writes `bytes` to the standard output (`-o -`) and flushes it. False with
// "Cannot write standard output: <reason>" when the output refuses them.
bool WriteStandardOutput(QByteArrayView bytes, QString* error);

}  // namespace vantrel
