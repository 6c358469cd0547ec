/*
 * Measures Arial and Liberation Sans text from a built-in table of font units, using integer
 * fixed-point arithmetic. PixelsPerEm decides each call: it turns the point size into whole pixels
 * per em, or gives 0 when the table cannot serve the font, and the call then goes to the measurer
 * behind Other(). Width decodes the UTF-8, finds each code point in the sorted table and sums
 * advances and kerning in 1/64 pixel, while Height and Ascent scale the line metrics by the same
 * factor. One character without an advance sends the whole string to Other(), so a width comes
 * from one source.
 */
#include "core/canvas/FaceMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

using face_metrics::Face;
using face_metrics::Kern;

// FreeType's fixed-point arithmetic, for the positive values met here.
std::int64_t DivFix(std::int64_t a, std::int64_t b) { return ((a << 16) + b / 2) / b; }
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t p = a * b;
  // Halves round away from zero for both signs; a plain (p + c / 2) / c would round negative
  // products differently.
  return p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
}
std::int64_t MulFix(std::int64_t a, std::int64_t b) {
  const std::int64_t p = a * b;
  return p >= 0 ? (p + 0x8000) >> 16 : -((-p + 0x8000) >> 16);
}

// HarfBuzz's scaling of font units to a font scaled to `scale` (26.6).
std::int64_t ShaperScale(std::int64_t units, std::int64_t scale, std::int64_t unitsPerEm) {
  // The factor is cut to 16.16 before the product is rounded, and halves go upward even for
  // negative units, so MulFix is no substitute.
  const std::int64_t mult = (scale << 16) / unitsPerEm;
  return (units * mult + 32768) >> 16;
}

const Face* FaceFor(const FontSpec& font) {
  if (font.face != "Arial" && font.face != "Liberation Sans") return nullptr;
  return face_metrics::kFaces[(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
}

int IndexOf(char32_t c) {
  const char32_t* end = face_metrics::kCodePoints + face_metrics::kCodePointCount;
  // The binary search relies on kCodePoints being in ascending order.
  const char32_t* at = std::lower_bound(face_metrics::kCodePoints, end, c);
  return at != end && *at == c ? static_cast<int>(at - face_metrics::kCodePoints) : -1;
}

// The next code point of well-formed UTF-8, or -1.
long NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return s[i++];
  int extra = 0;
  long c = 0;
  // The smallest value a sequence of this length may carry: C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  long least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  // Failures leave i on the lead byte, so a caller has to stop at -1 instead of looping on.
  if (i + extra >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  i += extra + 1;
  return c;
}

int KernUnits(const Face& face, int first, int second) {
  const Kern* end = face.kerns + face.kernCount;
  const Kern* at =
      std::lower_bound(face.kerns, end, std::pair(first, second), [](const Kern& k, std::pair<int, int> p) {
        return k.first != p.first ? k.first < p.first : k.second < p.second;
      });
  return at != end && at->first == first && at->second == second ? at->units : 0;
}

}  // namespace

FaceMetricsMeasurer::FaceMetricsMeasurer(double dpi, OtherMaker makeOther, void* context)
    : makeOther_(makeOther), context_(context) {
  // An image keeps whole dots per metre and reports whole dots per inch.
  const long dotsPerMeter = std::lround(dpi / 0.0254);
  logicalDpi_ = static_cast<int>(std::lround(static_cast<double>(dotsPerMeter) * 0.0254));
}

int FaceMetricsMeasurer::PixelsPerEm(const FontSpec& font) const {
  if (!FaceFor(font) || logicalDpi_ <= 0 || !std::isfinite(font.sizePt)) return 0;
  // The point size a canvas asks for, the pixel size that is in hundredths of a
  // pixel, the size in 26.6 and the whole pixels per em a face scales to.
  const double points = std::max(font.sizePt, 0.01) * (1440.0 / logicalDpi_);
  // The dpi cancels out, leaving one pixel per twip: 8.25 pt at 96 dpi becomes 123.75 points, then
  // 165 pixels. That is why pixel sums are returned as twips.
  const double pixels = std::floor(((points * logicalDpi_) / 72) * 100 + 0.5) / 100;
  if (!(pixels >= 2 && pixels <= 8000)) return 0;
  const long size26 = std::lround(pixels * 64);
  return static_cast<int>((size26 + 32) >> 6);
}

Twips FaceMetricsMeasurer::Width(const FontSpec& font, std::string_view utf8) {
  const int ppem = PixelsPerEm(font);
  if (ppem == 0) return Other().Width(font, utf8);
  // A nonzero ppem implies that FaceFor found a face.
  const Face& face = *FaceFor(font);
  const std::int64_t scale = DivFix(std::int64_t{ppem} << 6, face.unitsPerEm);
  std::int64_t width = 0;
  int previous = -1;
  for (std::size_t i = 0; i < utf8.size();) {
    const long c = NextCodePoint(utf8, i);
    const int index = c < 0 ? -1 : IndexOf(static_cast<char32_t>(c));
    if (index < 0 || face.advances[index] < 0) return Other().Width(font, utf8);
    // Each advance is cut to 1/64 pixel before it is added, so scaling the total instead would
    // give another width. At 165 pixels and 2048 units per em, 1139 units make 6013920 in 16.16
    // and then 5872.
    width += MulDiv(face.advances[index], scale, 64) >> 10;
    if (previous >= 0)
      if (const int kern = KernUnits(face, previous, index))
        width += ShaperScale(kern, std::int64_t{ppem} << 6, face.unitsPerEm);
    previous = index;
  }
  return static_cast<double>(width) / 64;
}

Twips FaceMetricsMeasurer::Height(const FontSpec& font) {
  const int ppem = PixelsPerEm(font);
  if (ppem == 0) return Other().Height(font);
  const Face& face = *FaceFor(font);
  const std::int64_t scale = DivFix(std::int64_t{ppem} << 6, face.unitsPerEm);
  return static_cast<double>(MulFix(face.ascent, scale) + MulFix(face.descent, scale)) / 64;
}

Twips FaceMetricsMeasurer::Ascent(const FontSpec& font) {
  const int ppem = PixelsPerEm(font);
  if (ppem == 0) return Other().Ascent(font);
  const Face& face = *FaceFor(font);
  const std::int64_t scale = DivFix(std::int64_t{ppem} << 6, face.unitsPerEm);
  return static_cast<double>(MulFix(face.ascent, scale)) / 64;
}

}  // namespace vantrel
