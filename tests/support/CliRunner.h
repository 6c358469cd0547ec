#pragma once
// Runs the built `vantrel` executable for command-line tests.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include "TestFiles.h"

namespace vantrel::testing {

struct CliResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

inline CliResult RunVantrel(
    const QStringList& arguments, const QString& workingDir = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(environment);
  if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
  // A run that did not start or finish is a failure of its own, never exit code 0 with
  // nothing said: a loaded machine (Wine in CI) may take long to start a program, and
  // Wine under load now and then fails to create a process at all, so a start that
  // failed is tried twice more before the test hears of it.
  for (int attempt = 1;; ++attempt) {
    p.start(QStringLiteral(VANTREL_EXE), arguments);
    if (p.waitForStarted(180000)) break;
    if (attempt == 3 || p.error() != QProcess::FailedToStart)
      return {-1, {}, "vantrel did not start: " + p.errorString().toUtf8()};
    QThread::msleep(200);
  }
  if (!p.waitForFinished(180000) && p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(10000);
    return {-1, p.readAllStandardOutput(), "vantrel did not finish in 180 s\n" + p.readAllStandardError()};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

}  // namespace vantrel::testing
