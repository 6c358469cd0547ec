// The printed page on a paged device (what the print job hands over): a PDF
// writer with a printer's margins and resolution, drawn as the print job does.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QPdfWriter>
#include <cmath>
#include <numbers>
#include <vector>

#include "qt/QPainterCanvas.h"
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

// The drawing operators of a one-page PDF: its first stream, inflated.
QByteArray PageOperators(const QByteArray& pdf) {
  const qsizetype from = pdf.indexOf("stream\n") + 7;
  const qsizetype to = pdf.indexOf("endstream", from);
  if (from < 7 || to < 0) return {};
  // qUncompress wants a size ahead of the data: a guess it grows from as needed.
  return qUncompress(QByteArray("\x00\x01\x00\x00", 4) + pdf.mid(from, to - from));
}

// A ring of the grid is a known circle: on a PDF page it is drawn as that circle's
// curve, unless its points do not stand for the circle, which keeps the chords.
TEST(PrintedPageDevice, ArcsOfTheirCircleAreCurvesOnAPdfPage) {
  constexpr double kCx = 5000, kCy = 6000, kR = 3000;
  auto ring = [&](int step, double stray) {
    std::vector<TwipsPoint> points;
    for (int a = 0; a <= 360; a += step) {
      const double r = kR + (a == 180 ? stray : 0), t = a * std::numbers::pi / 180;
      points.push_back({kCx + r * std::cos(t), kCy + r * std::sin(t)});
    }
    return points;
  };
  const struct Case {
    const char* what;
    std::vector<TwipsPoint> points;
    TwipsPoint from;  // the current point before the arc
    bool curve;
  } cases[] = {
      {"one-degree chords of the circle", ring(1, 0), {kCx + kR, kCy}, true},
      {"one point 5 twips off the circle", ring(1, 5), {kCx + kR, kCy}, false},
      {"30-degree chords, far inside the circle", ring(30, 0), {kCx + kR, kCy}, false},
      {"a first chord from elsewhere", ring(1, 0), {kCx, kCy}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(1200);
      QPainter painter;
      ASSERT_TRUE(painter.begin(&pdf));
      {
        QPainterCanvas canvas(painter, {1200.0 / 1440, 1.2, 0, true});
        canvas.SetDrawWidth(4);
        canvas.MoveTo(c.from.x, c.from.y);
        canvas.Arc(kCx, kCy, kR, c.points);
      }
      painter.end();
    }
    const QByteArray ops = PageOperators(buffer.data());
    ASSERT_FALSE(ops.isEmpty());
    EXPECT_EQ(ops.contains(" c\n"), c.curve) << ops.left(600).constData();
    EXPECT_EQ(ops.contains(" l\n"), !c.curve) << ops.left(600).constData();
  }
}

}  // namespace
}  // namespace vantrel
