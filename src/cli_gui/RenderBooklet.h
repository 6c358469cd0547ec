#pragma once
// `vantrel render --paper [OPS] FILE... -o BOOK.pdf`: one printed page per file.
#include <QCommandLineParser>
#include <QStringList>

namespace vantrel::cli {

// Runs the booklet form of render with the parser `render` already parsed.
int RunRenderBooklet(const QCommandLineParser& parser, const QStringList& arguments, const char* usage);

}  // namespace vantrel::cli
