#include "qt/PaperBooklet.h"

#include <QPageLayout>

#include "core/model/Branding.h"
#include "core/ops/DocumentOps.h"
#include "qt/PrintedPagePainter.h"
#include "qt/SheetRender.h"

namespace vantrel {
namespace {

// As the one-page render: fine device units, pen widths in the nominal printer's dots.
constexpr double kPdfDpi = 1200;

}  // namespace

PaperBooklet::PaperBooklet() : buffer_(&bytes_) {
  buffer_.open(QIODevice::WriteOnly);
  pdf_ = std::make_unique<QPdfWriter>(&buffer_);
  pdf_->setCreator(QString::fromUtf8(branding::kProgramName));
  pdf_->setTitle(QStringLiteral("Pattern sheets"));
  pdf_->setResolution(static_cast<int>(kPdfDpi));
  pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Point));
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
  return true;
}

}  // namespace vantrel
