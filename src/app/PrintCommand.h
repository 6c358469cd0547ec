#pragma once
// The print command of the File menu (Prtstp), the toolbar (Command7) and the
// popup menu (Pprin). The print job and its current printer are kept from one
// print to the next.
#include <QString>
#include <memory>

#include "core/model/PatternDocument.h"

class QWidget;

namespace vantrel {
class Dialogs;
class PrinterService;
}  // namespace vantrel

namespace vantrel::app {

class SheetPrinter;

class PrintCommand {
 public:
  // Without a printer service the Qt one is used.
  PrintCommand(PatternDocument& doc, ViewState& view, PrinterService* printer, Dialogs& dialogs);
  ~PrintCommand();

  // Prints the sheet with `comments`, the comments box's text as the screen sheet
  // last composed it; the printer dialog belongs to `owner`.
  void Run(const QString& comments, QWidget* owner);
  // The print job, created by its first use.
  SheetPrinter& Printing();

 private:
  PatternDocument& doc_;
  ViewState& view_;
  PrinterService* printer_;
  Dialogs& dialogs_;
  std::unique_ptr<SheetPrinter> printing_;
};

}  // namespace vantrel::app
