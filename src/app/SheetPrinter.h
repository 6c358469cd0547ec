#pragma once
// The print job: the printer dialog, the chosen printer and settings put in
// force, the printer font, the one page of the printed sheet, and the printer's
// orientation put back. The printer chosen stays current for the next print.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace vantrel {
class PrinterService;
struct PatternDocument;
struct ViewState;
}  // namespace vantrel

namespace vantrel::app {

// The printer current after the user chose `chosen` while `current` was current:
// unless `current` already equals the upper-cased choice, every installed printer
// whose upper-cased name equals it is made current in turn, so the last one listed
// wins; with no match `current` stays.
QString PrinterAfterChoice(const QString& current, const QString& chosen, const QStringList& installed);

// Position of `wanted` in `names` (exact, letter case counts), searching from
// `start` to the end and then from the first name, each position at most once.
// A start beyond the list begins at the first name.
std::optional<int> FindFontFrom(const QStringList& names, int start, const QString& wanted);

// The printer's orientation as the print job keeps it: 1 portrait, 2 landscape.
int OrientationCode(const QPrinter& printer);

class SheetPrinter {
 public:
  // NoPrinterFont: no page was started because the printer offers neither Arial nor
  // a face with its widths; Failed: any other failure after the dialog.
  enum class Outcome { Printed, Cancelled, Failed, NoPrinterFont };

  explicit SheetPrinter(PrinterService& service);
  ~SheetPrinter();

  // PrintPatternSheet. `comments` is the comments box's text as the screen sheet
  // last composed it. Cancelling touches neither the printer nor the pointer; a
  // failure ends the job without a page and leaves the orientation as chosen.
  Outcome PrintPatternSheet(PatternDocument& doc, ViewState& view, const QString& comments, QWidget* owner);
  // Looks for Arial among the printer's fonts from view.PrinterFontIndex on and
  // keeps the position found there. The face found, or an empty text.
  QString ChoosePrinterFont(ViewState& view);

  // The current printer, created on first use for the system's default printer.
  QPrinter& CurrentPrinter();

 private:
  Outcome DrawPage(PatternDocument& doc, ViewState& view, const QString& comments);

  PrinterService& service_;
  std::unique_ptr<QPrinter> current_;
};

}  // namespace vantrel::app
