// Every command line the README shows (its indented `vantrel ...` and `$ vantrel ...`
// lines) runs as written after installing, with `vantrel` found on the PATH, in a scratch
// folder holding a copy of the examples, and writes nothing into the examples or any other
// tracked folder. A `$` line's output lines (other than "...") are what it prints.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TestFiles.h"

using namespace vantrel::testing;

namespace {

QString ProjectFolder() { return QDir(QStringLiteral(VANTREL_EXAMPLES "/..")).absolutePath(); }

struct ReadmeCommand {
  QString line;         // continuation lines ("\" at the end) joined
  QStringList printed;  // for a `$` line: the output lines shown under it
};

// A synopsis line names what to put there rather than a file (`[OPS]`, `FILE...`) or
// says what it does after a gap: it is not run.
bool IsSynopsis(const QString& line) {
  return line.contains(QLatin1Char('[')) || line.contains(QLatin1String("   "));
}

// The README's command lines in order; `buildTreeLines` gets every line that starts
// a program from the build folder, which an installed user does not have.
std::vector<ReadmeCommand> ReadmeCommands(QStringList& buildTreeLines) {
  std::vector<ReadmeCommand> commands;
  QString pending;
  bool shown = false;
  int output = -1;  // the `$` command whose output lines these are
  for (const QString& line : QString::fromUtf8(ReadAll(ProjectFolder() + "/README.md")).split('\n')) {
    const bool indented = line.startsWith(QLatin1String("    "));
    const QString code = indented ? line.mid(4) : QString();
    if (code.contains(QLatin1String("build/vantrel"))) buildTreeLines << code;
    if (pending.isEmpty()) {
      shown = code.startsWith(QLatin1String("$ vantrel "));
      const QString start = shown ? code.mid(2) : code;
      if (!start.startsWith(QLatin1String("vantrel "))) {
        if (output >= 0 && !indented) output = -1;
        if (output >= 0 && code.trimmed() != QLatin1String("...")) commands[output].printed << code;
        continue;
      }
      output = -1;
      pending = start.trimmed();
    } else {
      pending += code.trimmed();
    }
    if (pending.endsWith(QLatin1Char('\\'))) {
      pending.chop(1);
      continue;
    }
    if (!IsSynopsis(pending)) {
      commands.push_back({pending, {}});
      if (shown) output = static_cast<int>(commands.size()) - 1;
    }
    pending.clear();
  }
  return commands;
}

// The exit codes other than 0 that the README gives for its lines: a verdict that fails.
int ExpectedExitCode(const QString& command) {
  static const struct {
    const char* start;
    int code;
  } kFailingVerdicts[] = {
      {"vantrel compare examples/measured.fig examples/licensed.pat", 3},
      {"vantrel report examples/KVXR-directional.fig --licensed", 3},
      {"vantrel exposure examples/elevation-tilt2.msi --worst-case", 3},
  };
  for (const auto& verdict : kFailingVerdicts)
    if (command.startsWith(QLatin1String(verdict.start))) return verdict.code;
  return 0;
}

// The lines of `printed` that are not among the output's lines in that order.
QStringList MissingLines(const QStringList& printed, const QByteArray& output) {
  QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  QStringList missing;
  qsizetype at = 0;
  for (const QString& want : printed) {
    const qsizetype found = lines.indexOf(want, at);
    if (found < 0)
      missing << want;
    else
      at = found + 1;
  }
  return missing;
}

// Starts one README line in `folder` as a user would. The lines are POSIX shell lines,
// run by /bin/sh with `bin`, holding a link `vantrel` to the program, first on the PATH,
// as an installed program is. Windows has no /bin/sh: there the line's words (split as
// its shell would, quotes kept together) go to the program itself, with the globs
// expanded the way sh expands them.
void StartCommandLine(QProcess& p, const QString& command, const QString& folder, const QString& bin) {
#ifdef _WIN32
  (void)bin;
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
  ASSERT_EQ(words.value(0), QLatin1String("vantrel"));
  p.start(FromRoot(QStringLiteral(VANTREL_EXE)), words.mid(1));
#else
  (void)folder;
  const QString link = QDir(bin).filePath(QStringLiteral("vantrel"));
  if (!QFile::exists(link)) {
    ASSERT_TRUE(QFile::link(QStringLiteral(VANTREL_EXE), link));
  }
  QProcessEnvironment env = p.processEnvironment();
  env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
#endif
}

}  // namespace

TEST(ReadmeExamples, EveryCommandLineRuns) {
  QStringList buildTreeLines;
  const std::vector<ReadmeCommand> commands = ReadmeCommands(buildTreeLines);
  ASSERT_GE(commands.size(), 10u) << "the README's examples were not found";
  EXPECT_EQ(buildTreeLines.join(QLatin1Char('\n')).toStdString(), "")
      << "lines that start the program from the build folder";

  QTemporaryDir dir, programs;
  QDir scratch(dir.path());
  ASSERT_TRUE(scratch.mkpath("examples"));
  const QStringList examples = QDir(VANTREL_EXAMPLES).entryList(QDir::Files);
  for (const QString& name : examples)
    WriteFile(scratch.filePath("examples/" + name), ReadAll(QStringLiteral(VANTREL_EXAMPLES "/") + name));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const ReadmeCommand& command : commands) {
    SCOPED_TRACE(command.line.toStdString());
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.setProcessEnvironment(env);
    StartCommandLine(shell, command.line, dir.path(), programs.path());
    ASSERT_TRUE(shell.waitForFinished(120000));
    const QByteArray out = shell.readAllStandardOutput();
    EXPECT_EQ(shell.exitCode(), ExpectedExitCode(command.line)) << shell.readAllStandardError().constData();
    EXPECT_EQ(MissingLines(command.printed, out).join(QLatin1Char('\n')).toStdString(), "")
        << "the lines above are not in what it printed:\n"
        << out.constData();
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
