#pragma once
// Writing a whole file so that a failure never costs the user a file: the viewer's
// exports and the command line save through this.
#include <QByteArrayView>
#include <QString>

namespace vantrel {

// Writes `bytes` into a temporary file in the target's folder and renames it over
// `path` only once every byte was written and flushed to disk. On any failure the
// temporary file is removed, an existing file at `path` is left as it was, and
// `error` receives one line naming the path and the system's reason.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error);

}  // namespace vantrel
