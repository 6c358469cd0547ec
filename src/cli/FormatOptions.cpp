#include "cli/FormatOptions.h"

#include <QHash>
#include <QSet>

#include "core/formats/FormatTable.h"

namespace vantrel::cli {

void AddReadOptions(QCommandLineParser& parser) {
  parser.addOption(
      {QStringLiteral("from"),
       QStringLiteral("Read the input as FORMAT: %1 (default: from the ending; EDX files need --from edx).")
           .arg(QString::fromStdString(FormatNameList())),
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
  parser.addOption({QStringLiteral("elevation-from"),
                    QStringLiteral("MSI: the VERTICAL section counts from the horizon in front (default) or "
                                   "from the zenith (90 the horizon, 180 straight down)."),
                    QStringLiteral("horizon|zenith")});
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatHelpList() {
  QString list;
  for (const FormatEntry& e : PatternFormatTable()) {
    if (!e.ForConvert()) continue;
    QString aliases;
    for (std::string_view a : e.aliases) aliases += QStringLiteral(", also ") + FromView(a);
    list += (list.isEmpty() ? QString() : QStringLiteral(", ")) +
            QStringLiteral("%1 (%2%3)").arg(FromView(e.name), FromView(e.longTitle), aliases);
  }
  return list;
}

QString FormatWordError(const QString& option, const QString& word) {
  return QStringLiteral("%1 takes %2, not '%3'").arg(option, QString::fromStdString(FormatNameList()), word);
}

std::optional<Component> ComponentFromText(const QString& text) {
  QString t = text.toLower();
  if (t == QLatin1String("h") || t == QLatin1String("horizontal")) return Component::Horizontal;
  if (t == QLatin1String("v") || t == QLatin1String("vertical")) return Component::Vertical;
  return std::nullopt;
}

namespace {

const QStringList kReadOptionNames = {QStringLiteral("from"), QStringLiteral("as"), QStringLiteral("column"),
                                      QStringLiteral("values"), QStringLiteral("elevation-from")};

// One reading option's value into `read`; false with a message when it is not understood.
bool ApplyReadOption(const QString& name, const QString& value, ReadOptions& read, QString& message) {
  if (name == QLatin1String("from")) {
    read.from = FormatFromName(value.toStdString());
    if (!read.from) message = FormatWordError(QStringLiteral("--from"), value);
    return read.from.has_value();
  }
  if (name == QLatin1String("as")) {
    read.as = ComponentFromText(value);
    if (!read.as) message = QStringLiteral("--as takes h or v, not '%1'").arg(value);
    return read.as.has_value();
  }
  if (name == QLatin1String("column")) {
    read.csvColumn = value.trimmed().toStdString();
    return true;
  }
  if (name == QLatin1String("elevation-from")) {
    const QString v = value.toLower();
    if (v != QLatin1String("horizon") && v != QLatin1String("zenith")) {
      message = QStringLiteral("--elevation-from takes horizon or zenith, not '%1'").arg(value);
      return false;
    }
    read.elevationFrom = v == QLatin1String("zenith") ? ElevationZero::Zenith : ElevationZero::Horizon;
    return true;
  }
  QString v = value.toLower();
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
  return true;
}

}  // namespace

bool CollectReadOptions(const QCommandLineParser& parser, ReadOptions& read, QString& message) {
  for (const QString& name : kReadOptionNames)
    if (parser.isSet(name) && !ApplyReadOption(name, parser.value(name), read, message)) return false;
  return true;
}

bool CollectReadOptionsPerFile(const QCommandLineParser& parser, const QStringList& arguments,
                               std::vector<ReadOptions>& perFile, QString& message, qsizetype leadingWords) {
  // The parser gives each option's values and the files, but not how they
  // interleave: the order of the words on the command line gives that. An option
  // that was given with a value takes the next word unless it has its value in it.
  QSet<QString> takesValue;
  for (const QString& name : parser.optionNames())
    if (!parser.values(name).isEmpty()) takesValue.insert(name);
  QHash<QString, qsizetype> used;  // values of each reading option taken so far
  ReadOptions current;
  QString lastReadOption;
  bool afterLastFile = false;
  perFile.clear();
  bool onlyFiles = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    if (onlyFiles || word == QLatin1String("-") || !word.startsWith(QLatin1Char('-'))) {
      perFile.push_back(current);
      afterLastFile = false;
      continue;
    }
    if (word == QLatin1String("--")) {
      onlyFiles = true;
      continue;
    }
    if (word.startsWith(QLatin1String("--"))) {
      const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
      if (kReadOptionNames.contains(name)) {
        const QStringList values = parser.values(name);
        qsizetype& k = used[name];
        if (k < values.size() && !ApplyReadOption(name, values[k++], current, message)) return false;
        lastReadOption = QStringLiteral("--") + name;
        afterLastFile = true;
      }
      if (!word.contains(QLatin1Char('=')) && takesValue.contains(name)) ++i;
      continue;
    }
    // Short options may stand together ("-o" then its value, or "-oOUT").
    for (qsizetype k = 1; k < word.size(); ++k) {
      if (!takesValue.contains(QString(word[k]))) continue;
      if (k + 1 == word.size()) ++i;
      break;
    }
  }
  if (static_cast<qsizetype>(perFile.size()) != parser.positionalArguments().size()) {
    // A command line this walk does not follow: every file takes every option.
    ReadOptions all;
    if (!CollectReadOptions(parser, all, message)) return false;
    perFile.assign(static_cast<std::size_t>(parser.positionalArguments().size()), all);
    return true;
  }
  // One file takes every reading option, wherever it stands.
  if (afterLastFile && parser.positionalArguments().size() == leadingWords + 1) {
    ReadOptions all;
    if (!CollectReadOptions(parser, all, message)) return false;
    perFile.assign(perFile.size(), all);
    return true;
  }
  if (afterLastFile) {
    message = QStringLiteral("%1 stands after the last file: reading options apply to the files after them")
                  .arg(lastReadOption);
    return false;
  }
  return true;
}

}  // namespace vantrel::cli
