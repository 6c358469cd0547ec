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
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

}  // namespace vantrel::testing
