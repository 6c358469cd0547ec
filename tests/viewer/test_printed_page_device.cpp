// The printed page on a paged device (what the print job hands over): a PDF
// writer with a printer's margins and resolution, drawn as the print job does.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QPdfWriter>

#include "qt/SheetPainter.h"

namespace vantrel {
namespace {

TEST(PrintedPageDevice, DrawsOnePageOnAPdfWriter) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) {
    doc.HorizontalField[static_cast<std::size_t>(a)] = 0.5;
    doc.VerticalField[static_cast<std::size_t>(a)] = 1e-9;
  }
  doc.HeaderFields[field::SketchApplies] = "y";
  ViewState view;  // tables not filled yet: the prepare step fills them
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    // Landscape Letter less a quarter inch all round, at the writer's resolution.
    const PrintedPageInfo printable = PrintableArea(pdf);
    EXPECT_NEAR(printable.printableWidth, 15120, 5);
    EXPECT_NEAR(printable.printableHeight, 11520, 5);
    const SheetTarget target = SheetTarget::Paper(printable, "Comments: ");
    PrepareRedraw(doc, view, target);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&pdf));
    PaintSheet(painter, pdf.logicalDpiX(), pdf.logicalDpiX(), 0, target, doc, view);
    EXPECT_TRUE(painter.end());
  }
  QByteArray bytes = buffer.data();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/Count 1"));
  EXPECT_EQ(doc.HorizontalField[360], 0.5);  // the closing copies of the preparation
}

}  // namespace
}  // namespace vantrel
