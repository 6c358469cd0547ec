#include "core/canvas/TextWrap.h"

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' '; }

// Length in bytes of the UTF-8 character starting at s[i].
std::size_t CharLength(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return i + n <= s.size() ? n : s.size() - i;
}

std::string_view TrimEndBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string FitText(Canvas& canvas, std::string_view text, Twips room) {
  if (canvas.TextWidth(text) <= room) return std::string(text);
  // Where each character starts, so that a cut never splits one.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) starts.push_back(i);
  if (starts.empty()) return {};
  const auto shortened = [&](std::size_t characters) {
    return std::string(TrimEndBlanks(text.substr(0, starts[characters]))) + "\u2026";
  };
  // The most characters that fit with the ellipsis; the width grows with them.
  std::size_t lo = 0, hi = starts.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (canvas.TextWidth(shortened(mid)) <= room)
      lo = mid;
    else
      hi = mid - 1;
  }
  return shortened(lo);
}

std::vector<std::string> WrapText(Canvas& canvas, std::string_view text, Twips width) {
  std::vector<std::string> lines;
  std::string line;  // may end in blanks, which are not measured
  std::size_t i = 0;
  while (i < text.size()) {
    // The next piece: a word and the blanks after it (leading blanks of the text
    // form a piece of their own).
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) end += CharLength(text, end);
    while (end < text.size() && IsBlank(text[end])) ++end;
    std::string_view piece = text.substr(i, end - i);
    i = end;

    std::string candidate = line + std::string(piece);
    if (canvas.TextWidth(TrimEndBlanks(candidate)) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (!TrimEndBlanks(line).empty()) lines.emplace_back(TrimEndBlanks(line));
    line.clear();
    if (canvas.TextWidth(TrimEndBlanks(piece)) <= width) {
      line = std::string(piece);
      continue;
    }
    // The word does not fit on a line of its own: break it between characters.
    for (std::size_t k = 0; k < piece.size();) {
      std::size_t n = CharLength(piece, k);
      std::string next = line + std::string(piece.substr(k, n));
      if (!IsBlank(piece[k]) && !line.empty() && canvas.TextWidth(next) > width) {
        lines.push_back(line);
        line = std::string(piece.substr(k, n));
      } else {
        line = std::move(next);
      }
      k += n;
    }
  }
  if (!TrimEndBlanks(line).empty()) lines.emplace_back(TrimEndBlanks(line));
  return lines;
}

}  // namespace vantrel
