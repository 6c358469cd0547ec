#include "core/formats/FormatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/model/NumberText.h"

namespace vantrel::formats {

LineReader::LineReader(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") bytes_.remove_prefix(3);
}

bool LineReader::Next(TextLine& line) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t end = bytes_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) end = bytes_.size();
  line = {++number_, bytes_.substr(pos_, end - pos_)};
  pos_ = end;
  if (pos_ < bytes_.size()) {
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

bool LineReader::NextFilled(TextLine& line) {
  while (Next(line)) {
    line.text = Trim(line.text);
    if (!line.text.empty()) return true;
  }
  return false;
}

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      fields.push_back(Trim(text.substr(start)));
      return fields;
    }
    fields.push_back(Trim(text.substr(start, end - start)));
    start = end + 1;
  }
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool ParseNumber(std::string_view token, double& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+') return false;
  // from_chars would take "inf" and "nan"; a pattern value is always a plain number.
  for (char c : token)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
  double v = 0;
  auto res = std::from_chars(token.data(), token.data() + token.size(), v);
  if (res.ec != std::errc() || res.ptr != token.data() + token.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParseCount(std::string_view token, long lo, long hi, long& count) {
  double v = 0;
  if (!ParseNumber(token, v) || v != std::floor(v) || v < static_cast<double>(lo) ||
      v > static_cast<double>(hi))
    return false;
  count = static_cast<long>(v);
  return true;
}

std::string NotFiniteField(int line, std::string_view value, std::string_view where) {
  return AtLine(line, std::string(value) + " is out of range: its relative field is not a finite number (" +
                          std::string(where) + ")");
}

std::string Shown(std::string_view bytes) {
  std::string text = DecodeWindows1252(bytes.substr(0, 120));
  if (Utf8Length(text) > 40) {
    std::size_t i = 0, chars = 0;
    while (i < text.size() && chars < 37) {
      ++chars;
      ++i;
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    text = text.substr(0, i) + "...";
  }
  return "'" + text + "'";
}

std::string AtLine(int line, std::string_view message) {
  return "line " + std::to_string(line) + ": " + std::string(message);
}

double FieldFromDb(double db) { return std::pow(10.0, db / 20.0); }

double DbFromField(double field) {
  if (!(field > 0)) return kFloorDb;
  return std::max(kFloorDb, 20.0 * std::log10(field));
}

bool CutBuilder::Add(double angle, double field, int line, std::string& error) {
  if (!std::isfinite(field)) {
    error = AtLine(line, "the value at " + what_ + " " + NumberText(angle) + " is not a finite number");
    return false;
  }
  if (cut_.points.size() >= kMaxPoints) {
    error = AtLine(line, "more than " + std::to_string(kMaxPoints) + " points in one cut");
    return false;
  }
  if (!cut_.points.empty()) {
    double last = cut_.points.back().angle;
    if (angle == last) {
      error = AtLine(line, what_ + " " + NumberText(angle) + " appears twice (also on line " +
                               std::to_string(lines_.back()) + ")");
      return false;
    }
    // A cut that may run either way takes its direction from its first step.
    if (order_ == Order::EitherWay && cut_.points.size() == 1 && angle < last) descending_ = true;
    if (descending_ && angle > last) {
      error = AtLine(line, what_ + " " + NumberText(angle) + " comes after " + NumberText(last) +
                               "; the angles must keep descending");
      return false;
    }
    if (!descending_ && angle < last) {
      error = AtLine(line, what_ + " " + NumberText(angle) + " comes after " + NumberText(last) +
                               "; the angles must ascend");
      return false;
    }
  }
  cut_.points.push_back({angle, field});
  lines_.push_back(line);
  return true;
}

PatternCut CutBuilder::Take() {
  if (descending_) {
    std::reverse(cut_.points.begin(), cut_.points.end());
    std::reverse(lines_.begin(), lines_.end());
    descending_ = false;
  }
  return std::move(cut_);
}

bool CutBuilder::CheckAzimuths(double maxStep, int endLine, std::string& error) const {
  const auto& p = cut_.points;
  if (p.empty()) {
    error = AtLine(endLine, "no " + what_ + " values");
    return false;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i].angle > 360 || p[i].angle < -180) {
      error = AtLine(lines_[i], what_ + " " + NumberText(p[i].angle) + " is outside 0..360 (or -180..180)");
      return false;
    }
  }
  // One of the two ranges, not a mixture of both.
  if (p.front().angle < 0 && p.back().angle > 180) {
    error = AtLine(lines_.back(), what_ + " " + NumberText(p.back().angle) + " after " +
                                      NumberText(p.front().angle) +
                                      ": the angles must run within 0..360 or within -180..180");
    return false;
  }
  bool hasNorth =
      std::any_of(p.begin(), p.end(), [](const PatternPoint& q) { return q.angle == 0 || q.angle == 360; });
  if (!hasNorth) {
    error =
        AtLine(lines_.front(), "no value at " + what_ + " 0: the first is at " + NumberText(p.front().angle));
    return false;
  }
  if (maxStep > 0) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      if (p[i + 1].angle - p[i].angle > maxStep) {
        error =
            AtLine(lines_[i + 1], "a step of " + NumberText(p[i + 1].angle - p[i].angle) + " degrees from " +
                                      NumberText(p[i].angle) + " to " + NumberText(p[i + 1].angle) +
                                      " is above the " + NumberText(maxStep) + " degrees allowed");
        return false;
      }
    }
    double seam = p.front().angle + 360 - p.back().angle;
    if (seam > maxStep) {
      error =
          AtLine(lines_.back(), "a step of " + NumberText(seam) + " degrees across the seam from " +
                                    NumberText(p.back().angle) + " back to " + NumberText(p.front().angle) +
                                    " is above the " + NumberText(maxStep) + " degrees allowed");
      return false;
    }
  }
  return true;
}

void AppendFixed(std::string& out, double value, int decimals) {
  if (char quick[48]; char* end = QuickFixedChars(value, decimals, quick)) {
    out.append(quick, end);
    return;
  }
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  const char* begin = buf;
  if (buf[0] == '-') {
    bool zero = true;
    for (const char* c = buf + 1; c < res.ptr && zero; ++c) zero = *c == '0' || *c == '.';
    if (zero) ++begin;
  }
  out.append(begin, static_cast<std::size_t>(res.ptr - begin));
}

void AppendWhole(std::string& out, long long value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

std::string Fixed(double value, int decimals) {
  // to_chars, not printf: the process locale must never change the decimal point.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string AngleText(double angle) {
  if (angle == std::floor(angle) && std::fabs(angle) < 1e9)
    return std::to_string(static_cast<long long>(angle));
  return Fixed(angle, 3);
}

namespace {

// Plain letters for U+00C0..U+00FF and U+0100..U+017F, one or two characters each
// ("" where none fits).
const char* const kLatin1Letters[64] = {"A", "A", "A", "A", "A",  "A",  "AE", "C", "E", "E", "E",  "E", "I",
                                        "I", "I", "I", "D", "N",  "O",  "O",  "O", "O", "O", "x",  "O", "U",
                                        "U", "U", "U", "Y", "TH", "ss", "a",  "a", "a", "a", "a",  "a", "ae",
                                        "c", "e", "e", "e", "e",  "i",  "i",  "i", "i", "d", "n",  "o", "o",
                                        "o", "o", "o", "/", "o",  "u",  "u",  "u", "u", "y", "th", "y"};
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";

std::string_view AsciiFor(char32_t c) {
  static const std::string kLatinA = std::string(kLatinExtendedA);
  switch (c) {
    case 0xB0: return " deg";
    case 0xA0: return " ";
    case 0xB1: return "+/-";
    case 0xB5: return "u";
    case 0xB2: return "2";
    case 0xB3: return "3";
    case 0xB9: return "1";
    case 0x152: return "OE";
    case 0x153: return "oe";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212: return "-";
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032: return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033: return "\"";
    case 0x2026: return "...";
    default: break;
  }
  if (c >= 0xC0 && c <= 0xFF) return kLatin1Letters[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) return std::string_view(kLatinA).substr(c - 0x100, 1);
  return "?";
}

}  // namespace

std::string PlainAscii(std::string_view utf8, bool& replaced) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    replaced = true;
    // The length of the sequence from its first byte; a broken one counts as one "?".
    std::size_t length = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    char32_t c = length == 4 ? b & 0x07U : length == 3 ? b & 0x0FU : b & 0x1FU;
    bool whole = length > 1 && i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) whole = false;
      c = (c << 6) | (next & 0x3FU);
    }
    if (!whole) {
      out.push_back('?');
      ++i;
      continue;
    }
    out += AsciiFor(c);
    i += length;
  }
  return out;
}

}  // namespace vantrel::formats
