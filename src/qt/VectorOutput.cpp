#include "qt/VectorOutput.h"

#include <QBuffer>
#include <QDateTime>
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

namespace {

Status WritePdfTo(QIODevice& out, const QString& title, const QPageSize& page,
                  const std::function<void(QPainter&)>& paint) {
  QPdfWriter pdf(&out);
  SetUpPdf(pdf, title, page);
  QPainter painter;
  if (!painter.begin(&pdf)) return Status::Failed(QStringLiteral("cannot start the PDF drawing"));
  paint(painter);
  if (!painter.end()) return Status::Failed(QStringLiteral("cannot finish the PDF"));
  return {};
}

}  // namespace

void ApplySourceDate(QByteArray& pdf) {
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
  if (!ok || seconds < 0) return;
  // The date is written as "(D:YYYYMMDDHHmmssZ)"; one of the same length takes its
  // place, so no offset in the file moves.
  static const QByteArray kKey = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(kKey);
  const QByteArray date =
      QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (at < 0 || date.size() != 14 || pdf.size() < at + kKey.size() + 15 || pdf[at + kKey.size() + 14] != 'Z')
    return;
  pdf.replace(at + kKey.size(), 14, date);
}

Status WritePdfPage(QIODevice& out, const QString& title, const QPageSize& page,
                    const std::function<void(QPainter&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (Status done = WritePdfTo(buffer, title, page, paint); !done) return done;
  ApplySourceDate(bytes);
  if (out.write(bytes) != bytes.size()) return Status::Failed(out.errorString());
  return {};
}

Status WriteSvg(QIODevice& out, QSize size, int dpi, const QString& title,
                const std::function<void(QPainter&)>& paint) {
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
    if (!painter.begin(&svg)) return Status::Failed(QStringLiteral("cannot start the SVG drawing"));
    paint(painter);
    painter.end();
  }
  // The generator copies drawn texts as they are; XML allows no C0 control other than
  // tab and line ends. Such bytes never stand for anything else in UTF-8.
  for (char& b : bytes)
    if (static_cast<unsigned char>(b) < 0x20 && b != '\t' && b != '\n' && b != '\r') b = ' ';
  if (out.write(bytes) != bytes.size()) return Status::Failed(out.errorString());
  return {};
}

}  // namespace vantrel
