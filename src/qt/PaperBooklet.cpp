#include "qt/PaperBooklet.h"

#include "core/ops/DocumentOps.h"
#include "qt/PrintedPagePainter.h"
#include "qt/SheetRender.h"
#include "qt/VectorOutput.h"

namespace vantrel {

PaperBooklet::PaperBooklet() : buffer_(&bytes_) {
  buffer_.open(QIODevice::WriteOnly);
  pdf_ = std::make_unique<QPdfWriter>(&buffer_);
  SetUpPdf(*pdf_, QStringLiteral("Pattern sheets"), QPageSize(QPageSize::Letter));
  FillSineCosineTables(view_);
}

PaperBooklet::~PaperBooklet() {
  if (painter_.isActive()) painter_.end();
}

bool PaperBooklet::AddPage(PatternDocument& doc, QString& error) {
  if (pages_ == 0) {
    if (!painter_.begin(pdf_.get())) {
      error = QStringLiteral("cannot start the PDF drawing");
      return false;
    }
  } else if (!pdf_->newPage()) {
    error = QStringLiteral("cannot start a new page");
    return false;
  }
  const double margin = kPageMarginTwips * kPdfDpi / 1440;
  painter_.save();
  painter_.translate(margin, margin);
  // As the one-page render: pen widths in the nominal printer's dots.
  PaintPrintedPage(
      painter_, kPdfDpi, kNominalPrinterDpi,
      QSizeF(kLetterWidthTwips - 2 * kPageMarginTwips, kLetterHeightTwips - 2 * kPageMarginTwips), doc, view_,
      QString::fromStdString(BuildCommentsText(doc)));
  painter_.restore();
  ++pages_;
  return true;
}

bool PaperBooklet::Finish(QString& error) {
  if (painter_.isActive() && !painter_.end()) {
    error = QStringLiteral("cannot finish the PDF");
    return false;
  }
  ApplySourceDate(bytes_);
  return true;
}

}  // namespace vantrel
