// Document -> each format -> document: the values come back within what the format
// writes (two decimals of dB, four of field), and exactly through .FIG and .PAT.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "core/formats/CsvFormat.h"
#include "core/formats/EdxFormat.h"
#include "core/formats/Interchange.h"
#include "core/formats/MsiFormat.h"
#include "core/formats/OwnFormats.h"
#include "core/model/NumberText.h"
#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

struct Sample {
  std::string name;
  PatternDocument doc;
};

PatternDocument FromFile(const std::string& path, PatternFormat format) {
  Read r = ReadAs(format, FileBytes(path), {}, path);
  EXPECT_TRUE(r.Ok()) << r.result.error;
  return r.doc;
}

PatternDocument Made(const std::function<double(int)>& h, const std::function<double(int)>& v) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) {
    doc.HorizontalField[a] = h(a);
    doc.VerticalField[a] = v(a);
  }
  doc.HeaderFields[field::AntennaType] = "Test pattern";
  return doc;
}

std::vector<Sample> Samples() {
  std::vector<Sample> s;
  s.push_back(
      {"KVXR-directional.fig", FromFile(VANTREL_EXAMPLES "/KVXR-directional.fig", PatternFormat::Fig)});
  s.push_back({"WQMB-facemount.fig", FromFile(VANTREL_EXAMPLES "/WQMB-facemount.fig", PatternFormat::Fig)});
  s.push_back({"omni-KTLN.pat", FromFile(VANTREL_EXAMPLES "/omni-KTLN.pat", PatternFormat::Pat)});
  s.push_back(
      {"deep nulls",
       Made([](int a) { return a % 90 == 45 ? 1e-7 : 0.5 + 0.5 * std::cos(a * std::numbers::pi / 90); },
            [](int a) { return a == 200 ? 3e-6 : 0.8; })});
  s.push_back({"exact zeros", Made([](int a) { return a >= 100 && a < 140 ? 0.0 : 1.0; },
                                   [](int a) { return a % 2 ? 0.0 : 0.3; })});
  s.push_back({"maximum at 359", Made([](int a) { return a == 359 ? 1.0 : 0.2 + a / 500.0; },
                                      [](int a) { return a == 359 ? 0.9 : 0.1; })});
  s.push_back({"values above 1",
               Made([](int a) { return 1.7 - a / 400.0; }, [](int a) { return 1.05 + (a % 7) / 10.0; })});
  return s;
}

// How far a value may move through a format's written precision.
double Allowed(PatternFormat format, double value) {
  switch (format) {
    case PatternFormat::Msi:
    case PatternFormat::Adf:  // two decimals of dB; nothing (0) comes back as -180 dB
      return std::fabs(value) * (std::pow(10, 0.005 / 20) - 1) + 1e-9 + 1e-15;
    case PatternFormat::Edx:  // four decimals of field, nothing written as 0.0001
      return (value < 0.5e-4 ? 1e-4 : 0.5e-4) + 1e-12;
    case PatternFormat::Csv:  // four decimals of field
      return 0.5e-4 + 1e-12;
    default: return 0;
  }
}

void ExpectSameValues(const std::array<double, 461>& written, const std::array<double, 461>& read,
                      PatternFormat format) {
  for (int a = 0; a < 360; ++a) {
    if (format == PatternFormat::Fig || format == PatternFormat::Pat)
      ASSERT_EQ(read[a], written[a]) << "azimuth " << a;
    else
      ASSERT_NEAR(read[a], written[a], Allowed(format, written[a])) << "azimuth " << a;
  }
}

}  // namespace

TEST(FormatRoundTrip, EverySampleThroughEveryFormatAndBack) {
  for (const Sample& sample : Samples()) {
    for (PatternFormat format : {PatternFormat::Fig, PatternFormat::Pat, PatternFormat::Msi,
                                 PatternFormat::Adf, PatternFormat::Edx, PatternFormat::Csv}) {
      for (Component component : {Component::Horizontal, Component::Vertical}) {
        SCOPED_TRACE(sample.name + " as " + std::string(FormatName(format)) +
                     (component == Component::Horizontal ? " h" : " v"));
        if (ComponentIsEmpty(sample.doc, component) && format != PatternFormat::Fig) continue;
        WriteOptions options;
        options.component = component;
        if (format == PatternFormat::Adf && !ComponentIsEmpty(sample.doc, Component::Vertical))
          options.component.reset();
        WriteResult w = WritePattern(format, sample.doc, options);
        ASSERT_TRUE(w.Ok()) << w.error;
        Read r = ReadAs(format, w.bytes);
        ASSERT_TRUE(r.Ok()) << r.result.error << "\n" << w.bytes.substr(0, 300);
        EXPECT_FALSE(r.HasNote("resampled"));
        if (format == PatternFormat::Fig) {
          ExpectSameValues(sample.doc.HorizontalField, r.doc.HorizontalField, format);
          ExpectSameValues(sample.doc.VerticalField, r.doc.VerticalField, format);
          break;
        }
        if (format == PatternFormat::Adf && !options.component) {
          ExpectSameValues(sample.doc.HorizontalField, r.doc.HorizontalField, format);
          ExpectSameValues(sample.doc.VerticalField, r.doc.VerticalField, format);
          break;
        }
        // Single-pattern formats come back as the horizontal component.
        const auto& written =
            component == Component::Horizontal ? sample.doc.HorizontalField : sample.doc.VerticalField;
        const auto& read = format == PatternFormat::Adf && component == Component::Vertical
                               ? r.doc.VerticalField
                               : r.doc.HorizontalField;
        ExpectSameValues(written, read, format);
        if (format != PatternFormat::Pat && format != PatternFormat::Csv) {
          EXPECT_EQ(r.doc.HeaderFields[field::AntennaType], PatternTitle(sample.doc, ""));
        }
      }
    }
  }
}

// Whatever doubles a document holds, the .FIG and .PAT files give them back bit for bit.
TEST(FormatRoundTrip, FigAndPatAreExactForAnyValues) {
  std::mt19937_64 rng(20071116);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> exponent(-30, 5);
  for (int round = 0; round < 20; ++round) {
    PatternDocument doc;
    for (int a = 0; a < 360; ++a) {
      doc.HorizontalField[a] = unit(rng) * std::pow(10.0, exponent(rng));
      doc.VerticalField[a] = round % 2 ? unit(rng) : -unit(rng) * 1e-3;
    }
    WriteResult fig = WriteFig(doc);
    ASSERT_TRUE(fig.Ok()) << fig.error;
    Read r = ReadAs(PatternFormat::Fig, fig.bytes);
    WriteResult pat = WritePat(doc, Component::Horizontal);
    ASSERT_TRUE(pat.Ok()) << pat.error;
    Read p = ReadAs(PatternFormat::Pat, pat.bytes);
    for (int a = 0; a < 360; ++a) {
      ASSERT_EQ(r.doc.HorizontalField[a], doc.HorizontalField[a]) << NumberText(doc.HorizontalField[a]);
      ASSERT_EQ(r.doc.VerticalField[a], doc.VerticalField[a]);
      ASSERT_EQ(p.doc.HorizontalField[a], doc.HorizontalField[a]);
    }
  }
}

// A document read from a .FIG file is written back to one that reads the same:
// header, comments with the index-plate mark, the trailer and its derived fields.
TEST(FormatRoundTrip, FigHeaderAndTrailerComeBackTheSame) {
  struct Case {
    const char* header;
    const char* comments;
    const char* trailer;
  } cases[] = {
      {"Kestrel Bay, OR~KVXR~4417-A~98.7~KFM-4DA~Guyed~0~03/14/2007~Leg~~~~~", "Plain.",
       "y,y,2,l,120,0,35,0"},
      {"A~B~~~~~~~~9~X~11~12~", "Index plate\\", "y,n,0,f,0,0,0,60"},
      {"A~B~~~~~~~~~~~~", "", "n,n,,l,-30,-45,400,-.5"},
      {"A~B~~~~~~~~~~~~", "quoted trailer", "\" y\",\"a,b\",7,x,,1,2,3"},
      {"A~B~~~~~~~~~~~~", "no bracket item", "y,y,2,f"},
      {"A~B~C~D~E~F~G~H~I~J~K~L~M~13~14~15~16~17~18~19~20~21~f22~f23~f24~f25~", "extended",
       "y,y,1,l,240,1,2,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header + std::string(" / ") + c.trailer);
    std::string bytes = std::string(c.header) + c.comments + "\x03\r\n";
    for (int a = 0; a < 360; ++a) bytes += NumberText(0.5 + a / 1000.0) + (a % 10 == 9 ? "\r\n" : ",");
    bytes += "\r\n";
    for (int a = 0; a < 360; ++a) bytes += NumberText(0.25 + a / 2000.0) + (a % 10 == 9 ? "\r\n" : ",");
    bytes += std::string(c.trailer) + "\r\n";
    Read first = ReadAs(PatternFormat::Fig, bytes);
    WriteResult w = WriteFig(first.doc);
    ASSERT_TRUE(w.Ok()) << w.error;
    Read second = ReadAs(PatternFormat::Fig, w.bytes);
    for (int i = 0; i < 26; ++i)
      EXPECT_EQ(second.doc.HeaderFields[i], first.doc.HeaderFields[i]) << "field " << i;
    EXPECT_EQ(second.doc.antitext, first.doc.antitext);
    EXPECT_EQ(second.doc.HorizontalDb, first.doc.HorizontalDb);
    EXPECT_EQ(second.doc.VerticalDb, first.doc.VerticalDb);
  }
}

TEST(FormatRoundTrip, SameFormatKeepsWhatTheDocumentCannotHold) {
  // MSI: the elevation cut, the gain and the vendor keys.
  std::string msi =
      "NAME Panel\r\nMAKE Acme\r\nFREQUENCY 98.1\r\nGAIN 7.5 dBi\r\nTILT ELECTRICAL\r\nX_KEY 4\r\nHORIZONTAL "
      "360\r\n" +
      Table([](int a) { return std::to_string(a) + " " + std::to_string(a % 30) + ".25"; }) +
      "VERTICAL 181\r\n" +
      Table([](int a) { return std::to_string(a) + " " + std::to_string(a % 17); }, 0, 180);
  Read r = ReadAs(PatternFormat::Msi, msi);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  WriteOptions options;
  options.source = &*r.result.source;
  WriteResult w = WriteMsi(r.doc, options);
  // The half circle is written whole: the angles above the horizon get the floor.
  ASSERT_EQ(w.notes.size(), 1u);
  EXPECT_NE(w.notes[0].find("covers only depression 0..180 degrees"), std::string::npos) << w.notes[0];
  EXPECT_NE(w.bytes.find("GAIN 7.5 dBi\r\nTILT ELECTRICAL\r\nX_KEY 4\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("VERTICAL 360\r\n0 0.00\r\n1 1.00\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n180 10.00\r\n181 100.00\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n359 100.00\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n17 17.25\r\n"), std::string::npos) << "azimuth 17 of the horizontal cut";

  // EDX: the elevation slices.
  std::string edx = "'Panel',7.1,1\r\n" +
                    Table([](int a) { return std::to_string(a) + ",0.5"; }, 0, 350, 10) +
                    "999\r\n2,3\r\n0\r\n-5,0.5\r\n0,1\r\n5,0.5\r\n180\r\n-5,0.1\r\n0,0.2\r\n5,0.1\r\n";
  r = ReadAs(PatternFormat::Edx, edx);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  options.source = &*r.result.source;
  w = WriteEdx(r.doc, options);
  // Resampled onto the whole degrees, linearly in field.
  EXPECT_NE(w.bytes.find("999\r\n2, 11\r\n0\r\n-5, 0.5000\r\n-4, 0.6000\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n5, 0.5000\r\n180\r\n-5, 0.1000\r\n"), std::string::npos);
  EXPECT_EQ(w.bytes.substr(0, 20), "'Panel',7.10,1\r\n0, 0");

  // Without a source or an elevation cut, the neutral forms are said.
  PatternDocument flat = r.doc;
  flat.ElevationCuts.clear();
  w = WriteEdx(flat, {});
  EXPECT_NE(w.bytes.find("999\r\n0, 0\r\n"), std::string::npos);
  EXPECT_EQ(w.notes.size(), 1u);
  w = WriteMsi(flat, {});
  EXPECT_NE(w.bytes.find("GAIN 0 dBd"), std::string::npos);
  EXPECT_EQ(w.notes.size(), 2u);
}

TEST(FormatWrite, TvStudyCsvRowsAndSteps) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) doc.HorizontalField[a] = a == 359 ? 1.0 : 0.5;
  WriteOptions options;
  WriteResult w = WriteTvStudyCsv(doc, options);
  EXPECT_EQ(w.bytes.substr(0, 40), "azimuth,relative_field\r\n0,0.5000\r\n1,0.50");
  EXPECT_EQ(std::count(w.bytes.begin(), w.bytes.end(), '\n'), 1 + 360);
  options.csvStep = 10;
  w = WriteTvStudyCsv(doc, options);
  EXPECT_EQ(std::count(w.bytes.begin(), w.bytes.end(), '\n'), 1 + 36);
  EXPECT_NE(w.bytes.find("\r\n350,0.5000\r\n"), std::string::npos);
  options.csvStep = 2.5;
  w = WriteTvStudyCsv(doc, options);
  EXPECT_NE(w.bytes.find("\r\n2.500,0.5000\r\n5,0.5000\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n357.500,0.5000\r\n"), std::string::npos);
}

TEST(FormatWrite, HeaderFieldsSetAsAFigFileWouldCarryThem) {
  PatternDocument doc;
  std::string error;
  EXPECT_TRUE(SetHeaderField(doc, 0, "Kestrel Bay, OR", error));
  EXPECT_FALSE(SetHeaderField(doc, 1, "KA~BC", error));
  EXPECT_NE(error.find("'~'"), std::string::npos);
  EXPECT_FALSE(SetHeaderField(doc, field::Comments, "ends\\", error));
  EXPECT_TRUE(SetHeaderField(doc, field::BracketAzimuth, "120", error));
  EXPECT_EQ(doc.HeaderFields[18], " 121");
  EXPECT_EQ(OptionalNumberText(doc.antitext), "120");
  EXPECT_TRUE(SetHeaderField(doc, field::LegAzimuth, "-30", error));
  EXPECT_EQ(doc.HeaderFields[19], "-30");
  WriteResult w = WriteFig(doc);
  ASSERT_TRUE(w.Ok()) << w.error;
  Read r = ReadAs(PatternFormat::Fig, w.bytes);
  EXPECT_EQ(r.doc.HeaderFields[0], "Kestrel Bay, OR");
  EXPECT_EQ(r.doc.HeaderFields[18], " 121");
  EXPECT_EQ(OptionalNumberText(r.doc.antitext), "120");
  EXPECT_EQ(r.doc.HeaderFields[19], "-30");
}
