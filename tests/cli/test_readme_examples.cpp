// Every command line the README shows (its indented `build/vantrel ...` lines) runs as
// written, in a scratch folder holding a copy of the examples, and writes nothing into
// the examples or any other tracked folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "TestFiles.h"

using namespace vantrel::testing;

namespace {

QString ProjectFolder() { return QDir(QStringLiteral(VANTREL_EXAMPLES "/..")).absolutePath(); }

// The README's command lines in order, continuation lines ("\" at the end) joined.
QStringList ReadmeCommandLines() {
  QStringList commands;
  QString pending;
  for (const QString& line : QString::fromUtf8(ReadAll(ProjectFolder() + "/README.md")).split('\n')) {
    const QString code = line.startsWith(QLatin1String("    ")) ? line.mid(4) : QString();
    if (pending.isEmpty() && !code.startsWith(QLatin1String("build/vantrel "))) continue;
    pending += code.trimmed();
    if (pending.endsWith(QLatin1Char('\\'))) {
      pending.chop(1);
      continue;
    }
    commands << pending;
    pending.clear();
  }
  return commands;
}

}  // namespace

TEST(ReadmeExamples, EveryCommandLineRuns) {
  const QStringList commands = ReadmeCommandLines();
  ASSERT_GE(commands.size(), 10) << "the README's examples were not found";

  QTemporaryDir dir;
  QDir scratch(dir.path());
  ASSERT_TRUE(scratch.mkpath("build") && scratch.mkpath("examples"));
  ASSERT_TRUE(QFile::link(QStringLiteral(VANTREL_EXE), scratch.filePath("build/vantrel")));
  const QStringList examples = QDir(VANTREL_EXAMPLES).entryList(QDir::Files);
  for (const QString& name : examples)
    WriteFile(scratch.filePath("examples/" + name), ReadAll(QStringLiteral(VANTREL_EXAMPLES "/") + name));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const QString& command : commands) {
    SCOPED_TRACE(command.toStdString());
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(shell.waitForFinished(120000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
  }
  // The examples are as shipped, and the outputs landed in the scratch folder itself.
  EXPECT_EQ(QDir(scratch.filePath("examples")).entryList(QDir::Files), examples);
  for (const QString& name : examples)
    EXPECT_EQ(ReadAll(scratch.filePath("examples/" + name)),
              ReadAll(QStringLiteral(VANTREL_EXAMPLES "/") + name))
        << name.toStdString();
  EXPECT_TRUE(QFile::exists(scratch.filePath("plot-overlay-db.png")));
  EXPECT_TRUE(QFile::exists(scratch.filePath("table.fig")));
}
