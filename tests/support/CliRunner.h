#pragma once
// Runs the built `vantrel` executable for command-line tests.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
  p.start(QStringLiteral(VANTREL_EXE), arguments);
  // A run that did not start or finish is a failure of its own, never exit code 0 with
  // nothing said: a loaded machine (Wine in CI) may take long to start a program.
  if (!p.waitForStarted(180000)) return {-1, {}, "vantrel did not start: " + p.errorString().toUtf8()};
  if (!p.waitForFinished(180000) && p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(10000);
    return {-1, p.readAllStandardOutput(), "vantrel did not finish in 180 s\n" + p.readAllStandardError()};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

}  // namespace vantrel::testing
