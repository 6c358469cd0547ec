#pragma once
// A temporary folder for what a command-line test makes, the outside tools that
// read it back, and the check that failing runs leave an old output alone.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <span>

#include "CliRunner.h"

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
  // An old output holding "keep", for the failures that must not touch it.
  static void WriteOldFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  struct FailingRun {
    const char* name;
    QStringList args;
    int exit;
    const char* errPart;  // a piece of the error text
  };
  // Each run ends with its exit code and error, and `oldFile` still holds "keep".
  static void ExpectOldFileKept(const QString& oldFile, std::span<const FailingRun> runs) {
    for (const FailingRun& c : runs) {
      SCOPED_TRACE(c.name);
      auto r = RunVantrel(c.args);
      EXPECT_EQ(r.exitCode, c.exit);
      EXPECT_TRUE(r.err.contains(c.errPart)) << r.err.toStdString();
      EXPECT_EQ(Read(oldFile), QByteArray("keep")) << "nothing written over the old file";
    }
  }
  QTemporaryDir dir_;
};

}  // namespace vantrel::testing
