#pragma once
// The options that say how to read other makers' pattern files (--from, --as,
// --column, --values), shared by every command that reads patterns.
#include <QCommandLineParser>
#include <QString>
#include <string_view>

#include "cli/CliCommon.h"
#include "core/formats/Interchange.h"

namespace vantrel::cli {

void AddReadOptions(QCommandLineParser& parser);
// False with a message for an unknown format, component or value kind.
bool CollectReadOptions(const QCommandLineParser& parser, ReadOptions& read, QString& message);

// --as h|v and --component h|v.
std::optional<Component> ComponentFromText(const QString& text);

// The reading step of LoadPatternFile: the file's bytes into `out`.
bool ReadPatternInto(LoadedPattern& out, std::string_view path, std::string_view bytes, PatternFormat format,
                     const ReadOptions& read, QString& reason);

}  // namespace vantrel::cli
