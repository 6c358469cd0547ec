#pragma once
// The headless command line: `vantrel info|export|render|convert ...`. Each command takes
// its own arguments (the command name first) and returns the process exit code:
// 0 success, 1 a failed input, 2 a usage error.
#include <QStringList>

namespace vantrel::cli {

int RunInfo(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunPlot(const QStringList& arguments);
int RunConvert(const QStringList& arguments);

// The first line of every usage message.
QString UsageSummary();

}  // namespace vantrel::cli
