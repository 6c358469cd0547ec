#include "app/PrintCommand.h"

#include "app/SheetPrinter.h"
#include "qt/PlatformDialogs.h"
#include "qt/QtPrinterService.h"

namespace vantrel::app {

PrintCommand::PrintCommand(PatternDocument& doc, ViewState& view, PrinterService* printer, Dialogs& dialogs)
    : doc_(doc), view_(view), printer_(printer), dialogs_(dialogs) {}

PrintCommand::~PrintCommand() = default;

SheetPrinter& PrintCommand::Printing() {
  if (!printing_) {
    static QtPrinterService fallback;
    PrinterService& service = printer_ ? *printer_ : fallback;
    printing_ = std::make_unique<SheetPrinter>(service);
  }
  return *printing_;
}

void PrintCommand::Run(const QString& comments, QWidget* owner) {
  const SheetPrinter::Outcome outcome = Printing().PrintPatternSheet(doc_, view_, comments, owner);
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
  dialogs_.MessageBox(m);
}

}  // namespace vantrel::app
