#pragma once
// The PDF and SVG devices our renders draw onto, set up alike: our name as their
// creator, the picture's title, the page or view of the picture.
#include <QByteArray>
#include <QIODevice>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>

#include "files/Status.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace vantrel {

// PDFs are drawn in fine device units; pen widths keep units of their own (screen
// pixels or printer dots), so this sets no line's width.
inline constexpr double kPdfDpi = 1200;

// `text` with its control characters (C0, DEL and C1) turned into blanks: file names
// and titles bound for SVG, PDF metadata or an HTML page, where such characters make
// the file invalid or show as nothing.
QString PrintableText(const QString& text);

// Creator, `title`, kPdfDpi and pages of `page` without margins.
void SetUpPdf(QPdfWriter& pdf, const QString& title, const QPageSize& page);

// Sets the creation date of a finished PDF to SOURCE_DATE_EPOCH (seconds since
// 1970, UTC) when that is set, so that the same input gives the same bytes.
void ApplySourceDate(QByteArray& pdf);

// Passes a PDF on to `out` as it is written, with its creation date set as
// ApplySourceDate sets it: the start of the file, where the date is, is held back
// until the date has gone by. Finish() passes on whatever is still held. A write
// that `out` refuses fails this one and every later one; errorString() says why.
class SourceDatedPdfOutput : public QIODevice {
 public:
  explicit SourceDatedPdfOutput(QIODevice& out);
  bool Finish();
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool Pass(QByteArrayView bytes);
  bool PassHead();

  QIODevice& out_;
  QByteArray head_;
  bool passed_ = false;
  bool failed_ = false;
};

// One PDF page drawn by `paint` into `out`; fails with the reason when the drawing
// cannot start or the file cannot be finished.
Status WritePdfPage(QIODevice& out, const QString& title, const QPageSize& page,
                    const std::function<void(QPainter&)>& paint);

// An SVG picture of `size` pixels at `dpi` drawn by `paint` into `out`. The generator
// writes `title` into the file as it is given: escape it first. Control characters
// in the drawn texts, which XML cannot hold, are written as blanks.
Status WriteSvg(QIODevice& out, QSize size, int dpi, const QString& title,
                const std::function<void(QPainter&)>& paint);

}  // namespace vantrel
