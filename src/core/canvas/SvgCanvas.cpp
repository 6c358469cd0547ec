/*
 * Writes drawing calls as the text of one SVG document. The constructor puts down the head, an
 * optional background and an open group that scales twips to pixels; later calls append elements
 * inside it, and Finish closes what is open and moves the text out, so it must come last and only
 * once. Lines wait in lines_ and share one path while colour and pen width stay the same, and the
 * other drawing calls flush them first to keep the painting order. Text sizes come from the
 * measurer given at construction, which is held by the canvas's caller.
 */
#include "core/canvas/SvgCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/canvas/BrandPictures.h"

namespace vantrel {
namespace {

// Twips beyond the page's edges where lines are cut: coordinates of a damaged file
// can run far outside it.
constexpr double kDrawableMargin = 2000;

// Hundredths, when v * 100 is surely on the same side of every half as v is: the
// product's rounding error (under 2^-12 below 2^40) is then far from a tie.
std::optional<long long> WholeHundredths(double v) {
  const double p = v * 100;
  // The negated comparison also turns away NaN and infinities.
  if (!(std::fabs(p) < 0x1p40)) return std::nullopt;
  const double whole = std::nearbyint(p);
  // Close to a tie the product cannot be relied on: 1.005 * 100 lands beside 100.5, so the exact
  // conversion decides instead.
  if (std::fabs(std::fabs(p - whole) - 0.5) < 1e-3) return std::nullopt;
  return std::llround(p);
}

// Two decimals (or `decimals`), no trailing zeros, no exponent, the same in every locale.
std::string Num(double v, int decimals = 2) {
  // SVG has no notation for NaN or infinity.
  if (!std::isfinite(v)) return "0";
  // The plain case without the exact conversion, which takes most of an SVG's time.
  if (decimals == 2)
    if (std::optional<long long> n = WholeHundredths(v)) {
      // Small negatives such as -0.001 end here as well, so no "-0" is written.
      if (*n == 0) return "0";
      const unsigned long long u =
          *n < 0 ? 0ULL - static_cast<unsigned long long>(*n) : static_cast<unsigned long long>(*n);
      std::string s = *n < 0 ? "-" : "";
      s += std::to_string(u / 100);
      const unsigned hundredths = static_cast<unsigned>(u % 100);
      // The tens digit is written even when it is zero: 1205 gives "12.05", 1250 gives "12.5" and
      // 1200 just "12".
      if (hundredths != 0) {
        s += '.';
        s += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) s += static_cast<char>('0' + hundredths % 10);
      }
      return s;
    }
  // The largest double has 309 digits before the point, so there is room for it with its sign and
  // the few decimals used here.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string s(buffer, end);
  // Zeros are stripped only behind a decimal point; otherwise 100 with no decimals would shrink to
  // 1.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(Color c) {
  static const char digits[] = "0123456789abcdef";
  std::string s = "#";
  // Two lower-case digits per channel, high half first: (0, 0, 128) becomes #000080.
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}

// A scale factor, with the digits a page of twips needs.
std::string Factor(double v) {
  char buffer[64];
  // Num's two decimals are too coarse for a factor: 96/1440 would be written 0.07 and stretch the
  // page by 5 percent, where ten significant digits give 0.06666666667.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
  return ec == std::errc() ? std::string(buffer, end) : "1";
}

// A length in millimetres, cut (not rounded) to three decimals: a reader that
// rounds the pixels it makes of it upwards still makes the view box's.
std::string Millimetres(double pixels, double dpi) {
  // 100 pixels at 96 dpi are 26.4583 mm and are written as 26.458mm.
  return Num(std::floor(pixels * 25.4 / dpi * 1000) / 1000, 3) + "mm";
}

bool Finite(double a, double b, double c = 0, double d = 0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Encodes without checking the value, so the caller must pass a valid code point, as NextCodePoint
// returns.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of `s` from `at`, which moves past it; U+FFFD for a
// malformed sequence (one byte of it consumed).
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
  // The lead byte is consumed before any test, so a loop over damaged text still advances.
  const auto b = static_cast<unsigned char>(s[at++]);
  if (b < 0x80) return b;
  int more = 0;
  char32_t c = 0, least = 0;
  if ((b & 0xE0) == 0xC0) {
    more = 1, c = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    more = 2, c = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    more = 3, c = b & 0x07, least = 0x10000;
  } else {
    return 0xFFFD;
  }
  // p looks ahead while `at` stays just behind the lead byte. In C3 41 the first byte gives U+FFFD
  // and the 41 is then read afresh as "A".
  std::size_t p = at;
  for (int i = 0; i < more; ++i, ++p) {
    if (p >= s.size() || (static_cast<unsigned char>(s[p]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[p]) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are refused even when their
  // bytes are well formed.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  at = p;
  return c;
}

std::string Cap(LineCap cap) {
  switch (cap) {
    case LineCap::Round: return "round";
    case LineCap::Square: return "square";
    case LineCap::Butt: break;
  }
  return "butt";
}

std::string Join(LineJoin join) {
  switch (join) {
    case LineJoin::Round: return "round";
    case LineJoin::Bevel: return "bevel";
    case LineJoin::Miter: break;
  }
  return "miter";
}

// Segments hold absolute points, hence the capital letters; the spaces between commands are
// optional in SVG.
std::string PathData(const std::vector<PathSegment>& path) {
  std::string d;
  for (const PathSegment& s : path) {
    if (!d.empty()) d += ' ';
    switch (s.kind) {
      case PathSegment::Kind::Move: d += "M" + Num(s.x) + " " + Num(s.y); break;
      case PathSegment::Kind::Line: d += "L" + Num(s.x) + " " + Num(s.y); break;
      case PathSegment::Kind::Cubic:
        d += "C" + Num(s.x1) + " " + Num(s.y1) + " " + Num(s.x2) + " " + Num(s.y2) + " " + Num(s.x) + " " +
             Num(s.y);
        break;
      case PathSegment::Kind::Close: d += "Z"; break;
    }
  }
  return d;
}

std::string FontAttributes(std::string_view face, double size, bool bold, bool italic, bool underline) {
  // Starts with a space so that it can follow another attribute directly. The face name stands
  // inside quotes and is escaped for that.
  std::string a = " font-family=\"" + XmlEscaped(face) + "\" font-size=\"" + Num(size) + "\" font-weight=\"" +
                  (bold ? "700" : "400") + "\" font-style=\"" + (italic ? "italic" : "normal") + "\"";
  if (underline) a += " text-decoration=\"underline\"";
  return a;
}

}  // namespace

// Serves both element content and quoted attributes, which is why quotes are escaped too. Decoding
// and encoding again makes the output valid UTF-8 whatever the input was.
std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, at);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // XML 1.0 forbids these characters even as numeric references, so they are dropped.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) break;
        AppendCodePoint(out, c);
    }
  }
  return out;
}

// Narrows the part t0..t1 of the segment against each edge in turn (the Liang-Barsky method).
// Between left 0 and right 10, a line from x = -5 to 15 keeps 0.25 to 0.75 and so runs from 0 to
// 10. On false the ends are left as they came.
bool ClipSegment(double left, double top, double right, double bottom, double& x1, double& y1, double& x2,
                 double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge, so it is either wholly outside it or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    // A negative p means that the line enters across this edge, which raises the start; a positive
    // one means that it leaves, which lowers the end.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  double ox = x1, oy = y1;
  // An end that was not cut keeps its exact value instead of a recomputed one.
  if (t1 < 1) {
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
  }
  if (t0 > 0) {
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
  }
  return true;
}

SvgCanvas::SvgCanvas(const SvgPage& page, TextMeasurer& measurer) : page_(page), measurer_(measurer) {
  const double twipsPerPixel = 1 / page_.pixelsPerTwip;
  // The origin lies originX twips in from the page's left edge, so that edge is at -originX in
  // drawing coordinates. At 1/15 pixel per twip, a page 816 pixels wide spans 12240 twips from
  // there.
  left_ = -page_.originX - kDrawableMargin;
  top_ = -page_.originY - kDrawableMargin;
  right_ = page_.widthPx * twipsPerPixel - page_.originX + kDrawableMargin;
  bottom_ = page_.heightPx * twipsPerPixel - page_.originY + kDrawableMargin;
  const std::string w = std::to_string(page_.widthPx), h = std::to_string(page_.heightPx);
  out_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
      "width=\"" +
      Millimetres(page_.widthPx, page_.dpi) + "\" height=\"" + Millimetres(page_.heightPx, page_.dpi) +
      "\" viewBox=\"0 0 " + w + " " + h + "\">\n<title>" + XmlEscaped(page_.title) + "</title>\n<desc>" +
      XmlEscaped(page_.description) + "</desc>\n";
  if (page_.background)
    out_ += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
            Hex(*page_.background) + "\"/>\n";
  // Everything below is in twips.
  const double scale = page_.pixelsPerTwip;
  // The offsets are in pixels because the matrix moves after scaling. The group's attributes are
  // inherited: shapes stay unfilled and strokes round unless an element says otherwise.
  out_ += "<g transform=\"matrix(" + Factor(scale) + " 0 0 " + Factor(scale) + " " +
          Num(page_.originX * scale) + " " + Num(page_.originY * scale) +
          ")\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

// Pen units become twips here, since stroke widths are scaled by the page's group like everything
// else.
double SvgCanvas::PenWidth() const { return state_.drawWidth * page_.twipsPerPenUnit; }

bool SvgCanvas::Drawable(Twips x, Twips y) const {
  return x >= left_ && x <= right_ && y >= top_ && y <= bottom_;
}

void SvgCanvas::FlushLines() {
  // lastX_ and lastY_ keep their values after a flush, so DrawLine has to look at lines_ itself to
  // know whether a run is open.
  if (lines_.empty()) return;
  out_ += "<path d=\"" + lines_ + "\" stroke=\"" + Hex(linesColor_) + "\" stroke-width=\"" +
          Num(linesWidth_) + "\"/>\n";
  lines_.clear();
}

void SvgCanvas::DrawPoint(Twips x, Twips y, Color c) {
  FlushLines();
  if (!Finite(x, y) || !Drawable(x, y)) return;
  // A dot is a filled circle as wide as the pen.
  out_ += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(PenWidth() / 2) + "\" fill=\"" +
          Hex(c) + "\"/>\n";
}

void SvgCanvas::DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  if (!Finite(x1, y1, x2, y2)) {
    FlushLines();
    return;
  }
  const bool whole = Drawable(x1, y1) && Drawable(x2, y2);
  // A line wholly outside leaves the open run as it is; one that starts elsewhere later gets its
  // own M.
  if (!whole && !ClipSegment(left_, top_, right_, bottom_, x1, y1, x2, y2)) return;
  const double width = PenWidth();
  // A path element has one stroke, so another colour or width has to start a new one.
  if (!lines_.empty() && !(c == linesColor_ && width == linesWidth_)) FlushLines();
  linesColor_ = c;
  linesWidth_ = width;
  // A line that goes on from the last one's end continues its run.
  if (lines_.empty() || !whole || x1 != lastX_ || y1 != lastY_) {
    if (!lines_.empty()) lines_ += ' ';
    lines_ += "M" + Num(x1) + " " + Num(y1);
  }
  // Lines (0,0)-(10,0) and (10,0)-(10,5) become "M0 0 L10 0 L10 5", one run whose corner is drawn
  // as a join.
  lines_ += " L" + Num(x2) + " " + Num(y2);
  // A cut line ends its run: the next one starts afresh.
  lastX_ = whole ? x2 : std::nan("");
  // NaN compares unequal to every number, so the next line fails the comparison with the last end
  // and writes an M.
  lastY_ = whole ? y2 : std::nan("");
}

void SvgCanvas::DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  FlushLines();
  if (!Finite(x1, y1, x2, y2)) return;
  // The corners may come in any order, while SVG wants the top-left one and sizes that are not
  // negative.
  out_ += "<rect x=\"" + Num(std::min(x1, x2)) + "\" y=\"" + Num(std::min(y1, y2)) + "\" width=\"" +
          Num(std::abs(x2 - x1)) + "\" height=\"" + Num(std::abs(y2 - y1)) + "\" stroke=\"" + Hex(c) +
          "\" stroke-width=\"" + Num(PenWidth()) + "\"/>\n";
}

void SvgCanvas::DrawText(Twips x, Twips y, std::string_view utf8) {
  FlushLines();
  if (!Finite(x, y)) return;
  // The canvas places text by its top edge and SVG by its baseline, so the ascent is added to y
  // below. An 8.25 pt font gets size 165, and xml:space keeps runs of blanks.
  const FontSpec& f = state_.font;
  // A p point font is p x 20 twips high.
  out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y + measurer_.Ascent(f)) + "\"" +
          FontAttributes(f.face, std::max(f.sizePt, 0.01) * 20, f.bold, f.italic, f.underline) + " fill=\"" +
          Hex(state_.foreColor) + "\" xml:space=\"preserve\">" + XmlEscaped(utf8) + "</text>\n";
}

Twips SvgCanvas::TextWidth(std::string_view utf8) { return measurer_.Width(state_.font, utf8); }

// One line's height in the current font, the same for an empty text.
Twips SvgCanvas::TextHeight(std::string_view) { return measurer_.Height(state_.font); }

void SvgCanvas::FillRectangle(const TwipsRect& r, Color c) {
  FlushLines();
  if (!Finite(r.x, r.y, r.w, r.h)) return;
  // A negative width or height is drawn as zero; unlike DrawRectangle, the corner is not swapped.
  out_ += "<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(std::max(r.w, 0.0)) +
          "\" height=\"" + Num(std::max(r.h, 0.0)) + "\" fill=\"" + Hex(c) + "\"/>\n";
}

void SvgCanvas::SetClip(std::optional<TwipsRect> r) {
  // Waiting lines belong to the old clip and must be written before its group closes.
  FlushLines();
  // The old group is closed before a new one opens; nested groups would cut to the overlap of both
  // rectangles instead of replacing the clip.
  if (clipped_) out_ += "</g>\n";
  clipped_ = false;
  if (!r || !Finite(r->x, r->y, r->w, r->h)) return;
  // The counter is shared with the gradients and only goes up, so an id is not used twice in the
  // document.
  const std::string id = "clip" + std::to_string(nextId_++);
  out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(r->x) + "\" y=\"" + Num(r->y) + "\" width=\"" +
          Num(std::max(r->w, 0.0)) + "\" height=\"" + Num(std::max(r->h, 0.0)) +
          "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
  clipped_ = true;
}

void SvgCanvas::Image(const TwipsRect& r, std::string_view imageName) {
  FlushLines();
  const Picture* picture = NamedPicture(imageName);
  // An unknown name draws nothing, though waiting lines have been flushed by then.
  if (!picture || !Finite(r.x, r.y, r.w, r.h)) return;
  WritePicture(*picture, r);
}

// Expects waiting lines to be flushed already, and a picture whose width and height are not zero.
// The two axes scale separately: 200 units across a box of 3000 twips give a factor of 15,
// whatever the height does.
void SvgCanvas::WritePicture(const Picture& picture, const TwipsRect& r) {
  out_ += "<g transform=\"matrix(" + Factor(r.w / picture.width) + " 0 0 " + Factor(r.h / picture.height) +
          " " + Num(r.x) + " " + Num(r.y) + ")\">\n";
  for (const PictureItem& item : picture.items) {
    const std::string fill = item.fill ? Hex(*item.fill) : "none";
    if (item.IsText()) {
      out_ += "<text x=\"" + Num(item.x) + "\" y=\"" + Num(item.y) + "\"" +
              FontAttributes(item.fontFace, item.fontSize, item.bold, item.italic, false) + " fill=\"" +
              fill + "\">" + XmlEscaped(item.text) + "</text>\n";
      continue;
    }
    std::string paint = " fill=\"" + fill + "\"";
    // The gradient runs from 0 to 1 in the shape's own box, SVG's default, so it needs no
    // coordinates from the path. Its definition goes out before the path that refers to it.
    if (item.fill && item.fillBottom) {
      const std::string id = "fill" + std::to_string(nextId_++);
      out_ += "<linearGradient id=\"" + id +
              "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + Hex(*item.fill) +
              "\"/><stop offset=\"1\" stop-color=\"" + Hex(*item.fillBottom) + "\"/></linearGradient>\n";
      paint = " fill=\"url(#" + id + ")\"";
    }
    if (item.stroke) {
      // Cap and join are written even for the default butt and miter, because the page's group
      // would otherwise pass on its round ones.
      paint += " stroke=\"" + Hex(*item.stroke) + "\" stroke-width=\"" + Num(item.strokeWidth) +
               "\" stroke-linecap=\"" + Cap(item.cap) + "\" stroke-linejoin=\"" + Join(item.join) + "\"";
      if (!item.dashes.empty()) {
        std::string dashes;
        // The lengths are in picture units and scale with the picture.
        for (double d : item.dashes) dashes += (dashes.empty() ? "" : " ") + Num(d);
        paint += " stroke-dasharray=\"" + dashes + "\"";
      }
    }
    out_ += "<path d=\"" + PathData(item.path) + "\"" + paint + "/>\n";
  }
  out_ += "</g>\n";
}

std::string SvgCanvas::Finish() {
  FlushLines();
  // A clip still set leaves its group open inside the page's, so it is closed first.
  if (clipped_) out_ += "</g>\n";
  clipped_ = false;
  out_ += "</g>\n</svg>\n";
  return std::move(out_);
}

}  // namespace vantrel
