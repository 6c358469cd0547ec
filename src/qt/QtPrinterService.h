#pragma once
// The printer service on Qt: QPrintDialog, QPrinterInfo and the font database.
#include <QPrintDialog>
#include <memory>

#include "qt/PrinterService.h"

namespace vantrel {

class QtPrinterService : public PrinterService {
 public:
  bool AskPrinter(QPrinter& printer, QWidget* owner) override;
  QStringList InstalledPrinters() override;
  QStringList FontFamilies() override;
  QString ArialFace() override;
};

// The printer dialog as the print command shows it: no selection, no current
// page and no page range. Qt built with CUPS brings the page-range box back
// whatever the options say (CUPS can pick pages on the server); the box is kept
// hidden for the dialog's whole life.
std::unique_ptr<QPrintDialog> MakePrinterDialog(QPrinter& printer, QWidget* owner);

// Whether `family` sets text with the character widths of Arial (the widths of the
// classic grotesque metrics), bold or not: the test that a face the system gives
// for "Arial" can stand in for it on a page laid out for Arial.
bool HasArialWidths(const QString& family);

}  // namespace vantrel
