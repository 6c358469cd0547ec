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

Status PaperBooklet::AddPage(PatternDocument& doc) {
  if (pages_ == 0) {
    if (!painter_.begin(pdf_.get())) {
      return Status::Failed(QStringLiteral("cannot start the PDF drawing"));
    }
  } else if (!pdf_->newPage()) {
    return Status::Failed(QStringLiteral("cannot start a new page"));
  }
  // The page before this one has just been written out.
  if (dated_.Failed()) {
    return Status::Failed(dated_.errorString());
  }
  // As the one-page render: Letter, pen widths in the nominal printer's dots.
  const SheetTarget target = RenderTarget(doc, true, 1);
  PrepareRedraw(doc, view_, target);
  PaintSheetRender(painter_, kPdfDpi, 0, target, doc, view_);
  ++pages_;
  return {};
}

Status PaperBooklet::Finish() {
  if (painter_.isActive() && !painter_.end()) {
    return Status::Failed(QStringLiteral("cannot finish the PDF"));
  }
  if (!dated_.Finish()) {
    return Status::Failed(dated_.errorString());
  }
  return {};
}

}  // namespace vantrel
