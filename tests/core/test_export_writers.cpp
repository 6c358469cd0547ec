#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/export/Export.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "export_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

constexpr Component kH = Component::Horizontal;
constexpr Component kV = Component::Vertical;

std::vector<std::string> Lines(const WriteResult& r) {
  EXPECT_TRUE(r.Ok()) << r.error;
  return SplitCrLfLines(r.bytes);
}

// A .PAT load leaves the vertical component at 1e-9 everywhere.
PatternDocument PatLoaded() {
  PatternDocument doc;
  std::string bytes;
  for (int a = 0; a < 360; ++a) bytes += a == 0 ? "1\r\n" : "0.5\r\n";
  LoadPatternBytes(doc, "x.PAT", bytes);
  return doc;
}

}  // namespace

TEST(ExportProbeText, TitleLinesAndPrintFormDataLines) {
  PatternDocument doc = ConstantPattern(0.5);
  doc.HorizontalField[0] = 1;
  doc.HorizontalField[45] = 0.707;
  doc.HorizontalField[359] = 0.25;
  doc.HorizontalField[100] = 1.234567890123456;  // all 15 significant digits, unrounded
  doc.HorizontalField[200] = -0.25;
  doc.HorizontalField[300] = 2;  // above 1 after scaling to RMS: as it stands
  auto lines = Lines(ExportProbeText(doc, kH));
  ASSERT_EQ(lines.size(), 362u);
  EXPECT_EQ(lines[0], "Horizontal Polarization");
  EXPECT_EQ(lines[1], "Azimith  Field");
  struct Case {
    int azimuth;
    const char* line;
  } cases[] = {
      {0, " 0     1 "},
      {45, " 45     .707 "},
      {359, " 359     .25 "},
      {1, " 1     .5 "},
      {100, " 100     1.23456789012346 "},
      {200, " 200    -.25 "},
      {300, " 300     2 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.azimuth);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.azimuth) + 2], c.line);
  }
  EXPECT_EQ(Lines(ExportProbeText(doc, kV))[0], "Vertical Polarization");
}

TEST(ExportProbeText, VerticalOfAPatFileIsOneEMinusNineEverywhere) {
  auto lines = Lines(ExportProbeText(PatLoaded(), kV));
  ASSERT_EQ(lines.size(), 362u);
  for (int a = 0; a < 360; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(lines[static_cast<std::size_t>(a) + 2], " " + std::to_string(a) + "     1E-09 ");
  }
}

TEST(ExportProbeText, WritesTheValuesAfterRotation) {
  PatternDocument doc = OnePeakPattern(270, 0.9, 0.3);
  RotatePattern(doc, 90);
  auto lines = Lines(ExportProbeText(doc, kH));
  EXPECT_EQ(lines[2], " 0     .9 ");
  EXPECT_EQ(lines[272], " 270     .3 ");
}

TEST(ExportComStudy, HeaderFiguresAndEveryFifthNormalisedValue) {
  struct Case {
    const char* name;
    PatternDocument doc;
    const char* rms;
    const char* powerFactor;
  } cases[] = {
      {"one peak at 0", OnePeakPattern(0), "Pattern RMS=.502", "Power Factor=3.967"},
      {"constant 1", ConstantPattern(1), "Pattern RMS=1.", "Power Factor=1."},
      {"constant 0.3", ConstantPattern(0.3), "Pattern RMS=1.", "Power Factor=1."},
      {"peak 2 at 0 (scaled to RMS)", OnePeakPattern(0, 2, 1), "Pattern RMS=.502", "Power Factor=3.967"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = Lines(ExportComStudy(c.doc, kH));
    ASSERT_EQ(lines.size(), 74u);
    EXPECT_EQ(lines[0], c.rms);
    EXPECT_EQ(lines[1], c.powerFactor);
    EXPECT_EQ(Lines(ExportComStudy(c.doc, kV)), lines);
  }
  auto peak = Lines(ExportComStudy(OnePeakPattern(0), kH));
  EXPECT_EQ(peak[2], "1.000");
  for (std::size_t i = 3; i < 74; ++i) EXPECT_EQ(peak[i], "0.500") << i;
}

TEST(ExportComStudy, MaximumBetweenTheWrittenAzimuthsStillSetsTheScale) {
  // The maximum 0.8 stands at 3 degrees alone: no written line carries 1.000, yet
  // every value is divided by 0.8 and the figures count all 360 values.
  PatternDocument doc = OnePeakPattern(3, 0.8, 0.4);
  auto lines = Lines(ExportComStudy(doc, kH));
  ASSERT_EQ(lines.size(), 74u);
  EXPECT_EQ(lines[0], "Pattern RMS=.502");
  EXPECT_EQ(lines[1], "Power Factor=3.967");
  for (std::size_t i = 2; i < 74; ++i) EXPECT_EQ(lines[i], "0.500") << i;
}

TEST(ExportComStudy, VerticalOfAPatFileNormalisesToOne) {
  auto lines = Lines(ExportComStudy(PatLoaded(), kV));
  ASSERT_EQ(lines.size(), 74u);
  EXPECT_EQ(lines[0], "Pattern RMS=1.");
  EXPECT_EQ(lines[1], "Power Factor=1.");
  for (std::size_t i = 2; i < 74; ++i) EXPECT_EQ(lines[i], "1.000") << i;
}

TEST(ExportSpreadsheet, TitleAndThreeColumns) {
  PatternDocument doc = ConstantPattern(0.5);
  doc.HorizontalField[0] = 1;
  doc.HorizontalField[7] = 1.2;
  doc.HorizontalField[45] = 0.70711;
  doc.HorizontalField[200] = 1e-9;
  auto lines = Lines(ExportSpreadsheet(doc, kH));
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[0], "'Azmuth', 'Field Value', 'dB Gain'");
  struct Case {
    int azimuth;
    const char* line;
  } cases[] = {
      {0, "0, 1.000, 0.000000"},    {7, "7, 1.200, 1.583625"},        {45, "45, 0.707, -3.010260"},
      {90, "90, 0.500, -6.020600"}, {200, "200, 0.000, -180.000000"}, {359, "359, 0.500, -6.020600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.azimuth);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.azimuth) + 1], c.line);
  }
}

TEST(ExportSpreadsheet, ValuesOfZeroOrBelowGetTheFiniteGainFloor) {
  PatternDocument doc = ConstantPattern(0);
  doc.VerticalField[1] = -0.25;
  doc.VerticalField[2] = -0.0;
  WriteResult r = ExportSpreadsheet(doc, kV);
  auto lines = Lines(r);
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[1], "0, 0.000, -480.000000");
  EXPECT_EQ(lines[2], "1, -0.250, -480.000000");
  EXPECT_EQ(lines[3], "2, 0.000, -480.000000");
  EXPECT_EQ(r.bytes.find("INF"), std::string::npos);
  EXPECT_EQ(r.bytes.find("NAN"), std::string::npos);
  // The floor is the gain of the stand-in the values list uses for an exact zero.
  EXPECT_DOUBLE_EQ(SpreadsheetGainDb(1e-24), kSpreadsheetGainFloorDb);
}

TEST(ExportEdx, NamingLineAndAlignedNormalisedLines) {
  struct Case {
    const char* callSign;
    const char* figure;
    Component component;
    const char* first;
  } cases[] = {
      {"AB1", "77", kH, "'AB177 h  ',1.00,1"},
      {"  AB1 ", " 77  ", kV, "'AB177 v  ',1.00,1"},
      {"", "", kH, "' h  ',1.00,1"},
      {"KVXR", "", kV, "'KVXR v  ',1.00,1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    PatternDocument doc = OnePeakPattern(0, 1, 0.7071);
    doc.HeaderFields[field::CallSign] = c.callSign;
    doc.HeaderFields[field::FigureNumber] = c.figure;
    auto lines = Lines(ExportEdx(doc, c.component));
    ASSERT_EQ(lines.size(), 361u);
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], "  0     1.000");
    EXPECT_EQ(lines[10], "  9     0.707");
    EXPECT_EQ(lines[46], " 45     0.707");
    EXPECT_EQ(lines[360], "359     0.707");
  }
}

TEST(ExportEdx, NormalisesToTheMaximumWhateverTheScale) {
  PatternDocument atMax = OnePeakPattern(10, 1, 0.25);
  atMax.HorizontalField[200] = 1;  // the maximum twice: 1.000 at both
  PatternDocument doubled = atMax;
  for (int a = 0; a < 360; ++a) doubled.HorizontalField[static_cast<std::size_t>(a)] *= 2;
  auto lines = Lines(ExportEdx(atMax, kH));
  EXPECT_EQ(lines[11], " 10     1.000");
  EXPECT_EQ(lines[201], "200     1.000");
  EXPECT_EQ(lines[1], "  0     0.250");
  EXPECT_EQ(ExportEdx(doubled, kH).bytes, ExportEdx(atMax, kH).bytes);

  auto pat = Lines(ExportEdx(PatLoaded(), kV));
  ASSERT_EQ(pat.size(), 361u);
  for (std::size_t i = 1; i < 361; ++i) EXPECT_TRUE(pat[i].ends_with("     1.000")) << pat[i];
}

// The name stands between single quotes and EDX has no escape for a quote in it:
// a "'" from the call sign or figure number becomes "_", so the name cannot end early.
TEST(ExportEdx, AQuoteInTheNameIsReplaced) {
  PatternDocument doc = ConstantPattern(1);
  doc.HeaderFields[field::CallSign] = "O'HARE";
  doc.HeaderFields[field::FigureNumber] = "1',9,9";
  auto lines = Lines(ExportEdx(doc, kH));
  EXPECT_EQ(lines[0], "'O_HARE1_,9,9 h  ',1.00,1");
}

TEST(ExportEdx, NamingLineIsWrittenInTheFilesCodePage) {
  PatternDocument doc = ConstantPattern(1);
  doc.HeaderFields[field::CallSign] = "K\xC3\x89";                     // K, E acute
  doc.HeaderFields[field::FigureNumber] = "\xE2\x82\xAC\xE2\x86\x92";  // euro sign, an arrow
  std::string bytes = ExportEdx(doc, kH).bytes;
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "'K\xC9\x80? h  ',1.00,1");
}

TEST(ExportNormalised, ComponentWithoutAPositiveValueWritesNothing) {
  struct Case {
    const char* name;
    double value;
  } cases[] = {{"zero", 0}, {"negative", -0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc = ConstantPattern(c.value);
    doc.HorizontalField[0] = 1;  // only the horizontal component can be normalised
    for (auto format : {ExportFormat::ComStudy, ExportFormat::Edx}) {
      WriteResult r = ExportPattern(format, doc, kV);
      EXPECT_FALSE(r.Ok());
      EXPECT_TRUE(r.bytes.empty());
      EXPECT_EQ(r.error,
                "The vertical pattern has no value above 0, so it cannot be normalised "
                "to a maximum of 1 and nothing was saved.");
      EXPECT_TRUE(ExportPattern(format, doc, kH).Ok());
    }
    // The formats that write the values as they stand still write them.
    EXPECT_TRUE(ExportProbeText(doc, kV).Ok());
    EXPECT_TRUE(ExportSpreadsheet(doc, kV).Ok());
  }
}

TEST(ExportNormalised, ElementsBeyondTheAzimuthsAreIgnored) {
  PatternDocument doc = ConstantPattern(0.5);
  doc.HorizontalField[360] = 9;  // a stale closing copy
  doc.HorizontalField[400] = 9;
  auto lines = Lines(ExportEdx(doc, kH));
  EXPECT_EQ(lines[1], "  0     1.000");
  EXPECT_EQ(Lines(ExportComStudy(doc, kH))[1], "Power Factor=1.");
}

// Every example, both components, all four formats: the shape of each file.
TEST(ExportExamples, EveryFormatHasItsShape) {
  struct Format {
    ExportFormat format;
    std::size_t lines;
  } formats[] = {{ExportFormat::ProbeText, 362},
                 {ExportFormat::ComStudy, 74},
                 {ExportFormat::Spreadsheet, 361},
                 {ExportFormat::Edx, 361}};
  for (const char* name : {"KVXR-directional.fig", "WQMB-facemount.fig", "omni-KTLN.pat"}) {
    PatternDocument doc = LoadExample(name);
    for (Component component : {kH, kV}) {
      for (const auto& f : formats) {
        SCOPED_TRACE(std::string(name) + " format " + std::to_string(static_cast<int>(f.format)) +
                     (component == kH ? " h" : " v"));
        WriteResult r = ExportPattern(f.format, doc, component);
        auto lines = Lines(r);
        EXPECT_EQ(lines.size(), f.lines);
        for (unsigned char ch : r.bytes) EXPECT_TRUE(ch == '\r' || ch == '\n' || (ch >= 0x20 && ch < 0x7F));
        if (f.format == ExportFormat::Edx || f.format == ExportFormat::ComStudy) {
          std::size_t first = f.format == ExportFormat::Edx ? 1 : 2;
          double largest = 0;
          for (std::size_t i = first; i < lines.size(); ++i)
            largest = std::max(largest, ReadNumber(lines[i].substr(lines[i].size() - 5)));
          EXPECT_LE(largest, 1.0);
          if (f.format == ExportFormat::Edx) {
            EXPECT_EQ(largest, 1.0);
          }
        }
      }
    }
  }
}

// Reference files, compared byte for byte. To accept a deliberate change of a
// format, run the test once with VANTREL_REGENERATE_GOLDEN=1 and review the diff.
TEST(ExportExamples, MatchTheReferenceFiles) {
  struct Case {
    const char* example;
    ExportFormat format;
    Component component;
    const char* golden;
  } cases[] = {
      {"KVXR-directional.fig", ExportFormat::ProbeText, kH, "KVXR4417-Ah.txt"},
      {"KVXR-directional.fig", ExportFormat::ComStudy, kH, "KVXR4417-Ah.comstudy.pat"},
      {"WQMB-facemount.fig", ExportFormat::Spreadsheet, kV, "WQMB5120v.csv"},
      {"WQMB-facemount.fig", ExportFormat::Edx, kH, "WQMB5120h.edx.pat"},
      {"omni-KTLN.pat", ExportFormat::Edx, kV, "omni-KTLNv.edx.pat"},
  };
  const bool regenerate = std::getenv("VANTREL_REGENERATE_GOLDEN") != nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    std::string path = std::string(VANTREL_TEST_DATA) + "/golden/" + c.golden;
    WriteResult r = ExportPattern(c.format, LoadExample(c.example), c.component);
    ASSERT_TRUE(r.Ok()) << r.error;
    if (regenerate) {
      std::ofstream(path, std::ios::binary) << r.bytes;
      continue;
    }
    std::string expected = ReadFileBytes(path);
    ASSERT_FALSE(expected.empty()) << "missing reference " << path;
    EXPECT_EQ(r.bytes, expected);
  }
}
