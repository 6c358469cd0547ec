#pragma once
// The eight export commands of File, Save: probe text (horz, vert), ComStudy
// (Radhorz, RADVERT), spreadsheet (csvh, csvv) and EDX (EDH, EDV). They read the
// document and never change it; the file is written whole or not at all.
#include <QString>

#include "core/model/PatternDocument.h"
#include "qt/PlatformDialogs.h"

namespace vantrel::app {

class ExportCommands {
 public:
  // `saveFolder` is where the save dialog starts: the folder last saved to, none
  // for the dialog's own; each export that writes its file moves it there.
  ExportCommands(const PatternDocument& doc, Dialogs& dialogs, QString& saveFolder)
      : doc_(doc), dialogs_(dialogs), saveFolder_(saveFolder) {}

  // The command of the menu item named `itemName`; other names do nothing.
  void Run(const QString& itemName);

 private:
  const PatternDocument& doc_;
  Dialogs& dialogs_;
  QString& saveFolder_;
};

}  // namespace vantrel::app
