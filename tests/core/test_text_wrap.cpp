// Label-style word wrapping measured with the recording canvas's metrics: at
// 1 pt each character is 10 twips wide, so a width of 100 holds 10 characters.
#include <gtest/gtest.h>

#include "core/canvas/RecordingCanvas.h"
#include "core/canvas/TextWrap.h"

namespace vantrel {
namespace {

TEST(TextWrap, BreaksAtBlanksLikeALabel) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "one two", {"one two"}},
      {"exactly the width", "abcde fghi", {"abcde fghi"}},
      {"breaks before the word that does not fit", "one two three", {"one two", "three"}},
      {"blanks at a break are dropped", "one two    three four", {"one two", "three four"}},
      {"blanks inside a line are kept", "a  b  c", {"a  b  c"}},
      {"leading blanks are kept", "  lead wd", {"  lead wd"}},
      {"a word wider than the box is split",
       "abcdefghijklmnopqrstuvwxyz",
       {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"a long word after a short one starts a new line", "ab abcdefghijkl", {"ab", "abcdefghij", "kl"}},
      {"characters, not bytes", "°°°°°°°°°° °", {"°°°°°°°°°°", "°"}},
      {"empty", "", {}},
      {"blanks only", "     ", {}},
  };
  RecordingCanvas canvas;
  canvas.SetFontSize(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapText(canvas, c.text, 100), c.lines);
  }
}

TEST(TextWrap, FitTextShortensWithAnEllipsis) {
  struct Case {
    const char* name;
    const char* text;
    const char* fitted;
  } cases[] = {
      {"fits", "Antenna", "Antenna"},
      {"exactly the room", "abcdefghij", "abcdefghij"},
      {"one character over", "abcdefghijk", "abcdefghi…"},
      {"blanks before the cut are dropped", "abcdefgh  ijk", "abcdefgh…"},
      {"characters, not bytes", "°°°°°°°°°°°°", "°°°°°°°°°…"},
      {"no room for a character", "abc", "…"},
  };
  RecordingCanvas canvas;
  canvas.SetFontSize(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double room = std::string_view(c.name) == "no room for a character" ? 5 : 100;
    EXPECT_EQ(FitText(canvas, c.text, room), c.fitted);
  }
}

}  // namespace
}  // namespace vantrel
