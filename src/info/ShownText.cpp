/*
 * Checks, repairs, escapes and trims UTF-8 text byte by byte, and reads a number from it.
 * Utf8SequenceLength is the common base: ValidUtf8 and VisibleBytes walk the text by its result,
 * and trimming from the right uses it to find where the last character starts. WholeTextNumber
 * trims first, then checks the form itself before it converts.
 */
#include "info/ShownText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vantrel {

int Utf8SequenceLength(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n == 0) return 0;
  const unsigned char c = s[0];
  if (c < 0x80) return 1;
  // False past the end of the text, so a sequence cut short is refused without reading beyond it.
  // The narrower bounds passed below apply to the second byte only.
  auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i < n && s[i] >= lo && s[i] <= hi;
  };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  // A lower second byte would be an overlong form of a character below U+0800.
  if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  // ED A0 80 would be U+D800, the first surrogate.
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  // F4 90 80 80 would be U+110000, just past the last code point.
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A byte order mark at the start is dropped, as QString::fromUtf8 drops it.
  std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (i < text.size()) {
    const int length = Utf8SequenceLength(text.substr(i));
    if (length > 0) {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
      i += static_cast<std::size_t>(length);
    } else {
      // One mark for each bad byte, not for each broken sequence: a lone E2 82 gives two.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string VisibleBytes(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = Utf8SequenceLength(text.substr(i));
    // C1 controls are U+0080..U+009F, the two bytes C2 80..C2 9F.
    unsigned code = c;
    // After C2 the second byte equals the code point: C2 85 is U+0085 and shows as \x85.
    if (length == 2 && c == 0xC2) code = static_cast<unsigned char>(text[i + 1]);
    // An invalid byte has length 0 and so never counts as a control. Other two-byte leads leave
    // `code` at C3 or above, outside the range.
    const bool control = length == 1 ? c < 0x20 || c == 0x7F : length == 2 && code >= 0x80 && code <= 0x9F;
    if (!control) {
      const std::size_t take = length > 0 ? static_cast<std::size_t>(length) : 1;
      out.append(text.substr(i, take));
      i += take;
      continue;
    }
    switch (code) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\x";
        out += kHex[code >> 4];
        out += kHex[code & 15];
    }
    // Steps over both bytes of a C1 control, so its C2 is not shown as well.
    i += static_cast<std::size_t>(length);
  }
  return out;
}

namespace {

// The length of the white space character at the start of `s`, or 0.
std::size_t SpaceAt(std::string_view s) {
  // Reads 0 past the end, which matches no white space, so a cut sequence is not taken for one.
  const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned c = byte(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;    // U+1680
  if (c == 0xE2 && byte(1) == 0x80 &&
      ((byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF))
    return 3;                                                     // U+2000..200A, U+2028, U+2029, U+202F
  if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // U+3000
  return 0;
}

// The start of the character that ends at `end` (UTF-8, or a single byte).
std::size_t CharacterStart(std::string_view s, std::size_t end) {
  // `end` must be above 0. Goes back over at most three continuation bytes, the most a character
  // has; unless the bytes found form exactly one valid sequence, the last byte stands alone.
  std::size_t start = end - 1;
  for (int back = 1; back < 4 && start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80; ++back)
    --start;
  return Utf8SequenceLength(s.substr(start, end - start)) == static_cast<int>(end - start) ? start : end - 1;
}

}  // namespace

// The result is a view into the caller's bytes, which must outlive it.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = SpaceAt(text);
    if (n == 0) break;
    text.remove_prefix(n);
  }
  while (!text.empty()) {
    const std::size_t start = CharacterStart(text, text.size());
    if (SpaceAt(text.substr(start)) != text.size() - start) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

std::optional<double> WholeTextNumber(std::string_view text) {
  text = TrimSpaces(text);
  // [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits]
  std::size_t i = 0;
  // Moves `i` past a run of digits and returns how many there were.
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t numberStart = i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // "5." and ".5" pass, a lone "." or sign does not. Words such as "inf" and "nan", which
  // std::from_chars would accept, stop here too.
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Without this check "1e" would not be refused here, though it has no exponent.
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // std::from_chars takes no "+" and reads the magnitude; the sign is put back after.
  double value = 0;
  const char* first = text.data() + numberStart;
  const char* last = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(first, last, value);
  // "1e999" has the right form but is out of range, so it gives nothing.
  if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value)) return std::nullopt;
  // For "-1.5e3" the conversion starts at index 1 and reads 1500, and the sign makes it -1500. The
  // first character exists, as at least one digit was found.
  return text[0] == '-' ? -value : value;
}

}  // namespace vantrel
