// The command-line module's entry: chooses between the command line (`vantrel
// info|export|convert|render|plot ...`) and the viewer. The commands that only read and
// write files run here, with nothing but QtCore; the viewer and the drawing commands
// are handed to the gui module. The program hands every run here that it does not
// answer itself, its command line unchanged.
#include <QCoreApplication>
#include <QHashSeed>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Version.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "files/FileAccess.h"
#include "program/AppIdentity.h"
#include "program/Modules.h"
#include "program/StandardStreams.h"

namespace {

bool Is(const char* word, const char* name) { return std::strcmp(word, name) == 0; }

int PrintTopLevelHelp() {
  vantrel::cli::PrintOut(vantrel::cli::TopLevelHelp());
  return vantrel::cli::FinishStandardOutput(0);
}

// Runs the command `argv[1]` names: here, or in the gui module for the drawing commands.
int RunCommand(const vantrel::cli::CommandEntry& command, int argc, char** argv) {
  if (command.needsGui) return vantrel::cli::FinishStandardOutput(vantrel::RunGuiModule(argc, argv));
  int code = 0;
  {
    QCoreApplication app(argc, argv);
    vantrel::SetApplicationIdentity();
    // File names are taken as the bytes they are, valid UTF-8 or not.
    code = command.run(vantrel::ArgumentsFromNative(argc, argv).mid(1));
  }
  // The module makes an application of its own, so this one is gone first.
  if (code == vantrel::cli::kRunInGuiModule) code = vantrel::RunGuiModule(argc, argv);
  return vantrel::cli::FinishStandardOutput(code);
}

// "unknown command 'rendr' (did you mean 'render'?)", else with the list of commands.
QString UnknownCommand(const QString& word) {
  QStringList names;
  for (const vantrel::cli::CommandEntry& c : vantrel::cli::CommandTable()) names << QLatin1String(c.name);
  const QString nearest = vantrel::cli::DidYouMean(word, names);
  const QString shown = vantrel::cli::VisibleText(word);
  if (!nearest.isEmpty()) return QStringLiteral("unknown command '%1'%2").arg(shown, nearest);
  return QStringLiteral("unknown command '%1' (commands: %2)").arg(shown, vantrel::cli::CommandNames());
}

const char* const kHelpUsage = "Usage: vantrel help [COMMAND]\n";

// `vantrel help [COMMAND]`: the top-level help, or the command's own --help.
int RunHelp(int argc, char** argv) {
  if (argc < 3) return PrintTopLevelHelp();
  const QStringList words = vantrel::ArgumentsFromNative(argc, argv).mid(2);
  if (words.size() == 1 && (words[0] == QLatin1String("help") || words[0] == QLatin1String("--help") ||
                            words[0] == QLatin1String("-h"))) {
    vantrel::cli::PrintOut(
        QString::fromLatin1(kHelpUsage) +
        QStringLiteral("\nDescribes COMMAND (as 'vantrel COMMAND --help' does), or without "
                       "one the program and its commands.\n"));
    return vantrel::cli::FinishStandardOutput(0);
  }
  const vantrel::cli::CommandEntry* command = vantrel::cli::FindCommand(argv[2]);
  if (!command || argc > 3)
    return vantrel::cli::UsageError(
        argc > 3 ? QStringLiteral("help takes one command") : UnknownCommand(words[0]),
        QString::fromLatin1(kHelpUsage));
  std::vector<char*> helpArgs{argv[0], argv[2], const_cast<char*>("--help"), nullptr};
  return RunCommand(*command, 3, helpArgs.data());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int vantrel_cli_main(int argc, char** argv) {
  vantrel::UseBinaryStandardStreams();
  vantrel::ReportClosedPipes();
#ifdef SIGXFSZ
  // Past a file size limit a write fails with "File too large", which the program
  // reports, instead of the signal killing it half way.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // The same input gives the same output bytes run after run: a PDF's objects
  // come out in the order of Qt's hashes, so their seed is fixed.
  QHashSeed::setDeterministicGlobalSeed();
  if (argc > 1) {
    const char* first = argv[1];
    if (const vantrel::cli::CommandEntry* command = vantrel::cli::FindCommand(first))
      return RunCommand(*command, argc, argv);
    if (Is(first, "--help") || Is(first, "-h")) return PrintTopLevelHelp();
    if (Is(first, "--version") || Is(first, "-v")) {
      vantrel::cli::PrintOut(QStringLiteral("vantrel %1\n").arg(QLatin1String(vantrel::kVersion)));
      return vantrel::cli::FinishStandardOutput(0);
    }
    const QStringList words = vantrel::ArgumentsFromNative(argc, argv).mid(1);
    // A word that can only be a mistyped command or option is refused here; any path
    // (an existing one, or one with a folder or an ending) still goes to the viewer.
    if (vantrel::cli::LooksLikeCommandWord(words[0], words.join(QLatin1Char(' ')))) {
      if (Is(first, "help")) return RunHelp(argc, argv);
      const QStringList options{QStringLiteral("--help"), QStringLiteral("--version")};
      const QString message =
          words[0].startsWith(QLatin1Char('-'))
              ? QStringLiteral("unknown option '%1'%2")
                    .arg(vantrel::cli::VisibleText(words[0]), vantrel::cli::DidYouMean(words[0], options))
              : UnknownCommand(words[0]);
      return vantrel::cli::UsageError(
          message,
          QStringLiteral("Usage: vantrel [FILE] | vantrel COMMAND ... ('vantrel --help' lists them)\n"));
    }
  }
  return vantrel::RunGuiModule(argc, argv);
}
