/*
 * Writes SVG pictures by drawing on an SvgCanvas, which yields its text only at Finish, and
 * sending the whole in one write. It also holds the rule that blanks control characters.
 */
#include "vector/SvgOutput.h"

#include "core/canvas/FaceMetrics.h"
#include "core/model/Branding.h"

namespace vantrel {

QString PrintableText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // One blank replaces one character, so the length stays: "a\tb" becomes "a b".
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) c = QLatin1Char(' ');
  }
  return out;
}

Status WriteSvg(QIODevice& out, SvgPage page, TextMeasurer& other, const std::function<void(Canvas&)>& draw) {
  page.description = std::string("Drawn by ") + branding::kProgramName;
  // The lambda captures nothing and gets `other` through the context pointer, so `other` must
  // outlive the measurer.
  FaceMetricsMeasurer measurer(
      page.dpi, [](void* context) -> TextMeasurer& { return *static_cast<TextMeasurer*>(context); }, &other);
  SvgCanvas canvas(page, measurer);
  draw(canvas);
  const std::string svg = canvas.Finish();
  if (out.write(svg.data(), static_cast<qint64>(svg.size())) != static_cast<qint64>(svg.size()))
    return Status::Failed(out.errorString());
  return {};
}

}  // namespace vantrel
