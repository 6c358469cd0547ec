// Every command line the README shows (its indented `build/vantrel ...` lines) runs as
// written, in a scratch folder holding a copy of the examples, and writes nothing into
// the examples or any other tracked folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Starts one README line in `folder` as a user would. The lines are POSIX shell lines,
// run by /bin/sh through a link build/vantrel to the program. Windows has no /bin/sh:
// there the line's words (split as its shell would, quotes kept together) go to the
// program itself, with the globs expanded the way sh expands them.
void StartCommandLine(QProcess& p, const QString& command, const QString& folder) {
#ifdef _WIN32
  QStringList words;
  for (const QString& word : QProcess::splitCommand(command)) {
    if (!word.contains(QLatin1Char('*'))) {
      words << word;
      continue;
    }
    const QFileInfo glob(word);
    const QString dir = glob.path();
    for (const QString& name : QDir(QDir(folder).filePath(dir)).entryList({glob.fileName()}, QDir::Files))
      words << dir + QLatin1Char('/') + name;
  }
  ASSERT_EQ(words.value(0), QLatin1String("build/vantrel"));
  p.start(FromRoot(QStringLiteral(VANTREL_EXE)), words.mid(1));
#else
  if (!QFile::exists(QDir(folder).filePath("build/vantrel"))) {
    ASSERT_TRUE(QFile::link(QStringLiteral(VANTREL_EXE), QDir(folder).filePath("build/vantrel")));
  }
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
#endif
}

}  // namespace

TEST(ReadmeExamples, EveryCommandLineRuns) {
  const QStringList commands = ReadmeCommandLines();
  ASSERT_GE(commands.size(), 10) << "the README's examples were not found";

  QTemporaryDir dir;
  QDir scratch(dir.path());
  ASSERT_TRUE(scratch.mkpath("build") && scratch.mkpath("examples"));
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
    StartCommandLine(shell, command, dir.path());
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
