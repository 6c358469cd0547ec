#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FigBuilder.h"
#include "core/formats/PatternReader.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

using namespace vantrel;

namespace {

std::array<double, 461> Field(const std::function<double(int)>& f) {
  std::array<double, 461> out{};
  for (int a = 0; a < 360; ++a) out[static_cast<std::size_t>(a)] = f(a);
  return out;
}

PatternDocument FigDocument(const std::function<double(int)>& h, const std::function<double(int)>& v) {
  vantrel::testing::FigBuilder fig;
  fig.horizontal = h;
  fig.vertical = v;
  PatternDocument doc;
  LoadPatternBytes(doc, "t.fig", fig.Bytes());
  return doc;
}

}  // namespace

TEST(Statistics, Figures) {
  struct Case {
    const char* name;
    std::function<double(int)> f;
    double rms, max;
    int maxAz;
    double min;
    int minAz;
    double powerFactor;
  } cases[] = {
      {"constant", [](int) { return 1.0; }, 1, 1, 0, 1, 0, 1},
      {"pat vertical", [](int) { return 1e-9; }, 1e-9, 1e-9, 0, 1e-9, 0, 1},
      {"two peaks", [](int a) { return (a == 10 || a == 200) ? 1.0 : 0.3; },
       std::sqrt((2 + 358 * 0.09) / 360), 1, 10, 0.3, 0, 0},
      {"cardioid", [](int a) { return a == 180 ? 0.2
                                      : a == 0 ? 1.0
                                               : 0.6; },
       std::sqrt((1 + 0.04 + 358 * 0.36) / 360), 1, 0, 0.2, 180, 0},
      {"one peak", [](int a) { return a == 7 ? 1.0 : 0.5; }, std::sqrt(90.75 / 360), 1, 7, 0.5, 0,
       360 / 90.75},
      // The minimum is a value of the pattern however large every value is.
      {"all above 1e11", [](int a) { return a == 30 ? 4e11 : 2e11; },
       std::sqrt((16 + 359 * 4) / 360.0) * 1e11, 4e11, 30, 2e11, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = Field(c.f);
    field[360] = 42;  // the closing copy never counts
    PatternStatistics s = ComputeStatistics(field);
    EXPECT_NEAR(s.rms, c.rms, 1e-12 * std::max(1.0, c.rms));
    EXPECT_DOUBLE_EQ(s.maximum, c.max);
    EXPECT_EQ(s.maximumAzimuth, c.maxAz);
    EXPECT_DOUBLE_EQ(s.minimum, c.min);
    EXPECT_EQ(s.minimumAzimuth, c.minAz);
    auto n = ComputeNormalised(field);
    ASSERT_TRUE(n.has_value());
    EXPECT_DOUBLE_EQ(*std::max_element(n->n.begin(), n->n.end()), 1.0);
    if (c.powerFactor > 0) {
      EXPECT_NEAR(n->PowerFactor, c.powerFactor, 1e-9);
    }
  }
  EXPECT_NEAR(ComputeNormalised(Field([](int a) { return a == 7 ? 1.0 : 0.5; }))->rms, 0.502079, 1e-6);
}

// Values near the largest double (a file's 1e999 saturates to it): their squares
// overflow, yet the RMS of finite values is finite, and scaling by it keeps them.
TEST(Statistics, RmsOfHugeValuesDoesNotOverflow) {
  std::array<double, 461> field{};
  const double big = std::numeric_limits<double>::max();
  for (std::size_t a = 0; a < 360; ++a) field[a] = a % 2 ? big : big / 2;
  PatternStatistics s = ComputeStatistics(field);
  ASSERT_TRUE(std::isfinite(s.rms));
  EXPECT_DOUBLE_EQ(s.rms, big * std::sqrt((1 + 0.25) / 2));
  // Ordinary values keep the plain sum to the last bit.
  std::array<double, 461> small{};
  for (std::size_t a = 0; a < 360; ++a) small[a] = 0.1 * static_cast<double>(a % 7);
  double sum = 0;
  for (std::size_t a = 0; a < 360; ++a) sum += small[a] * small[a];
  EXPECT_EQ(ComputeStatistics(small).rms, std::sqrt(sum / 360));

  PatternDocument doc;
  ValuesListState list;
  for (std::size_t a = 0; a < 360; ++a) doc.HorizontalField[a] = field[a];
  ScalePattern(doc, list, ScaleMode::Rms);
  EXPECT_GT(doc.HorizontalField[1], 1.0);  // not 0: divided by a finite RMS
  EXPECT_NEAR(ComputeStatistics(doc.HorizontalField).rms, 1.0, 1e-12);
}

TEST(Statistics, UnnormalisableAndPlotScale) {
  EXPECT_FALSE(ComputeNormalised(Field([](int) { return 0.0; })).has_value());
  EXPECT_FALSE(ComputeNormalised(Field([](int) { return -1.0; })).has_value());
  PatternStatistics zero = ComputeStatistics(Field([](int) { return 0.0; }));
  EXPECT_EQ(zero.maximumAzimuth, 0);
  PatternStatistics one = ComputeStatistics(Field([](int) { return 1.0; }));
  PatternStatistics above = ComputeStatistics(Field([](int a) { return a == 3 ? 1.0001 : 1.0; }));
  EXPECT_EQ(ComputePlotScale(one, one), 1.0);
  EXPECT_EQ(ComputePlotScale(above, one), 0.5);
  EXPECT_EQ(ComputePlotScale(one, above), 0.5);
}

TEST(Scaling, Modes) {
  struct Case {
    const char* name;
    ScaleMode mode;
    std::function<double(int)> f;
    double max, rms;
  } cases[] = {
      {"constant rms", ScaleMode::Rms, [](int) { return 1.0; }, 1, 1},
      {"constant max", ScaleMode::Maximum, [](int) { return 1.0; }, 1, 1},
      {"max 0.5", ScaleMode::Maximum, [](int a) { return a % 2 ? 0.5 : 0.25; }, 1, std::sqrt((0.25 + 1) / 2)},
      {"at threshold", ScaleMode::Maximum, [](int) { return 0.01; }, 0.01, 0.01},
      {"above threshold", ScaleMode::Maximum, [](int) { return 0.0101; }, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc = FigDocument(c.f, c.f);
    ValuesListState list;
    std::string caption = ScalePattern(doc, list, c.mode);
    EXPECT_EQ(caption, "CALL#77");
    EXPECT_EQ(list.Caption, "CALL#77");
    for (const auto* field : {&doc.HorizontalField, &doc.VerticalField}) {
      PatternStatistics s = ComputeStatistics(*field);
      EXPECT_NEAR(s.maximum, c.max, 1e-12);
      EXPECT_NEAR(s.rms, c.rms, 1e-12);
    }
    EXPECT_EQ(list.List2.size(), 360u);
  }
  // Maximum 0.5 and RMS 0.25: RMS mode gives maximum 2 and RMS 1.
  auto f = [](int a) { return a < 90 ? 0.5 : 0.0; };  // rms = sqrt(90*0.25/360) = 0.25
  PatternDocument doc = FigDocument(f, f);
  ValuesListState list;
  ScalePattern(doc, list, ScaleMode::Rms);
  PatternStatistics s = ComputeStatistics(doc.HorizontalField);
  EXPECT_NEAR(s.maximum, 2, 1e-12);
  EXPECT_NEAR(s.rms, 1, 1e-12);
  // A value of 0 has no dB text: after scaling it shows none rather than a stale one.
  EXPECT_EQ(doc.HorizontalDb[200], "");
  EXPECT_EQ(doc.HorizontalDb[0], "6.021");
}

TEST(Scaling, PatVerticalAndEmptyDocumentAreLeftAlone) {
  PatternDocument doc;
  ValuesListState list;
  LoadPatternBytes(doc, "o.pat", vantrel::testing::PatBytes([](int a) { return a == 0 ? 0.8 : 0.4; }));
  ScalePattern(doc, list, ScaleMode::Maximum);
  EXPECT_EQ(doc.VerticalField[5], 1e-9);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[0], 1.0);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[1], 0.5);

  PatternDocument empty;
  ValuesListState emptyList;
  EXPECT_EQ(ScalePattern(empty, emptyList, ScaleMode::Rms), "#");
  EXPECT_EQ(empty.HorizontalField[0], 0);
  EXPECT_EQ(empty.HorizontalDb[0], "");
  EXPECT_EQ(emptyList.Rows[0].h, "0.000");
}

TEST(Rotation, AnswerRange) {
  struct Case {
    const char* answer;
    bool accepted;
  } cases[] = {
      {"90", true}, {"-90", true}, {"359", true},  {"-359", true},   {"360", false}, {"-360", false},
      {"", true},   {"abc", true}, {"10.5", true}, {"359.5", false}, {"1e3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(RotationAnswerAccepted(c.answer), c.accepted);
  }
}

TEST(Rotation, ShiftsValuesAndTurnsHeaderAngles) {
  auto h = [](int a) { return 0.2 + a / 1000.0; };
  auto v = [](int a) { return 0.1 + a / 2000.0; };
  struct Case {
    const char* answer;
    int shift;
    const char* textaz;
  } cases[] = {{"90", 90, "90"}, {"-90", 270, "270"}, {"359", 359, "359"},  {"-359", 1, "1"},
               {"", 0, "0"},     {"abc", 0, "0"},     {"10.5", 10, "10.5"}, {"10.6", 11, "10.6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    PatternDocument doc = FigDocument(h, v);
    ValuesListState list;
    RotatePattern(doc, list, c.answer);
    EXPECT_EQ(OptionalNumberText(doc.Textaz), c.textaz);
    EXPECT_TRUE(doc.Text3);
    for (int a = 0; a < 360; ++a) {
      auto to = static_cast<std::size_t>((a + c.shift) % 360);
      ASSERT_DOUBLE_EQ(doc.HorizontalField[to], h(a));
      ASSERT_DOUBLE_EQ(doc.VerticalField[to], v(a));
      ASSERT_EQ(doc.HorizontalDb[to], *DbText(h(a)));
    }
    EXPECT_EQ(list.List2.size(), 360u);
    EXPECT_EQ(ValuesListState::ListItem(list.List2, 0), doc.HorizontalField[0]);
    EXPECT_EQ(list.Rows[0].h, NumberText(doc.HorizontalField[0]));  // unrounded
    EXPECT_EQ(list.Rows[9].az, " 9°");
  }
}

TEST(Rotation, HeaderAngleCorrections) {
  struct Case {
    const char* angle;
    const char* anti;
    const char* answer;
    const char* angleAfter;
    const char* antiAfter;
  } cases[] = {
      {"45", "45", "90", "135", "135"},
      {"350", "350", "20", " 10", "10"},
      {"340", "340", "20", "360", "360"},
      {" 0", "0", "-90", "270", "270"},
      {"", "", "0", "0", "0"},
      {"-30", "-800", "0", " 330", "280"},
      {"1000", "1000", "0", " 640", "280"},
      {"720", "720", "0", " 360", "360"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.angle) + " + " + c.answer);
    PatternDocument doc;
    for (int f : {6, 18, 19, 20}) doc.HeaderFields[static_cast<std::size_t>(f)] = c.angle;
    doc.HeaderFields[21] = " 7";
    if (*c.anti) doc.antitext = ReadNumber(c.anti);
    ValuesListState list;
    RotatePattern(doc, list, c.answer);
    for (int f : {6, 18, 19, 20}) EXPECT_EQ(doc.HeaderFields[static_cast<std::size_t>(f)], c.angleAfter) << f;
    EXPECT_EQ(doc.HeaderFields[21], " 7");
    EXPECT_EQ(OptionalNumberText(doc.antitext), c.antiAfter);
  }
}

TEST(Rotation, HugeBracketAnglesEndInsideTheCircle) {
  // A damaged file's bracket angle far beyond a turn must not spin the correction for ever.
  for (const char* anti : {"1E+300", "-1E+300", "1.7E+308", "123456789012", "-0"}) {
    SCOPED_TRACE(anti);
    PatternDocument doc;
    doc.antitext = ReadNumber(anti);
    ValuesListState list;
    RotatePattern(doc, list, "0");
    double v = doc.antitext.value();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 360);
    EXPECT_NE(OptionalNumberText(doc.antitext), "-0");
  }
}

TEST(Rotation, TwoHalfTurnsRestoreValues) {
  PatternDocument doc =
      FigDocument([](int a) { return 0.3 + a / 997.0; }, [](int a) { return 0.2 + a / 1999.0; });
  PatternDocument before = doc;
  ValuesListState list;
  RotatePattern(doc, list, "180");
  RotatePattern(doc, list, "180");
  EXPECT_EQ(doc.HorizontalField, before.HorizontalField);
  EXPECT_EQ(doc.VerticalField, before.VerticalField);
  EXPECT_EQ(doc.Textaz, 360.0);
  EXPECT_TRUE(doc.Text3);
}

TEST(Comments, Sentences) {
  struct Case {
    const char* name;
    const char* f14;
    const char* f15;
    const char* f17;
    const char* textaz;
    bool rotated;
    const char* plate;
    const char* expected;
    const char* anti = "240";  // empty: the file had no bracket item
  } cases[] = {
      {"leg", "y", "n", "l", "0", false, "0",
       "Comments: Top mounted The antenna is mounted on the  120° tower leg. "},
      {"leg + bracket", "y", "y", "l", "0", false, "0",
       "Comments: Top mounted The antenna is mounted on the  120° tower leg.  The anti-rotation bracket is "
       "attached to the 240° tower leg. "},
      {"face", "y", "y", "f", "0", false, "0",
       "Comments: Top mounted The antenna is mounted on the 60° tower face. "},
      {"no sketch", "n", "y", "l", "0", false, "0", "Comments: Top mounted"},
      {"unknown mount", "y", "n", "x", "0", false, "0", "Comments: "},
      {"bracket without 14", "", "y", "l", "0", false, "0",
       "Comments:  The anti-rotation bracket is attached to the 240° tower leg. "},
      {"rotated", "n", "n", "l", "90", true, "0",
       "Comments: Top mounted Pattern rotated 90°. Comments may not include rotation. "},
      {"index plate", "n", "n", "l", "90", true, "1",
       "Comments: Top mounted This tower has a rotatable index plate. "},
      {"plate before rotation", "n", "n", "l", "0", false, "1", "Comments: Top mounted"},
      {"no bracket item", "y", "y", "l", "0", false, "0",
       "Comments: Top mounted The antenna is mounted on the  120° tower leg.  The anti-rotation bracket is "
       "attached to the ° tower leg. ",
       ""},
      {"full turn", "n", "n", "l", "360", true, "0",
       "Comments: Top mounted Pattern rotated 360°. Comments may not include rotation. "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc;
    doc.HeaderFields[13] = "Top mounted";
    doc.HeaderFields[14] = c.f14;
    doc.HeaderFields[15] = c.f15;
    doc.HeaderFields[17] = c.f17;
    doc.HeaderFields[19] = " 120";
    doc.HeaderFields[6] = "60";
    doc.HeaderFields[10] = c.plate;
    if (*c.anti) doc.antitext = ReadNumber(c.anti);
    doc.Textaz = ReadNumber(c.textaz);
    doc.Text3 = c.rotated;
    EXPECT_EQ(BuildCommentsText(doc), c.expected);
  }
}

TEST(ValuesList, RefreshRowsCopyAndScroll) {
  PatternDocument doc = FigDocument([](int a) { return a == 3 ? 0.0 : 0.5; }, [](int) { return 1.0; });
  ValuesListState list;
  RefreshDbAndLists(doc, list);
  EXPECT_EQ(list.Rows[3].h, "0.000");
  EXPECT_EQ(list.Rows[3].dbh, "");
  EXPECT_EQ(list.Rows[1].h, "0.500");
  list.RebuildCopy();
  list.ScrollTo(350);
  EXPECT_EQ(list.Rows[0].az, " 350°");
  EXPECT_EQ(list.Rows[9].az, " 359°");
  list.ScrollTo(0);
  EXPECT_EQ(list.Rows[3].dbh, "-480.000");  // the copy's exact zero becomes 1e-24
  EXPECT_EQ(list.Rows[3].h, "0.000");
  EXPECT_EQ(PowerFactorTip("0.500"), "Power Factor: 0.250");

  // Emptied lists (a .PAT load) read as zeros on the next rebuild.
  list.ClearLists();
  list.RebuildCopy();
  list.ScrollTo(0);
  EXPECT_EQ(list.Rows[0].v, "0.000");
  EXPECT_EQ(list.Rows[0].e, "-480.000");
  list.ScrollTo(400);
  EXPECT_EQ(list.ScrollValue, 350);
}

TEST(SineCosine, TablesUseTheShortPi) {
  ViewState view;
  FillSineCosineTables(view);
  EXPECT_LT(view.SineTable[90], 1.0);
  EXPECT_NEAR(view.SineTable[90], 1.0, 1e-10);
  EXPECT_GT(view.CosineTable[90], 0.0);
  EXPECT_NEAR(view.SineTable[270], -1.0, 1e-9);
  EXPECT_NE(view.SineTable[720], 0.0);
  EXPECT_NEAR(view.SineTable[720], std::sin(4 * 3.14159), 1e-9);
}
