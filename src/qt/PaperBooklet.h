#pragma once
// Many printed pages in one PDF: the page of `render --paper`, once per pattern,
// each written out as soon as it is drawn, so that memory stays the same however
// many pages there are.
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

#include "core/model/PatternDocument.h"
#include "files/Status.h"
#include "qt/VectorOutput.h"

namespace vantrel {

class PaperBooklet {
 public:
  // The PDF goes to `out`, which must be open for writing and outlive the booklet.
  explicit PaperBooklet(QIODevice& out);
  ~PaperBooklet();
  PaperBooklet(const PaperBooklet&) = delete;
  PaperBooklet& operator=(const PaperBooklet&) = delete;

  // Draws the pattern's printed page as the next page. Fails with the reason when
  // the PDF cannot take it or the output refused what was written (OutputFailed()).
  Status AddPage(PatternDocument& doc);
  // Ends the PDF. Fails with the reason when it cannot be finished or the output
  // refused what was written.
  Status Finish();
  int Pages() const { return pages_; }
  // The output refused a write: the PDF in it is incomplete.
  bool OutputFailed() const { return dated_.Failed(); }

 private:
  SourceDatedPdfOutput dated_;
  std::unique_ptr<QPdfWriter> pdf_;
  QPainter painter_;
  ViewState view_;
  int pages_ = 0;
};

}  // namespace vantrel
