#pragma once
// The headless command line: `vantrel info|export|render|plot|convert ...`. Each command
// takes its own arguments (the command name first) and returns the process exit code:
// 0 success, 1 a failed input, 2 a usage error, 3 a failed check or comparison.
#include <QString>
#include <QStringList>
#include <span>
#include <string_view>

namespace vantrel::cli {

int RunInfo(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunPlot(const QStringList& arguments);
int RunConvert(const QStringList& arguments);
// Exit code 3 is a result, not an error: a pattern failed a limit, or the measured
// pattern exceeds the licensed one.
int RunCheck(const QStringList& arguments);
int RunTable(const QStringList& arguments);
int RunCompare(const QStringList& arguments);
int RunReport(const QStringList& arguments);
// Exit code 3: findings.
int RunLint(const QStringList& arguments);
// A design file (JSON) to a pattern file.
int RunSynth(const QStringList& arguments);
// Exit code 3: the general-population limit is exceeded somewhere.
int RunExposure(const QStringList& arguments);
int RunErp(const QStringList& arguments);

// Returned in place of an exit code by a command that can run here only in part (plot):
// it has said and written nothing, and the gui module runs the command line afresh.
inline constexpr int kRunInGuiModule = -1;

using CommandFunction = int (*)(const QStringList& arguments);

// One command of the program. The dispatcher, the top-level help and the message
// for an unknown command all read the one table below.
struct CommandEntry {
  const char* name;
  const char* summary;  // one line for the top-level help
  // Drawing commands run in the gui module, which is loaded only for them;
  // plot runs here and goes there only for what it cannot draw here (kRunInGuiModule).
  bool needsGui;
  // The command's function where this library holds it; the gui module's commands
  // are found there by GuiCommandFunction.
  CommandFunction run;
};

std::span<const CommandEntry> CommandTable();
// The entry named `name` exactly, or nullptr.
const CommandEntry* FindCommand(std::string_view name);
// "info, export, render, plot, convert": the names in table order.
QString CommandNames();

// The usage lines of every command.
QString UsageSummary();
// The top-level --help: what the program is, its usage, the commands and the
// program's own options.
QString TopLevelHelp();

// The first word of the command line when it names no command and no file but looks
// like a command or an option: no path separator, no file ending, and neither it nor
// the whole command line exists as a path. Such a word is refused instead of being
// opened in the viewer as a file name.
bool LooksLikeCommandWord(const QString& word, const QString& wholeLine);

}  // namespace vantrel::cli
