#include "qt/VectorOutput.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <optional>

#include "core/model/Branding.h"
#include "qt/QPainterCanvas.h"

namespace vantrel {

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

namespace {

// The date is written as "(D:YYYYMMDDHHmmssZ)".
const QByteArray kDateKey = "/CreationDate (D:";
constexpr qsizetype kDateLength = 15;

}  // namespace

void ApplySourceDate(QByteArray& pdf) {
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
  if (!ok || seconds < 0) return;
  // One of the same length takes its place, so no offset in the file moves.
  const qsizetype at = pdf.indexOf(kDateKey);
  const QByteArray date =
      QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (at < 0 || date.size() != kDateLength - 1 || pdf.size() < at + kDateKey.size() + kDateLength ||
      pdf[at + kDateKey.size() + kDateLength - 1] != 'Z')
    return;
  pdf.replace(at + kDateKey.size(), kDateLength - 1, date);
}

SourceDatedPdfOutput::SourceDatedPdfOutput(QIODevice& out) : out_(out) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SourceDatedPdfOutput::readData(char*, qint64) { return -1; }

qint64 SourceDatedPdfOutput::writeData(const char* data, qint64 size) {
  if (passed_) return Pass(QByteArrayView(data, size)) ? size : -1;
  head_.append(data, size);
  // The date is among the first objects; a file without one is held no further
  // than this.
  constexpr qsizetype kLongestHead = 64 * 1024;
  const qsizetype at = head_.indexOf(kDateKey);
  if ((at >= 0 && head_.size() >= at + kDateKey.size() + kDateLength) || head_.size() >= kLongestHead)
    return PassHead() ? size : -1;
  return size;
}

bool SourceDatedPdfOutput::Finish() { return passed_ ? !failed_ : PassHead(); }

bool SourceDatedPdfOutput::PassHead() {
  ApplySourceDate(head_);
  passed_ = true;
  const bool ok = Pass(head_);
  head_ = QByteArray();
  return ok;
}

bool SourceDatedPdfOutput::Pass(QByteArrayView bytes) {
  if (failed_) return false;
  if (out_.write(bytes.data(), bytes.size()) == bytes.size()) return true;
  failed_ = true;
  setErrorString(out_.errorString());
  return false;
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

ImageTextMeasurer::ImageTextMeasurer(double dpi) : image_(1, 1, QImage::Format_RGB32) {
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image_.setDotsPerMeterX(dotsPerMeter);
  image_.setDotsPerMeterY(dotsPerMeter);
  fontPointsPerPoint_ = FontPointsPerPoint(&image_);
}

Twips ImageTextMeasurer::Width(const FontSpec& font, std::string_view utf8) {
  return Metrics(font).horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

Twips ImageTextMeasurer::Height(const FontSpec& font) { return Metrics(font).height(); }

Twips ImageTextMeasurer::Ascent(const FontSpec& font) { return Metrics(font).ascent(); }

const QFontMetricsF& ImageTextMeasurer::Metrics(const FontSpec& font) {
  if (!metrics_ || !(font == spec_)) {
    metrics_.emplace(CanvasFont(font, fontPointsPerPoint_), &image_);
    spec_ = font;
  }
  return *metrics_;
}

Status WriteSvg(QIODevice& out, SvgPage page, const std::function<void(Canvas&)>& draw) {
  QtFontMeasurer fonts(page.dpi);
  return WriteSvg(out, std::move(page), fonts, draw);
}

}  // namespace vantrel
