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
  ExportCommands(const PatternDocument& doc, Dialogs& dialogs) : doc_(doc), dialogs_(dialogs) {}

  // The command of the menu item named `itemName`; other names do nothing.
  void Run(const QString& itemName);

 private:
  const PatternDocument& doc_;
  Dialogs& dialogs_;
};

}  // namespace vantrel::app
