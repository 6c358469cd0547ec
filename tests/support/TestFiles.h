#pragma once
// Files the tests read and write: the example patterns, whole files in and out,
// and a folder's entries.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// A folder compiled in as a path from the root (no drive letter), with its drive on
// Windows, so that a program started in a folder on another drive finds it too.
inline QString FromRoot(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// An example pattern shipped with the program.
inline QString Example(const char* name) {
  return FromRoot(QStringLiteral(VANTREL_EXAMPLES "/") + QLatin1String(name));
}

// A path as the program names it in its messages: with the system's separators.
inline QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` to `path`, made executable on request, and returns `path`; a
// write that fails fails the test.
inline QString WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
  f.close();
  if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  return path;
}

// Every entry of a folder, hidden ones, pipes and devices too, by name.
inline QStringList EntriesOf(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                             QDir::Name);
}

}  // namespace vantrel::testing
