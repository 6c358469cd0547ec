// The face metrics table answers, for every text and size, the very numbers Qt's
// fonts answer on an image of the same dpi: the SVG and HTML outputs place their
// texts by it, so one 1/64 pixel off moves bytes.
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/canvas/FaceMetrics.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

// Asks FaceMetricsMeasurer and Qt's ImageTextMeasurer the same questions and demands equal
// answers. The table gets a CountingMeasurer to fall back on, reached through the Counting
// callback and its context pointer. Expected values are read from that object's `qt` member
// directly, which leaves the count alone, so a count of zero proves that the table answered by
// itself. Utf8 turns the table's code points into the text both sides measure; it writes at most
// three bytes and so holds only up to U+FFFF.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    // The upper bits go into the lead byte, the lower six into the next: U+00B0 becomes C2 B0.
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Four, six and six bits: U+2013 becomes E2 80 93.
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Counts what is passed on, so a test knows the table itself answered.
struct CountingMeasurer : TextMeasurer {
  explicit CountingMeasurer(double dpi) : qt(dpi) {}
  // The comma operator counts first and then returns the fonts' answer, so the count does not
  // alter the result.
  Twips Width(const FontSpec& f, std::string_view s) override { return ++calls, qt.Width(f, s); }
  Twips Height(const FontSpec& f) override { return ++calls, qt.Height(f); }
  Twips Ascent(const FontSpec& f) override { return ++calls, qt.Ascent(f); }
  ImageTextMeasurer qt;
  int calls = 0;
};

// `context` must point to the CountingMeasurer itself, and that object has to outlive the table
// using it; the tests declare it first for this reason.
TextMeasurer& Counting(void* context) { return *static_cast<CountingMeasurer*>(context); }

std::vector<FontSpec> Styles(double sizePt) {
  std::vector<FontSpec> fonts;
  // The two low bits select the style: 0 plain, 1 bold, 2 italic, 3 both.
  for (int style = 0; style < 4; ++style) {
    FontSpec f;
    f.sizePt = sizePt;
    f.bold = style & 1;
    f.italic = style & 2;
    fonts.push_back(f);
  }
  return fonts;
}

TEST(FaceMetrics, EveryCharacterAndLineAtManySizes) {
  for (double dpi : {72.0, 96.0, 150.0, 300.0, 600.0}) {
    CountingMeasurer other(dpi);
    FaceMetricsMeasurer table(dpi, &Counting, &other);
    // The uneven step gives 108 sizes from 0.2 to 39.79 points, mostly fractions, where rounding
    // errors would show.
    for (double size = 0.2; size < 40; size += 0.37) {
      for (const FontSpec& font : Styles(size)) {
        SCOPED_TRACE(testing::Message() << "dpi " << dpi << " size " << size << " bold " << font.bold
                                        << " italic " << font.italic);
        ASSERT_EQ(table.Ascent(font), other.qt.Ascent(font));
        ASSERT_EQ(table.Height(font), other.qt.Height(font));
        for (int i = 0; i < face_metrics::kCodePointCount; ++i) {
          const std::string text = Utf8(face_metrics::kCodePoints[i]);
          ASSERT_EQ(table.Width(font, text), other.qt.Width(font, text))
              << "U+" << std::hex << static_cast<unsigned>(face_metrics::kCodePoints[i]);
        }
      }
    }
    EXPECT_EQ(other.calls, 0);
  }
}

// A pair can be wider or narrower than its two characters apart because of kerning, which the
// single characters above cannot reveal.
TEST(FaceMetrics, EveryPairAtSomeSizes) {
  for (double size : {6.0, 8.25, 9.5, 11.0, 13.7}) {
    CountingMeasurer other(96);
    FaceMetricsMeasurer table(96, &Counting, &other);
    for (const FontSpec& font : Styles(size)) {
      SCOPED_TRACE(testing::Message()
                   << "size " << size << " bold " << font.bold << " italic " << font.italic);
      for (int i = 0; i < face_metrics::kCodePointCount; ++i)
        for (int j = 0; j < face_metrics::kCodePointCount; ++j) {
          const std::string text = Utf8(face_metrics::kCodePoints[i]) + Utf8(face_metrics::kCodePoints[j]);
          ASSERT_EQ(table.Width(font, text), other.qt.Width(font, text)) << text;
        }
    }
    EXPECT_EQ(other.calls, 0);
  }
}

// Runs of kerned pairs, spaces, digits and signs, as in titles, file names and scales.
TEST(FaceMetrics, LongTexts) {
  // The fixed seed and the plain remainder below give the same texts on each run and platform; the
  // library's distributions would not promise that.
  std::mt19937 random(37);
  const std::string alphabet = "AVTWYLPFawyvo.,-'\" 0123456789kKrR:;()/\xC2\xB0\xC2\xB1\xC3\xA9\xE2\x80\x93";
  std::vector<std::string> pieces;
  // Cuts the alphabet into whole characters: bytes of the form 10xxxxxx stay with the lead byte
  // before them. Picking single bytes would produce broken UTF-8, which the table passes on, and
  // the count would not stay zero.
  for (std::size_t i = 0; i < alphabet.size();) {
    std::size_t n = 1;
    while (i + n < alphabet.size() && (static_cast<unsigned char>(alphabet[i + n]) & 0xC0) == 0x80) ++n;
    pieces.push_back(alphabet.substr(i, n));
    i += n;
  }
  std::vector<std::string> texts = {
      "Figure No: 4417-A", "Relative Field",          "-10 dB",
      "AVAWAY To Ty Yo",   "LT'A \"Tower\" 97.7 MHz", "\xC3\x85ngstr\xC3\xB6m \xE2\x80\x94 fix"};
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    // From 1 to 40 characters; the byte length can be greater.
    const int length = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
    texts.push_back(text);
  }
  for (double dpi : {96.0, 300.0}) {
    CountingMeasurer other(dpi);
    FaceMetricsMeasurer table(dpi, &Counting, &other);
    for (double size : {5.5, 8.25, 10.0, 12.0, 22.0})
      for (const FontSpec& font : Styles(size))
        for (const std::string& text : texts)
          ASSERT_EQ(table.Width(font, text), other.qt.Width(font, text)) << text;
    EXPECT_EQ(other.calls, 0);
  }
}

// What the table lacks is measured by the fonts, with the same answers as before.
TEST(FaceMetrics, PassesOnWhatItLacks) {
  CountingMeasurer other(96);
  FaceMetricsMeasurer table(96, &Counting, &other);
  FontSpec courier;
  courier.face = "Courier New";
  EXPECT_EQ(table.Width(courier, "abc"), other.qt.Width(courier, "abc"));
  EXPECT_EQ(table.Height(courier), other.qt.Height(courier));
  // One call for the width and one for the height; the expected values went past the counter.
  EXPECT_EQ(other.calls, 2);
  const FontSpec arial;
  // An arrow, a tab, an invalid byte, a sequence cut short, Greek letters and a soft hyphen: one
  // such character sends the text on, even among letters the table knows.
  for (const char* text : {"\xE2\x86\x92 east", "tab\there", "bad \xFF byte", "cut \xC3", "\xCE\xB1\xCE\xB2",
                           "soft\xC2\xAD"
                           "hyphen"}) {
    SCOPED_TRACE(text);
    const int before = other.calls;
    EXPECT_EQ(table.Width(arial, text), other.qt.Width(arial, text));
    // Exactly one more call: the text is handed on whole and not piece by piece, which could lose
    // kerning between the pieces.
    EXPECT_EQ(other.calls, before + 1);
  }
  FontSpec tiny;
  // At size zero only the answer is compared, not which side gave it.
  tiny.sizePt = 0;
  EXPECT_EQ(table.Height(tiny), other.qt.Height(tiny));
}

}  // namespace
}  // namespace vantrel
