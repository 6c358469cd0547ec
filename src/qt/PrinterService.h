#pragma once
// What printing asks of the system: the printer dialog, the installed printers
// and the printer's fonts. The print command talks to this interface only, so
// tests can play the user's part in the dialog and print to a PDF file.
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace vantrel {

class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // Shows the printer dialog over `printer`, which arrives holding the printer to
  // preselect and its settings. True when the user confirmed: `printer` then holds
  // the chosen printer (or output file) and settings. The dialog offers neither a
  // selection nor a page range. On cancel `printer` may hold anything.
  virtual bool AskPrinter(QPrinter& printer, QWidget* owner) = 0;
  // Device names of the installed printers, in the order the system lists them.
  virtual QStringList InstalledPrinters() = 0;
  // The font names the printer offers, in the order the font database lists them.
  virtual QStringList FontFamilies() = 0;
  // The name under which Arial is to be looked for among FontFamilies(): "Arial"
  // when the system has it, else the face the system sets in its place when that
  // face has Arial's character widths (Liberation Sans on most Linux systems),
  // else "Arial" (which the list then does not hold).
  virtual QString ArialFace() = 0;
};

}  // namespace vantrel
