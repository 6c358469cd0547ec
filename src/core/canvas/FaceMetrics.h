#pragma once
// Text sizes in the face our drawings use (Arial, drawn as Liberation Sans wherever
// fonts are found through fontconfig or substituted), from a table of the face's own
// metrics, so that the SVG and HTML outputs measure their texts without starting a
// font database.
#include <string_view>

#include "core/canvas/SvgCanvas.h"

namespace vantrel {

namespace face_metrics {

// A kerning pair: indices into kCodePoints and the adjustment in font units.
struct Kern {
  unsigned short first, second;
  short units;
};

struct Face {
  int unitsPerEm;
  int ascent, descent;  // font units
  const int* advances;  // by index into kCodePoints; -1 where the face has no glyph
  const Kern* kerns;    // ordered by (first, second)
  int kernCount;
};

extern const char32_t kCodePoints[];  // ascending
extern const int kCodePointCount;
// Regular, bold, italic, bold italic.
extern const Face* const kFaces[4];

}  // namespace face_metrics

// Measures texts as a canvas on an image of `dpi` pixels per inch measures them in
// unhinted Liberation Sans: a FreeType face scaled to whole pixels per em, advances,
// kerning and line metrics rounded to 1/64 pixel as it rounds them. Fonts of another
// face, sizes out of range and characters the table lacks go to `other`, which is
// made only when first needed.
class FaceMetricsMeasurer : public TextMeasurer {
 public:
  using OtherMaker = TextMeasurer& (*)(void* context);
  FaceMetricsMeasurer(double dpi, OtherMaker makeOther, void* context);

  Twips Width(const FontSpec& font, std::string_view utf8) override;
  Twips Height(const FontSpec& font) override;
  Twips Ascent(const FontSpec& font) override;

  // The whole pixels per em a font is drawn at, 0 when the table does not serve it.
  int PixelsPerEm(const FontSpec& font) const;

 private:
  TextMeasurer& Other() { return makeOther_(context_); }

  int logicalDpi_;
  OtherMaker makeOther_;
  void* context_;
};

}  // namespace vantrel
