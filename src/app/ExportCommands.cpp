#include "app/ExportCommands.h"

#include <QFileInfo>
#include <optional>

#include "core/export/Export.h"
#include "core/export/SaveStep.h"
#include "files/SafeWrite.h"

namespace vantrel::app {
namespace {

struct ExportItem {
  const char* name;
  ExportFormat format;
  Component component;
};

constexpr ExportItem kExportItems[] = {
    {"horz", ExportFormat::ProbeText, Component::Horizontal},
    {"vert", ExportFormat::ProbeText, Component::Vertical},
    {"Radhorz", ExportFormat::ComStudy, Component::Horizontal},
    {"RADVERT", ExportFormat::ComStudy, Component::Vertical},
    {"csvh", ExportFormat::Spreadsheet, Component::Horizontal},
    {"csvv", ExportFormat::Spreadsheet, Component::Vertical},
    {"EDH", ExportFormat::Edx, Component::Horizontal},
    {"EDV", ExportFormat::Edx, Component::Vertical},
};

std::optional<ExportItem> FindItem(const QString& name) {
  for (const ExportItem& item : kExportItems)
    if (name == QLatin1String(item.name)) return item;
  return std::nullopt;
}

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void Tell(Dialogs& dialogs, const QString& caption, const QString& text) {
  MessageRequest m;
  m.caption = caption;
  m.text = text;
  m.buttons = MessageButtons::Ok;
  m.icon = MessageIcon::Warning;
  dialogs.MessageBox(m);
}

// The save step every export shares: the title, the one filter and the proposed
// name; the dialog asks before an existing file is replaced. Empty when cancelled.
QString AskExportPath(Dialogs& dialogs, const SaveStepParameters& step, const PatternDocument& doc,
                      const QString& folder) {
  SaveFileRequest r;
  r.title = Text(step.title);
  r.initialFolder = folder;
  r.filter = Text(step.filterDescription);
  // The pattern belongs in the filter's parentheses; the descriptions carry it.
  if (!r.filter.contains(QLatin1Char('(') + Text(step.filterPattern) + QLatin1Char(')')))
    r.filter += QStringLiteral(" (") + Text(step.filterPattern) + QLatin1Char(')');
  // Call sign and figure number come from the file: a "/" in them must not send
  // the proposed name into another folder.
  r.proposedName = Text(PlainFileName(DefaultExportName(doc, step.nameSuffix)));
  return dialogs.AskSavePath(r);
}

}  // namespace

void ExportCommands::Run(const QString& itemName) {
  const std::optional<ExportItem> item = FindItem(itemName);
  if (!item) return;
  Dialogs& dialogs = dialogs_;
  const PatternDocument& doc = doc_;
  const SaveStepParameters step = SaveStepFor(item->format, item->component);

  if (ExportNeedsConfirmation(item->format)) {
    const ExportConfirmation c = ConfirmExport(item->format, doc, item->component);
    if (!c.Ok()) {
      Tell(dialogs, QString::fromStdString(c.caption), QString::fromStdString(c.error));
      return;
    }
    MessageRequest box;
    box.caption = QString::fromStdString(c.caption);
    box.text = QString::fromStdString(c.text);
    box.buttons = MessageButtons::YesNo;
    box.icon = MessageIcon::Critical;
    box.defaultAnswer = MessageAnswer::No;
    if (dialogs.MessageBox(box) != MessageAnswer::Yes) return;
  }

  const QString path = AskExportPath(dialogs, step, doc, saveFolder_);
  if (path.isEmpty()) return;

  const WriteResult file = ExportPattern(item->format, doc, item->component);
  if (!file.Ok()) {
    Tell(dialogs, Text(step.title), QString::fromStdString(file.error));
    return;
  }
  Status written =
      WriteFileSafely(path, QByteArrayView(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())));
  if (!written) {
    if (!written.error.endsWith(QLatin1Char('.'))) written.error += QLatin1Char('.');
    Tell(dialogs, Text(step.title), written.error + QStringLiteral("\nThe pattern was not saved."));
    return;
  }
  saveFolder_ = QFileInfo(path).absolutePath();
}

}  // namespace vantrel::app
