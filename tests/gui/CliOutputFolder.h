#pragma once
// A temporary folder for what a command-line test makes, and the outside tools that
// read it back.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vantrel::testing {

class CliOutputFolder : public ::testing::Test {
 protected:
  QString Out(const QString& name) const { return dir_.filePath(name); }
  // The file's bytes, or nothing when it cannot be read.
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // What a tool (poppler-utils' pdftotext or pdfinfo) prints, or nothing when it is
  // not installed.
  static QByteArray ToolOutput(const char* tool, const QStringList& args) {
    QString exe = QStandardPaths::findExecutable(QLatin1String(tool));
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
  }
  QTemporaryDir dir_;
};

}  // namespace vantrel::testing
