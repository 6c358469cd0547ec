#include "cli/FormatOptions.h"

namespace vantrel::cli {

void AddReadOptions(QCommandLineParser& parser) {
  parser.addOption(
      {QStringLiteral("from"),
       QStringLiteral("Read the input as FORMAT: fig, pat, msi, adf, edx or csv (default: from the "
                      "ending; EDX files need --from edx)."),
       QStringLiteral("FORMAT")});
  parser.addOption(
      {QStringLiteral("as"),
       QStringLiteral("Make a file's one azimuth pattern the horizontal (h, the default) or vertical "
                      "(v) component."),
       QStringLiteral("h|v")});
  parser.addOption({QStringLiteral("column"),
                    QStringLiteral("CSV: the value column, by number (2 = the second) or header name."),
                    QStringLiteral("N")});
  parser.addOption({QStringLiteral("values"),
                    QStringLiteral("CSV: the values are relative field (default), dB (negative below the "
                                   "maximum) or attenuation (positive below the maximum)."),
                    QStringLiteral("field|db|attenuation")});
}

std::optional<Component> ComponentFromText(const QString& text) {
  QString t = text.toLower();
  if (t == QLatin1String("h") || t == QLatin1String("horizontal")) return Component::Horizontal;
  if (t == QLatin1String("v") || t == QLatin1String("vertical")) return Component::Vertical;
  return std::nullopt;
}

bool CollectReadOptions(const QCommandLineParser& parser, ReadOptions& read, QString& message) {
  if (parser.isSet(QStringLiteral("from"))) {
    QString name = parser.value(QStringLiteral("from"));
    read.from = FormatFromName(name.toStdString());
    if (!read.from) {
      message = QStringLiteral("--from takes fig, pat, msi, adf, edx or csv, not '%1'").arg(name);
      return false;
    }
  }
  if (parser.isSet(QStringLiteral("as"))) {
    read.as = ComponentFromText(parser.value(QStringLiteral("as")));
    if (!read.as) {
      message = QStringLiteral("--as takes h or v, not '%1'").arg(parser.value(QStringLiteral("as")));
      return false;
    }
  }
  read.csvColumn = parser.value(QStringLiteral("column")).trimmed().toStdString();
  if (parser.isSet(QStringLiteral("values"))) {
    QString v = parser.value(QStringLiteral("values")).toLower();
    if (v == QLatin1String("field"))
      read.csvValues = CsvValues::Field;
    else if (v == QLatin1String("db"))
      read.csvValues = CsvValues::Db;
    else if (v == QLatin1String("attenuation"))
      read.csvValues = CsvValues::Attenuation;
    else {
      message = QStringLiteral("--values takes field, db or attenuation, not '%1'").arg(v);
      return false;
    }
  }
  return true;
}

bool ReadPatternInto(LoadedPattern& out, std::string_view path, std::string_view bytes, PatternFormat format,
                     const ReadOptions& read, QString& reason) {
  PatternRead r = ReadPatternBytes(out.doc, path, bytes, format, read);
  if (!r.Ok()) {
    reason = QString::fromStdString(r.error);
    return false;
  }
  out.outcome = std::move(r.outcome);
  out.format = r.format;
  out.source = std::move(r.source);
  out.notes = std::move(r.notes);
  return true;
}

}  // namespace vantrel::cli
