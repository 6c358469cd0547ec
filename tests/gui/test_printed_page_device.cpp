// The printed page on a paged device (what the print job hands over): a PDF
// writer with a printer's margins and resolution.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QPdfWriter>

#include "core/model/PatternDocument.h"
#include "qt/PrintedPagePainter.h"

namespace vantrel {
namespace {

TEST(PrintedPageDevice, DrawsOnePageOnAPdfWriter) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) {
    doc.HorizontalField[static_cast<std::size_t>(a)] = 0.5;
    doc.VerticalField[static_cast<std::size_t>(a)] = 1e-9;
  }
  doc.HeaderFields[field::SketchApplies] = "y";
  ViewState view;  // tables not filled yet: the page fills its own
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    QString error;
    EXPECT_TRUE(PaintPrintedPage(pdf, doc, view, QStringLiteral("Comments: "), &error))
        << error.toStdString();
  }
  QByteArray bytes = buffer.data();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/Count 1"));
  EXPECT_EQ(doc.HorizontalField[360], 0.5);  // the closing copies of the preparation
}

}  // namespace
}  // namespace vantrel
