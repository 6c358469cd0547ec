#include "qt/ReportRender.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"
#include "vector/PlotPage.h"

namespace vantrel {
namespace {

constexpr double kScreenDpi = 96;
constexpr int kHtmlWidthPx = 900;

void Paint(QPainter& painter, double deviceUnitsPerTwip, double twipsPerPenUnit, const ReportContent& content,
           const ReportPaper& paper) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceUnitsPerTwip;
  units.twipsPerPenUnit = twipsPerPenUnit;
  units.antialias = true;
  {
    QPainterCanvas canvas(painter, units);
    DrawReportPage(canvas, content, paper);
  }
  painter.restore();
}

QPageSize PageSizeOf(const ReportPaper& paper) {
  return paper.name == "A4" ? QPageSize(QPageSize::A4) : QPageSize(QPageSize::Letter);
}

}  // namespace

Status RenderReportPdf(const ReportContent& content, const ReportPaper& paper, QByteArray& out) {
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // Pen widths in points' worth of twips: a line of width 1 is a fine hairline on paper.
  return WritePdfPage(buffer, QString::fromStdString(content.title), PageSizeOf(paper),
                      [&](QPainter& painter) { Paint(painter, kPdfDpi / 1440.0, 10, content, paper); });
}

Status RenderReportHtml(const ReportContent& content, const ReportPaper& paper, QByteArray& out) {
  const double px = kHtmlWidthPx / paper.width;
  const QSize size(kHtmlWidthPx, static_cast<int>(std::ceil(paper.height * px)));
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  SvgPage page;
  page.widthPx = size.width();
  page.heightPx = size.height();
  page.dpi = kScreenDpi;
  page.pixelsPerTwip = px;
  page.title = content.title;
  page.twipsPerPenUnit = paper.width / 1100.0;
  Status drawn = WriteSvg(buffer, page, [&](Canvas& canvas) { DrawReportPage(canvas, content, paper); });
  if (!drawn) return drawn;
  PlotOptions options;
  options.title = content.title;
  out = PlotPageHtml(content.traces, options, ReportPlotLayout(content, paper), kHtmlWidthPx, svg,
                     HtmlPageKind::Page);
  return {};
}

}  // namespace vantrel
