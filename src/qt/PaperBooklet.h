#pragma once
// Many printed pages in one PDF: the page of `render --paper`, once per pattern.
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

#include "core/model/PatternDocument.h"
#include "files/Status.h"

namespace vantrel {

class PaperBooklet {
 public:
  PaperBooklet();
  ~PaperBooklet();
  PaperBooklet(const PaperBooklet&) = delete;
  PaperBooklet& operator=(const PaperBooklet&) = delete;

  // Draws the pattern's printed page as the next page. Fails with the reason when
  // the PDF cannot take it.
  Status AddPage(PatternDocument& doc);
  // Ends the PDF; its bytes are then in Bytes(). Fails with the reason.
  Status Finish();
  int Pages() const { return pages_; }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> pdf_;
  QPainter painter_;
  ViewState view_;
  int pages_ = 0;
};

}  // namespace vantrel
