#include "qt/VectorOutput.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/model/Branding.h"

namespace vantrel {

void SetUpPdf(QPdfWriter& pdf, const QString& title, const QPageSize& page) {
  pdf.setCreator(QString::fromUtf8(branding::kProgramName));
  pdf.setTitle(title);
  pdf.setResolution(static_cast<int>(kPdfDpi));
  pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

bool WritePdfPage(QIODevice& out, const QString& title, const QPageSize& page,
                  const std::function<void(QPainter&)>& paint, QString& error) {
  QPdfWriter pdf(&out);
  SetUpPdf(pdf, title, page);
  QPainter painter;
  if (!painter.begin(&pdf)) {
    error = QStringLiteral("cannot start the PDF drawing");
    return false;
  }
  paint(painter);
  if (!painter.end()) {
    error = QStringLiteral("cannot finish the PDF");
    return false;
  }
  return true;
}

bool WriteSvg(QIODevice& out, QSize size, int dpi, const QString& title,
              const std::function<void(QPainter&)>& paint, QString& error) {
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(dpi);
  svg.setTitle(title);
  svg.setDescription(QStringLiteral("Drawn by ") + QString::fromUtf8(branding::kProgramName));
  QPainter painter;
  if (!painter.begin(&svg)) {
    error = QStringLiteral("cannot start the SVG drawing");
    return false;
  }
  paint(painter);
  painter.end();
  return true;
}

}  // namespace vantrel
