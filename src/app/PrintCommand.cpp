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
  const SheetPrinter::Outcome outcome =
      Printing().PrintPatternSheet(doc, view, Label1->text(), this);
  if (outcome != SheetPrinter::Outcome::NoPrinterFont) return;
  // The page is laid out for Arial: without it (or a face with its widths) nothing
  // is printed, and the user must not take that for a print.
  MessageRequest m;
  m.caption = QStringLiteral("Print Pattern");
  m.text = QStringLiteral(
      "The printed page needs the font Arial, or a font with the same widths such as "
      "Liberation Sans, and neither is installed.\nThe pattern was not printed.");
  m.buttons = MessageButtons::Ok;
  m.icon = MessageIcon::Warning;
  platform_.dialogs->MessageBox(m);
}

}  // namespace vantrel::app
