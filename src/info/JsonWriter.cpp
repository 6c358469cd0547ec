/*
 * Writes JSON through one of two rapidjson writers that share a single buffer; the flag given at
 * construction picks the one that calls reach. Numbers are turned into text here and put in raw,
 * so the library's own number format is not used. Strings go to the library unless they hold a
 * control character it would escape in upper case. Calls must nest as JSON does, and Take comes
 * after the last closing call.
 */
#include "info/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "info/ShownText.h"

namespace vantrel {

// Works on the magnitude alone; the caller writes the sign. For 98.25 one decimal gives 983 / 10,
// which is not the value, and two give 9825 / 100, which is: digits "9825", count 4, decpt 4 - 2 =
// 2.
int ShortestDigits(double magnitude, char* digits, int& decpt) {
  // Most values were read from text with a few decimals: the fewest decimals that
  // read back give those digits directly. Up to 15 significant digits no two
  // such decimals read back to one value, so these are the shortest digits.
  constexpr double kPowers[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  constexpr double kMost = 1e15;
  for (int k = 0; k < 8 && magnitude * kPowers[k] < kMost; ++k) {
    // Rounding takes out the error of the product: 0.07 * 100 comes out just above 7.
    const double scaled = std::round(magnitude * kPowers[k]);
    // Both operands are exact, so the quotient is the double nearest to that decimal, the one its
    // text reads back to.
    if (scaled / kPowers[k] != magnitude) continue;
    char text[20];
    const char* end = std::to_chars(text, text + sizeof text, static_cast<long long>(scaled)).ptr;
    const int count = static_cast<int>(end - text);
    std::copy(text, text + count, digits);
    decpt = count - (k + 1);
    return count;
  }
  // Otherwise from the exponent form "d.ddde±x", the point left out.
  char sci[kNumberTextSize];
  const char* end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific).ptr;
  const char* e = static_cast<const char*>(std::memchr(sci, 'e', static_cast<std::size_t>(end - sci)));
  int count = 0;
  for (const char* p = sci; p != e; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  // std::from_chars takes a minus sign but no plus, so a plus is stepped over. 1.5e-10 gives
  // digits "15", exponent -10 and decpt -9.
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
  decpt = exponent + 1;
  return count;
}

int JsonNumberText(double value, char* out) {
  if (!std::isfinite(value)) {
    // A length and no terminator: the caller copies `return` bytes.
    constexpr std::string_view kNull = "null";
    std::copy(kNull.begin(), kNull.end(), out);
    return static_cast<int>(kNull.size());
  }
  // A whole number prints as one (also minus zero, as 0).
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // The bound also keeps the cast within long long; larger whole values take their digits from
  // ShortestDigits.
  if (std::fabs(value) <= kExact && std::trunc(value) == value)
    return static_cast<int>(std::to_chars(out, out + kNumberTextSize, static_cast<long long>(value)).ptr -
                            out);
  char digits[20];
  int decpt = 0;
  const int count = ShortestDigits(std::fabs(value), digits, decpt);

  // Plain or exponent form, whichever is shorter (two-digit exponents; a tie
  // goes to the plain form).
  int bias = 4;
  // An exponent costs four characters. Several digits that need no point in plain form gain one
  // more; a single digit needs no point in exponent form, so plain loses one.
  if (count <= decpt && count > 1)
    ++bias;
  else if (count == 1 && decpt <= 0)
    --bias;
  // 0.00025 (digits "25", decpt -3) has 4 <= 4 and stays plain, seven characters either way;
  // 0.0005 (digit "5", decpt -3) fails 4 <= 3 and becomes 5e-04.
  const bool plain = decpt <= 0 ? 1 - decpt <= bias : decpt <= count ? true : decpt <= count + bias;

  char* o = out;
  if (value < 0) *o++ = '-';
  if (!plain) {
    *o++ = digits[0];
    if (count > 1) {
      *o++ = '.';
      for (int i = 1; i < count; ++i) *o++ = digits[i];
    }
    const int x = decpt - 1;
    *o++ = 'e';
    *o++ = x < 0 ? '-' : '+';
    const int magnitude = std::abs(x);
    if (magnitude < 10) *o++ = '0';
    o = std::to_chars(o, out + kNumberTextSize, magnitude).ptr;
  } else if (decpt <= 0) {
    *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -decpt; ++i) *o++ = '0';
    for (int i = 0; i < count; ++i) *o++ = digits[i];
  } else {
    // When decpt is at or past count, the index never reaches it: no point is written and zeros
    // fill the places up to it.
    for (int i = 0; i < std::max(count, decpt); ++i) {
      if (i == decpt) *o++ = '.';
      *o++ = i < count ? digits[i] : '0';
    }
  }
  return static_cast<int>(o - out);
}

// The level is popped first so that the indent is the parent's. The library leaves out this line
// break when the level is empty.
void JsonWriter::Indented::CloseOnOwnLine() {
  Base::level_stack_.Pop<Base::Level>(1);
  Base::os_->Put('\n');
  WriteIndent();
}

void JsonWriter::Indented::EndArray() {
  CloseOnOwnLine();
  Base::WriteEndArray();
}

void JsonWriter::Indented::EndObject() {
  CloseOnOwnLine();
  Base::WriteEndObject();
}

JsonWriter::JsonWriter(bool indented) : indented_(indented), compact_(buffer_), pretty_(buffer_) {
  pretty_.SetIndent(' ', 4);
}

void JsonWriter::StartObject() { indented_ ? pretty_.StartObject() : compact_.StartObject(); }
// The cast gives both branches the type void, as Indented's closing methods return nothing.
void JsonWriter::EndObject() { indented_ ? pretty_.EndObject() : void(compact_.EndObject()); }
void JsonWriter::StartArray() { indented_ ? pretty_.StartArray() : compact_.StartArray(); }
void JsonWriter::EndArray() { indented_ ? pretty_.EndArray() : void(compact_.EndArray()); }
void JsonWriter::Null() { indented_ ? pretty_.Null() : compact_.Null(); }

void JsonWriter::Bool(bool value) { indented_ ? pretty_.Bool(value) : compact_.Bool(value); }

// `text` must already be complete JSON, quotes and escapes included: the writer adds only
// separators and indentation around it.
void JsonWriter::Raw(const char* text, std::size_t length, rapidjson::Type type) {
  indented_ ? pretty_.RawValue(text, length, type) : compact_.RawValue(text, length, type);
}

void JsonWriter::Number(double value) {
  char text[kNumberTextSize];
  Raw(text, static_cast<std::size_t>(JsonNumberText(value, text)), rapidjson::kNumberType);
}

void JsonWriter::Number(const std::optional<double>& value) {
  if (value)
    Number(*value);
  else
    Null();
}

namespace {

// A control character the writer would escape with upper-case hex digits.
bool NeedsHexEscape(unsigned char c) {
  return c < 0x20 && c != '\b' && c != '\t' && c != '\n' && c != '\f' && c != '\r';
}

std::string QuotedWithLowerHex(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace

// Keys skip the UTF-8 repair and lower-case escapes that String applies, so callers pass plain,
// valid ones.
void JsonWriter::Key(std::string_view key) {
  indented_ ? pretty_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()))
            : compact_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

void JsonWriter::String(std::string_view text) {
  bool ascii = true, hex = false;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    ascii = ascii && c < 0x80;
    hex = hex || NeedsHexEscape(c);
  }
  // Declared out here because `text` may point into it until the end of the method.
  std::string valid;
  if (!ascii) {
    // Whatever is not UTF-8 becomes U+FFFD, as everywhere else the program reads text.
    valid = ValidUtf8(text);
    text = valid;
  }
  if (hex) {
    const std::string quoted = QuotedWithLowerHex(text);
    Raw(quoted.data(), quoted.size(), rapidjson::kStringType);
  } else if (indented_) {
    pretty_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  } else {
    compact_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  }
}

std::string JsonWriter::Take() {
  buffer_.Put('\n');
  std::string out(buffer_.GetString(), buffer_.GetSize());
  buffer_.Clear();
  return out;
}

}  // namespace vantrel
