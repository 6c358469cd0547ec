#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/model/NumberText.h"

using namespace vantrel;

TEST(NumberText, GeneralShortFormMatchesPercent15G) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {0.5, "0.5"},
      {1e-9, "1E-09"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {-0.25, "-0.25"},
      {1.0 / 3, "0.333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {2.5e-300, "2.5E-300"},
      {45, "45"},
      {1e100, "1E+100"},
      {0.1 + 0.2, "0.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.v), c.text);
  }
  EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), "INF");
}

TEST(NumberText, AgreesWithPrintfAtTheEdgesOfTheDoubles) {
  // Subnormals hold fewer significant digits than "%.15G" writes; the smallest
  // normal, the largest finite and both signs of each are the other edges.
  using L = std::numeric_limits<double>;
  const double cases[] = {
      1.89736029972414e-319,  // a scaled pattern value that reached the subnormals
      9.99988867182683e-321,  // whose shortest form is 1E-320
      L::denorm_min(),
      2 * L::denorm_min(),
      L::min() / 2,
      L::min() - L::denorm_min(),  // the largest subnormal
      1e-310,
      L::min(),
      L::max(),
      std::nextafter(L::max(), 0.0),
      1e308,
      0.0,
  };
  char buf[64];
  for (double magnitude : cases) {
    for (double v : {magnitude, -magnitude}) {
      std::snprintf(buf, sizeof buf, "%.15G", v);
      SCOPED_TRACE(buf);
      EXPECT_EQ(NumberText(v), buf);
    }
  }
  EXPECT_EQ(NumberText(1.89736029972414e-319), "1.89736029972414E-319");
  EXPECT_EQ(NumberText(9.99988867182683e-321), "9.99988867182683E-321");
}

TEST(NumberText, ReadingTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    double v;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {" 1 2", 12},
      {"1E-09", 1e-9},
      {"1e-09", 1e-9},
      {"\t-3.5x", -3.5},
      {"045", 45},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"+7", 7},
      {"- 5", -5},
      {"--5", 0},
      {"1E", 1},
      {"1E+", 1},
      {"2E3", 2000},
      {"\n12\n", 12},
      {"1e999", std::numeric_limits<double>::max()},
      {"-1e999", -std::numeric_limits<double>::max()},
      {"1e-999", 0},
      {"0.000000000000000000000000000000000000000000000000000001", 1e-54},
      {"NaN", 0},
      {"inf", 0},
      {"12\r34", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.v);
    // The one-pass reading of plain decimals takes only what it reads exactly.
    if (std::optional<double> plain = ReadPlainNumber(c.text)) {
      EXPECT_EQ(*plain, ReadNumber(c.text));
    }
  }
  for (const char* notPlain : {"", " 1", "1E-09", "1.2.3", "1,5", "- 5", "1234567890123456", "0x1"})
    EXPECT_FALSE(ReadPlainNumber(notPlain)) << notPlain;
  EXPECT_EQ(ReadPlainNumber("-0.915"), -0.915);
  // A run of digits longer than a double holds keeps its magnitude.
  EXPECT_DOUBLE_EQ(ReadNumber(std::string(100, '9')), 1e100);
}

TEST(NumberText, BlankSigned) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {10, " 10"}, {0.5, " .5"},  {1e-9, " 1E-09"}, {-5, "-5"},    {-0.25, "-.25"},
      {0, " 0"},   {120, " 120"}, {-30, "-30"},     {1.5, " 1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BlankSignedText(c.v), c.text);
  }
}

TEST(NumberText, FixedFormatsRoundTheShortestDecimalHalfAway) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {2.0005, 3, "2.001"},
      {0.0625, 3, "0.063"},
      {-0.0625, 3, "-0.063"},
      {1, 3, "1.000"},
      {0.70711, 3, "0.707"},
      {1e-9, 3, "0.000"},
      {0.9995, 3, "1.000"},
      {999.9996, 3, "1000.000"},
      {-0.0004, 3, "0.000"},
      {-6.0206, 3, "-6.021"},
      {0.5, 2, "0.50"},
      {0.125, 2, "0.13"},
      {-6.020599913, 6, "-6.020600"},
      {1.583624920952, 6, "1.583625"},
      {-180, 6, "-180.000000"},
      {1e20, 3, "100000000000000000000.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FixedText(c.v, c.decimals), c.text);
  }
}

TEST(NumberText, HashAndWholeFormats) {
  struct Case {
    double v;
    const char* hash;
    const char* whole;
  } cases[] = {
      {1, "1.", "1"},           {0.70711, ".707", "1"}, {3.966942, "3.967", "4"}, {2.5, "2.5", "3"},
      {0.5020790, ".502", "1"}, {0, ".", "0"},          {359, "359.", "359"},     {0.0004, ".", "0"},
      {-2.5, "-2.5", "-3"},     {0.9996, "1.", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hash);
    EXPECT_EQ(HashFormatText(c.v), c.hash);
    EXPECT_EQ(WholeNumberText(c.v), c.whole);
  }
}

TEST(NumberText, WholeNumberConversionsRoundHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(62.5), 62);
  EXPECT_EQ(RoundHalfEven(63.5), 64);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(985.4), 985);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(NumberText, DbText) {
  EXPECT_EQ(DbText(1e-9), "-180.000");
  EXPECT_EQ(DbText(0.5), "-6.021");
  EXPECT_EQ(DbText(1), "0.000");
  EXPECT_EQ(DbText(1e-24), "-480.000");
  EXPECT_EQ(DbText(2), "6.021");
  EXPECT_FALSE(DbText(0).has_value());
  EXPECT_FALSE(DbText(-1).has_value());
}

TEST(NumberText, Windows1252RoundTrip) {
  std::string bytes = "Caf\xE9 \x80 \x96 \xB0";
  std::string utf8 = DecodeWindows1252(bytes);
  EXPECT_EQ(utf8, "Café € – °");
  EXPECT_EQ(EncodeWindows1252(utf8), bytes);
  EXPECT_EQ(EncodeWindows1252("Ω ok"), "? ok");
  EXPECT_EQ(Utf8Length("°ab"), 3u);
  EXPECT_EQ(Utf8Right("x.fig°", 3), "ig°");
  EXPECT_EQ(TrimBlanks("  AB1 "), "AB1");
}

TEST(NumberText, AgreesWithPrintfAndStrtodOnManyValues) {
  // The conversions take shortcuts for common values; they must never differ from
  // the C library's "%.15G" and strtod in the "C" locale.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 11;
  };
  char buf[64];
  for (int i = 0; i < 200000; ++i) {
    double mantissa = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    int exponent = static_cast<int>(next() % 40) - 20;
    double v = mantissa * std::pow(10.0, exponent);
    if (i % 3 == 0) v = std::round(v * 1000) / 1000;  // typical file values
    if (i % 7 == 0) v = -v;
    std::snprintf(buf, sizeof buf, "%.15G", v);
    ASSERT_EQ(NumberText(v), buf) << v;
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(next() % 16), v);
    ASSERT_EQ(ReadNumber(buf), std::strtod(buf, nullptr)) << buf;
    if (std::optional<double> plain = ReadPlainNumber(buf)) {
      ASSERT_EQ(*plain, std::strtod(buf, nullptr)) << buf;
    }
  }
}
