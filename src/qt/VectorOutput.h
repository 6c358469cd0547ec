#pragma once
// The PDF and SVG files our renders write, set up alike: our name as their
// creator, the picture's title, the page or view of the picture.
#include <QByteArray>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "core/canvas/SvgCanvas.h"
#include "files/Status.h"
#include "vector/SvgOutput.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace vantrel {

// PDFs are drawn in fine device units; pen widths keep units of their own (screen
// pixels or printer dots), so this sets no line's width.
inline constexpr double kPdfDpi = 1200;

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

// Measures texts as a QPainterCanvas on an image of `dpi` pixels per inch does
// (the PNG renders' canvas), by the same font rules.
class ImageTextMeasurer : public TextMeasurer {
 public:
  explicit ImageTextMeasurer(double dpi);
  Twips Width(const FontSpec& font, std::string_view utf8) override;
  Twips Height(const FontSpec& font) override;
  Twips Ascent(const FontSpec& font) override;

 private:
  const QFontMetricsF& Metrics(const FontSpec& font);

  QImage image_;
  double fontPointsPerPoint_ = 1;
  FontSpec spec_;
  std::optional<QFontMetricsF> metrics_;
};

// An ImageTextMeasurer made when first asked: Qt's fonts start only for a text that
// needs them.
class QtFontMeasurer : public TextMeasurer {
 public:
  explicit QtFontMeasurer(double dpi) : dpi_(dpi) {}
  Twips Width(const FontSpec& font, std::string_view utf8) override { return Made().Width(font, utf8); }
  Twips Height(const FontSpec& font) override { return Made().Height(font); }
  Twips Ascent(const FontSpec& font) override { return Made().Ascent(font); }

 private:
  ImageTextMeasurer& Made() {
    if (!measurer_) measurer_.emplace(dpi_);
    return *measurer_;
  }

  double dpi_;
  std::optional<ImageTextMeasurer> measurer_;
};

// The SVG picture of `page` that `draw` draws on an SVG canvas, into `out`. Texts
// are measured as a canvas on an image of the page's dpi measures them, so the
// picture's texts take the places they take in the PNG. Our name is its description.
Status WriteSvg(QIODevice& out, SvgPage page, const std::function<void(Canvas&)>& draw);

}  // namespace vantrel
