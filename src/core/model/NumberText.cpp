#include "core/model/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrel {
namespace {

std::string UpperNonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// The shortest decimal form of |value| as digits and a power of ten:
// |value| = 0.d1 d2 d3 ... * 10^pointPos. Digits carry no leading zeros.
struct Decimal {
  std::string digits;  // empty for zero
  int pointPos = 0;    // position of the decimal point within digits
};

Decimal ShortestDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  std::array<char, 64> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
  std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  auto e = s.find('e');
  std::string_view mant = s.substr(0, e);
  int exp10 = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  for (char c : mant)
    if (c != '.') d.digits.push_back(c);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.pointPos = exp10 + 1;
  return d;
}

// Rounds |value| half away from zero to `decimals` places on its shortest decimal
// form; returns the integer part digits (no leading zeros, may be empty) and
// exactly `decimals` fraction digits.
void RoundDecimal(double magnitude, int decimals, std::string& intPart, std::string& frac) {
  Decimal d = ShortestDecimal(magnitude);
  // Lay the digits out on a fixed grid: intPart digits, then `decimals` digits.
  std::string all;  // integer digits followed by the kept fraction digits
  int intDigits = std::max(d.pointPos, 0);
  all.reserve(static_cast<std::size_t>(intDigits + decimals) + 1);
  auto digitAt = [&](int idx) -> char {  // idx relative to the point: 0 = first integer digit
    int i = idx;                         // position within d.digits
    if (i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(i)];
  };
  // digit k (0-based from the most significant integer position) maps to d.digits[k - (intDigits - pointPos)]
  int offset = intDigits - d.pointPos;  // > 0 when the value is below 1
  int total = intDigits + decimals;
  for (int k = 0; k < total; ++k) all.push_back(digitAt(k - offset));
  bool roundUp = digitAt(total - offset) >= '5';
  if (roundUp) {
    int i = total - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
      all[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++all[static_cast<std::size_t>(i)];
    } else {
      all.insert(all.begin(), '1');
      ++intDigits;
    }
  }
  intPart = all.substr(0, static_cast<std::size_t>(intDigits));
  frac = all.substr(static_cast<std::size_t>(intDigits));
  auto nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Writes the decimal digits of m at the end of buf and returns where they start.
char* DigitsBackward(std::uint64_t m, char* end) {
  do {
    *--end = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  return end;
}

// `m` with `decimals` digits after the point ("0." padding as needed), after a "-"
// when negative, written to `out` (room for 48); returns the end.
char* WithPointChars(bool negative, std::uint64_t m, int decimals, bool keepPoint, char* out) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = DigitsBackward(m, end);
  auto kk = static_cast<std::ptrdiff_t>(decimals);
  char* o = out;
  if (negative) *o++ = '-';
  std::ptrdiff_t n = end - p;
  if (kk == 0) {
    o = std::copy(p, end, o);
    if (keepPoint) *o++ = '.';
  } else if (n <= kk) {
    *o++ = '0';
    *o++ = '.';
    o = std::fill_n(o, kk - n, '0');
    o = std::copy(p, end, o);
  } else {
    o = std::copy(p, end - kk, o);
    *o++ = '.';
    o = std::copy(end - kk, end, o);
  }
  return o;
}

std::string WithPoint(bool negative, std::uint64_t m, int decimals, bool keepPoint) {
  char out[48];
  return std::string(out, WithPointChars(negative, m, decimals, keepPoint, out));
}

// m / 10^k is correctly rounded when m < 2^53 and k <= 22 (both exact doubles), so
// it is exactly what parsing the decimal text would give.
std::optional<std::string> FastNumberText(double value) {
  double a = std::fabs(value);
  if (!(a >= 1e-4 && a < 1e15)) return std::nullopt;
  for (int k = 0; k <= 19; ++k) {
    double m = std::nearbyint(a * kExactPow10[k]);
    if (m >= 1e15) return std::nullopt;
    if (m / kExactPow10[k] != a) continue;
    return WithPoint(value < 0, static_cast<std::uint64_t>(m), k, false);
  }
  return std::nullopt;
}

bool AllZeros(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Fixed-point text by binary arithmetic. Rounding the binary value and rounding its
// shortest decimal form agree unless the scaled value sits within rounding error of
// a half, so only those rare cases (and large magnitudes) take the exact path.
// Writes the text to `out` (room for 48) and returns its end, or nullptr when
// only the exact path can tell.
char* FastFixed(double value, int decimals, char* out) {
  if (decimals < 0 || decimals > 6) return nullptr;
  double scaled = std::fabs(value) * kExactPow10[decimals];
  if (!(scaled < 1e9)) return nullptr;
  double whole = std::floor(scaled);
  double frac = scaled - whole;
  if (std::fabs(frac - 0.5) < 1e-6) return nullptr;
  auto r = static_cast<std::uint64_t>(whole) + (frac > 0.5 ? 1u : 0u);
  return WithPointChars(value < 0 && r != 0, r, decimals, false, out);
}

}  // namespace

char* QuickFixedChars(double value, int decimals, char* out) {
  return std::isfinite(value) ? FastFixed(value, decimals, out) : nullptr;
}

std::string NumberText(double value) {
  if (!std::isfinite(value)) return UpperNonFinite(value);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  if (auto fast = FastNumberText(value)) return std::move(*fast);
  // The shortest form that reads back exactly; when it has at most 15 digits it is
  // also what "%.15G" prints, and it is much cheaper to get. Subnormal values hold
  // fewer than 15 significant digits of precision, so their shortest form can be
  // shorter than the 15 digits "%.15G" writes: they always take the exact path.
  const bool subnormal = std::fabs(value) < std::numeric_limits<double>::min();
  Decimal d = subnormal ? Decimal{} : ShortestDecimal(std::fabs(value));
  if (subnormal || d.digits.size() > 15) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    std::string s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    for (char& c : s)
      if (c == 'e') c = 'E';
    return s;
  }
  std::string out = value < 0 ? "-" : "";
  int x = d.pointPos - 1;  // the decimal exponent of the first digit
  if (x < -4 || x >= 15) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out.push_back(x < 0 ? '-' : '+');
    int ax = x < 0 ? -x : x;
    if (ax < 10) out.push_back('0');
    out += std::to_string(ax);
    return out;
  }
  if (d.pointPos <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.pointPos), '0');
    out += d.digits;
    return out;
  }
  auto intDigits = static_cast<std::size_t>(d.pointPos);
  if (d.digits.size() <= intDigits) {
    out += d.digits;
    out.append(intDigits - d.digits.size(), '0');
  } else {
    out.append(d.digits, 0, intDigits);
    out.push_back('.');
    out.append(d.digits, intDigits);
  }
  return out;
}

double ThroughNumberText(double value) { return ReadNumber(NumberText(value)); }

std::string OptionalNumberText(const std::optional<double>& value) {
  return value ? NumberText(*value) : std::string();
}

std::optional<double> ReadPlainNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  const char* const first = p;
  const char* point = nullptr;
  std::uint64_t m = 0;  // meaningless past 19 digits, which are refused below
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10)
      m = m * 10 + digit;
    else if (*p == '.' && !point)
      point = p;
    else
      return std::nullopt;
  }
  const std::ptrdiff_t digits = (end - first) - (point ? 1 : 0);
  if (digits == 0 || digits > 15) return std::nullopt;
  if (m == 0) return 0.0;
  const double v = static_cast<double>(m) / kExactPow10[point ? end - point - 1 : 0];
  return negative ? -v : v;
}

double ReadNumber(std::string_view text) {
  if (auto plain = ReadPlainNumber(text)) return *plain;
  std::string clean;
  clean.reserve(std::min<std::size_t>(text.size(), 64));
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsSkipped(text[i])) ++i;
  };
  auto peek = [&]() -> int {
    skip();
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
  };
  int c = peek();
  if (c == '-' || c == '+') {
    if (c == '-') clean.push_back('-');
    ++i;
    c = peek();
  }
  bool anyDigit = false, seenPoint = false, significant = false;
  std::size_t kept = 0;
  long long exponent = 0;  // correction for digits not copied into `clean`
  while (true) {
    c = peek();
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      ++i;
      if (!significant && c == '0') {
        // Leading zeros carry only position: before the point none, after it one decade each.
        if (seenPoint) --exponent;
        continue;
      }
      significant = true;
      // Digits past what a double can hold add nothing; keep the decade right instead.
      if (kept < 40) {
        clean.push_back(static_cast<char>(c));
        ++kept;
      } else if (!seenPoint) {
        ++exponent;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      clean.push_back('.');
      ++i;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  if (!significant) return 0.0;
  c = peek();
  if (c == 'E' || c == 'e') {
    std::size_t save = i;
    ++i;
    int sign = 1;
    c = peek();
    if (c == '-' || c == '+') {
      sign = c == '-' ? -1 : 1;
      ++i;
    }
    long long e = 0;
    bool expDigits = false;
    while ((c = peek()) >= '0' && c <= '9') {
      expDigits = true;
      if (e < 100000) e = e * 10 + (c - '0');
      ++i;
    }
    if (expDigits)
      exponent += sign * e;
    else
      i = save;
  }
  if (exponent != 0) {
    clean.push_back('e');
    clean += std::to_string(exponent);
  }
  double v = 0;
  auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves v alone on overflow/underflow; decide by the exponent's sign.
    bool negative = clean.starts_with('-');
    if (exponent > 0)
      v = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    else
      v = negative ? -0.0 : 0.0;
  }
  return v;
}

std::string BlankSignedText(double value) {
  if (!std::isfinite(value)) return (value < 0 ? "" : " ") + UpperNonFinite(value);
  bool negative = value < 0;
  std::string body = NumberText(std::fabs(value));
  if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  return (negative ? "-" : " ") + body;
}

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return UpperNonFinite(value);
  char fast[48];
  if (char* end = FastFixed(value, decimals, fast)) return std::string(fast, end);
  std::string intPart, frac;
  RoundDecimal(std::fabs(value), decimals, intPart, frac);
  bool negative = value < 0 && !(AllZeros(intPart) && AllZeros(frac));
  std::string out = negative ? "-" : "";
  out += intPart.empty() ? "0" : intPart;
  if (decimals > 0) {
    out.push_back('.');
    out += frac;
  }
  return out;
}

void AppendFixedText(std::string& out, double value, int decimals) {
  char quick[48];
  if (char* end = QuickFixedChars(value, decimals, quick))
    out.append(quick, end);
  else
    out += FixedText(value, decimals);
}

std::string HashFormatText(double value) {
  if (!std::isfinite(value)) return UpperNonFinite(value);
  std::string intPart, frac;
  RoundDecimal(std::fabs(value), 3, intPart, frac);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  bool negative = value < 0 && !(intPart.empty() && frac.empty());
  return (negative ? "-" : "") + intPart + "." + frac;
}

std::string WholeNumberText(double value) {
  if (!std::isfinite(value)) return UpperNonFinite(value);
  std::string intPart, frac;
  RoundDecimal(std::fabs(value), 0, intPart, frac);
  if (intPart.empty()) return "0";
  return (value < 0 ? "-" : "") + intPart;
}

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::optional<std::string> DbText(double value) {
  if (!(value > 0)) return std::nullopt;
  return FixedText(20.0 * std::log10(value), 3);
}

bool AssignDbText(std::string& target, double value) {
  if (!(value > 0)) return false;
  const double db = 20.0 * std::log10(value);
  // A document holds 720 of these: the common case reuses the target's storage.
  char fast[48];
  if (char* end = QuickFixedChars(db, 3, fast))
    target.assign(fast, end);
  else
    target = FixedText(db, 3);
  return true;
}

namespace {
// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one code point; malformed sequences yield U+FFFD and advance one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(len);
  return cp;
}
}  // namespace

std::string DecodeWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out.push_back(ch);
    else if (b < 0xA0)
      AppendUtf8(out, kHigh[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string EncodeWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Runs of ASCII, nearly all of an export, go over whole.
    std::size_t ascii = i;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    if (ascii > i) {
      out.append(utf8.substr(i, ascii - i));
      i = ascii;
      continue;
    }
    char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    auto it = std::find(kHigh.begin(), kHigh.end(), cp);
    out.push_back(it != kHigh.end() ? static_cast<char>(0x80 + (it - kHigh.begin())) : '?');
  }
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
  return n;
}

std::string Utf8Right(std::string_view utf8, std::size_t n) {
  std::size_t len = Utf8Length(utf8);
  if (len <= n) return std::string(utf8);
  std::size_t i = 0;
  for (std::size_t skipped = 0; skipped < len - n; ++skipped) NextCodePoint(utf8, i);
  return std::string(utf8.substr(i));
}

std::string TrimBlanks(std::string_view text) {
  auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  auto e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

}  // namespace vantrel
