#pragma once
// The options that say how to read other makers' pattern files (--from, --as,
// --column, --values), shared by every command that reads patterns.
#include <QCommandLineParser>
#include <QString>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "core/formats/Interchange.h"

namespace vantrel::cli {

void AddReadOptions(QCommandLineParser& parser);
// False with a message for an unknown format, component or value kind.
bool CollectReadOptions(const QCommandLineParser& parser, ReadOptions& read, QString& message);

QString FromView(std::string_view text);
// The reading options each file is read with, in the order of the positional
// words (the first `leadingWords` of them are no files: export's format and
// component). --from, --as, --column and --values apply to the files after them
// on the command line, so one run can mix formats; one after the last of several
// files is refused, while a single file takes them wherever they stand.
bool CollectReadOptionsPerFile(const QCommandLineParser& parser, const QStringList& arguments,
                               std::vector<ReadOptions>& perFile, QString& message,
                               qsizetype leadingWords = 0);
// "fig (Our pattern file), ..., msi (MSI Planet, also pln), ...": the formats for help texts.
QString FormatHelpList();
// "--to takes fig, pat, ... or csv, not 'x'".
QString FormatWordError(const QString& option, const QString& word);
// --as h|v and --component h|v.
std::optional<Component> ComponentFromText(const QString& text);

}  // namespace vantrel::cli
