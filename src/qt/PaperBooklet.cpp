#include "qt/PaperBooklet.h"

#include "qt/SheetRender.h"

namespace vantrel {

PaperBooklet::PaperBooklet(QIODevice& out) : dated_(out) {
  pdf_ = std::make_unique<QPdfWriter>(&dated_);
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
  // The page before this one has just been written out.
  if (dated_.Failed()) {
    error = dated_.errorString();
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
  if (!dated_.Finish()) {
    error = dated_.errorString();
    return false;
  }
  return true;
}

}  // namespace vantrel
