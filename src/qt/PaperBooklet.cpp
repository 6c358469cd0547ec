#include "qt/PaperBooklet.h"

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
  // As the one-page render: Letter, pen widths in the nominal printer's dots.
  const SheetTarget target = RenderTarget(doc, true, 1);
  PrepareRedraw(doc, view_, target);
  PaintSheetRender(painter_, kPdfDpi, 0, target, doc, view_);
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
