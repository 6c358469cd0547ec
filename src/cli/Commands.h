#pragma once
// The headless command line: `vantrel info|export|render|convert ...`. Each command takes
// its own arguments (the command name first) and returns the process exit code:
// 0 success, 1 a failed input, 2 a usage error, 3 a failed check or comparison.
#include <QStringList>

namespace vantrel::cli {

int RunInfo(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunPlot(const QStringList& arguments);
int RunConvert(const QStringList& arguments);
// 3: a pattern failed a limit, or the measured pattern exceeds the licensed one.
int RunCheck(const QStringList& arguments);
int RunTable(const QStringList& arguments);
int RunCompare(const QStringList& arguments);
int RunReport(const QStringList& arguments);

// The first line of every usage message.
QString UsageSummary();

}  // namespace vantrel::cli
