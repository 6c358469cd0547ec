#include "app/SheetPrinter.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "core/export/SaveStep.h"
#include "core/model/PatternDocument.h"
#include "qt/PrinterService.h"
#include "qt/SheetPainter.h"

namespace vantrel::app {
namespace {

bool PrintsToFile(const QPrinter& p) {
  return p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
}

void SetOrientationCode(QPrinter& printer, int code) {
  printer.setPageOrientation(code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// What the dialog is opened with: the current printer and its settings.
void Preselect(const QPrinter& current, QPrinter& dialog) {
  if (current.outputFormat() == QPrinter::PdfFormat) {
    dialog.setOutputFormat(QPrinter::PdfFormat);
    dialog.setOutputFileName(current.outputFileName());
  } else {
    dialog.setOutputFormat(QPrinter::NativeFormat);
    dialog.setPrinterName(current.printerName());
  }
  dialog.setDocName(current.docName());
  dialog.setCopyCount(current.copyCount());
  dialog.setPageOrientation(current.pageLayout().orientation());
  dialog.setColorMode(current.colorMode());
  dialog.setDuplex(current.duplex());
  dialog.setPaperSource(current.paperSource());
  dialog.setPageSize(current.pageLayout().pageSize());
  dialog.setResolution(current.resolution());
}

void EndBusyPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace

QString PrinterAfterChoice(const QString& current, const QString& chosen, const QStringList& installed) {
  const QString upper = chosen.toUpper();
  if (current == upper) return current;
  QString result = current;
  for (const QString& name : installed)
    if (name.toUpper() == upper) result = name;
  return result;
}

std::optional<int> FindFontFrom(const QStringList& names, int start, const QString& wanted) {
  const int count = static_cast<int>(names.size());
  if (count == 0) return std::nullopt;
  if (start < 0 || start >= count) start = 0;
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (names[i] == wanted) return i;
  }
  return std::nullopt;
}

int OrientationCode(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

SheetPrinter::SheetPrinter(PrinterService& service) : service_(service) {}

SheetPrinter::~SheetPrinter() = default;

QPrinter& SheetPrinter::CurrentPrinter() {
  if (!current_) current_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *current_;
}

QString SheetPrinter::ChoosePrinterFont(ViewState& view) {
  const QStringList names = service_.FontFamilies();
  const std::optional<int> found = FindFontFrom(names, view.PrinterFontIndex, service_.ArialFace());
  if (!found) return {};
  view.PrinterFontIndex = *found;
  return names[*found];
}

SheetPrinter::Outcome SheetPrinter::PrintPatternSheet(PatternDocument& doc, ViewState& view,
                                                      const QString& comments, QWidget* owner) {
  QPrinter& printer = CurrentPrinter();
  view.SavedPrinterOrientation = OrientationCode(printer);
  // The job's title, and the name a file printer proposes: call sign and figure.
  printer.setDocName(QString::fromStdString(PlainFileName(DefaultExportName(doc, ""))));

  // The dialog works on a printer of its own: a cancelled dialog leaves the
  // current printer exactly as it was.
  QPrinter chosen(QPrinter::HighResolution);
  Preselect(printer, chosen);
  if (!service_.AskPrinter(chosen, owner)) return Outcome::Cancelled;

  // The printer chosen, then its settings.
  if (PrintsToFile(chosen)) {
    printer.setOutputFileName(chosen.outputFileName());
  } else {
    const QString current =
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    const QString name = PrinterAfterChoice(current, chosen.printerName(), service_.InstalledPrinters());
    if (name != current) {
      printer.setOutputFileName(QString());
      printer.setOutputFormat(QPrinter::NativeFormat);
      printer.setPrinterName(name);
    }
  }
  printer.setCopyCount(chosen.copyCount());
  printer.setPageOrientation(chosen.pageLayout().orientation());
  printer.setColorMode(chosen.colorMode());
  printer.setDuplex(chosen.duplex());
  printer.setPaperSource(chosen.paperSource());
  printer.setPageSize(chosen.pageLayout().pageSize());
  printer.setResolution(chosen.resolution());
  // The sheet is one page: whatever range came back, that page is printed.
  printer.setPrintRange(QPrinter::AllPages);

  // From here every failure ends the job quietly, with no page.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Outcome drawn = DrawPage(doc, view, comments);
  EndBusyPointer();
  if (drawn != Outcome::Printed) return drawn;
  SetOrientationCode(printer, view.SavedPrinterOrientation);
  return Outcome::Printed;
}

SheetPrinter::Outcome SheetPrinter::DrawPage(PatternDocument& doc, ViewState& view, const QString& comments) {
  QPrinter& printer = *current_;
  // The font comes before the page is opened: without it no page is started, so
  // nothing half drawn can reach the printer.
  if (ChoosePrinterFont(view).isEmpty()) return Outcome::NoPrinterFont;

  QPainter painter;
  if (!painter.begin(&printer)) {
    printer.abort();
    return Outcome::Failed;
  }
  const double dpi = printer.logicalDpiX();
  // A file has no printer dots: its pens are those of a common office printer.
  const double penDpi = PrintsToFile(printer) ? kNominalPrinterDpi : dpi;
  const SheetTarget target = SheetTarget::Paper(PrintableArea(printer), comments.toStdString());
  PrepareRedraw(doc, view, target);
  PaintSheet(painter, dpi, penDpi, 0, target, doc, view);
  const bool failed = printer.printerState() == QPrinter::Error;
  if (failed) printer.abort();
  if (!painter.end() || failed) {
    // A file cut short is no page: take it away rather than leave it half written.
    if (PrintsToFile(printer)) QFile::remove(printer.outputFileName());
    return Outcome::Failed;
  }
  return Outcome::Printed;
}

}  // namespace vantrel::app
