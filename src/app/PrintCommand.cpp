// The print command of the File menu (Prtstp), the toolbar (Command7) and the
// popup menu (Pprin).
#include "app/MainWindow.h"
#include "app/SheetPrinter.h"
#include "qt/QtPrinterService.h"

namespace vantrel::app {

SheetPrinter& MainWindow::Printing() {
  if (!printing_) {
    static QtPrinterService fallback;
    PrinterService& service = platform_.printer ? *platform_.printer : fallback;
    printing_ = std::make_shared<SheetPrinter>(service);
  }
  return *printing_;
}

void MainWindow::PrintCommand() {
  Printing().PrintPatternSheet(doc, view, Label1->text(), this);
}

}  // namespace vantrel::app
