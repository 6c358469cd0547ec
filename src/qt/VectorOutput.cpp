#include "qt/VectorOutput.h"

#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/model/Branding.h"

namespace vantrel {

QString PrintableText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) c = QLatin1Char(' ');
  }
  return out;
}

void SetUpPdf(QPdfWriter& pdf, const QString& title, const QPageSize& page) {
  pdf.setCreator(QString::fromUtf8(branding::kProgramName));
  pdf.setTitle(PrintableText(title));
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
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(dpi);
    svg.setTitle(PrintableText(title));
    svg.setDescription(QStringLiteral("Drawn by ") + QString::fromUtf8(branding::kProgramName));
    QPainter painter;
    if (!painter.begin(&svg)) {
      error = QStringLiteral("cannot start the SVG drawing");
      return false;
    }
    paint(painter);
    painter.end();
  }
  // The generator copies drawn texts as they are; XML allows no C0 control other than
  // tab and line ends. Such bytes never stand for anything else in UTF-8.
  for (char& b : bytes)
    if (static_cast<unsigned char>(b) < 0x20 && b != '\t' && b != '\n' && b != '\r') b = ' ';
  if (out.write(bytes) != bytes.size()) {
    error = out.errorString();
    return false;
  }
  return true;
}

}  // namespace vantrel
