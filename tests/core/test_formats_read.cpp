// Reading other makers' pattern files into the document: what each format's
// variants mean and where their cuts go.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/export/Export.h"
#include "core/formats/FormatText.h"
#include "core/formats/Resample.h"
#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

double Att(double field) { return -20 * std::log10(field); }

std::string MsiSample(const std::string& header, const std::function<double(int)>& h) {
  std::string bytes = header + "HORIZONTAL 360\r\n";
  for (int a = 0; a < 360; ++a) bytes += std::to_string(a) + " " + formats::Fixed(Att(h(a)), 2) + "\r\n";
  bytes += "VERTICAL 360\r\n";
  for (int a = 0; a < 360; ++a) bytes += std::to_string(a) + " " + std::to_string(a % 40) + "\r\n";
  return bytes;
}

}  // namespace

// The open-licensed sample from another project's generator (see the NOTICE beside it).
TEST(ThirdPartyMsi, HorizontalValuesAreTheFilesAttenuationsAsFieldAndTheElevationCutIsNoComponent) {
  std::string path = VANTREL_THIRD_PARTY "/simulated_05T.msi";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "third-party sample not found at " << path;
  std::string bytes = FileBytes(path);
  Read r = ReadAs(PatternFormat::Msi, bytes);
  ASSERT_TRUE(r.Ok()) << r.result.error;

  // Each written attenuation, read independently of the reader.
  std::size_t h = bytes.find("HORIZONTAL 360\n");
  ASSERT_NE(h, std::string::npos);
  std::istringstream in(bytes.substr(h + 15));
  for (int a = 0; a < 360; ++a) {
    std::string angle, att;
    in >> angle >> att;
    ASSERT_EQ(angle, std::to_string(a));
    EXPECT_EQ(r.doc.HorizontalField[a], std::pow(10.0, -std::stod(att) / 20)) << "azimuth " << a;
    EXPECT_EQ(r.doc.VerticalField[a], 0.0) << "azimuth " << a;
  }
  EXPECT_TRUE(r.HasNote("elevation cut VERTICAL (360 points) is not a component"));
  EXPECT_TRUE(r.HasNote("vertical component empty"));
  EXPECT_FALSE(r.HasNote("resampled"));
  ASSERT_TRUE(r.result.source);
  EXPECT_EQ(*r.result.source->gain, 19.09);
  EXPECT_EQ(r.result.source->gainUnit, "dBi");
  EXPECT_EQ(r.doc.HeaderFields[field::Frequency], "1845");
  EXPECT_EQ(r.doc.HeaderFields[field::AntennaType], "Pattern simulation with beam width 59/7");
  EXPECT_NE(r.doc.HeaderFields[field::Comments].find("05T degree downtilt"), std::string::npos);
}

TEST(MsiRead, TakesTheVariantsMakersWrite) {
  auto h = [](int a) { return 0.5 + 0.4 * std::cos(a * std::numbers::pi / 180); };
  struct Case {
    const char* what;
    std::string header;
  } cases[] = {
      {"mixed-case keywords, tabs, leading blanks and blank lines",
       "name\tPanel A\r\n\r\n   make  Acme\r\nFrequency 98.1 MHz\r\nGain\t7.5\r\n\r\n"},
      {"no NAME keyword: the first line is the name",
       "Panel A\r\nMAKE Acme\r\nFREQUENCY 98.1\r\nGAIN 7.5 dBd\r\n"},
      {"vendor keys are passed over",
       "NAME Panel A\r\nX_VENDOR 12 b\r\nMAKE Acme\r\nFREQUENCY 98.1\r\nGAIN 7.5 DBD\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = MsiSample(c.header, h);
    for (char& ch : bytes)
      if (ch == '\r' && c.header.find('\t') != std::string::npos) ch = ' ';  // LF-only lines too
    Read r = ReadAs(PatternFormat::Msi, bytes);
    ASSERT_TRUE(r.Ok()) << r.result.error;
    EXPECT_EQ(r.doc.HeaderFields[field::AntennaType], "Panel A");
    EXPECT_EQ(r.doc.HeaderFields[9], "Acme");
    EXPECT_EQ(r.doc.HeaderFields[field::Frequency], "98.1");
    EXPECT_EQ(*r.result.source->gain, 7.5);
    EXPECT_EQ(r.result.source->gainUnit, "dBd");  // dBd unless the file says dBi
    EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 0.5 * 6e-4);
  }
}

TEST(MsiRead, AsVerticalPutsTheAzimuthPatternIntoTheVerticalComponent) {
  std::string bytes = MsiSample("NAME a\r\n", [](int a) { return a == 10 ? 1.0 : 0.5; });
  ReadOptions options;
  options.as = Component::Vertical;
  Read r = ReadAs(PatternFormat::Msi, bytes, options);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_EQ(r.doc.VerticalField[10], 1.0);
  EXPECT_EQ(r.doc.HorizontalField[10], 0.0);
  EXPECT_TRUE(r.HasNote("horizontal component empty"));
}

TEST(NsmaRead, CutsGoByPolarisationAndElevationCutsAreNoComponent) {
  std::string bytes =
      "REVNUM:,NSMA WG16.99.050,\r\nANTMAN:,Acme,\r\nMODNUM:,FM-2,\r\nLOWFRQ:,88,\r\nHGHFRQ:,108,\r\n"
      "GUNITS:,DBI/DBR,\r\nMDGAIN:,6.5,\r\nNOFREQ:,1,\r\nPATFRE:,98,\r\nNUMCUT:,4,\r\n"
      "PATCUT:,EL,\r\nPOLARI:,V/V,\r\nNUPOIN:,3,\r\nFSTLST:,-10,10,\r\n-10,-3,\r\n0,0,\r\n10,-3,\r\n"
      "PATCUT:,AZ,\r\nPOLARI:,V/"
      "V,\r\nNUPOIN:,5,\r\nFSTLST:,-180,180,\r\n-180,-20,\r\n-90,-6,\r\n0,0,\r\n90,-6,\r\n180,-20,\r\n"
      "PATCUT:,AZ,\r\nPOLARI:,H/V,\r\nNUPOIN:,2,\r\nFSTLST:,0,180,\r\n0,-30,\r\n180,-30,\r\n"
      "PATCUT:,AZ,\r\nPOLARI:,H/"
      "H,\r\nNUPOIN:,4,\r\nFSTLST:,0,270,\r\n0,0,\r\n90,-6.0206,\r\n180,-40,\r\n270,-6.0206,\r\n"
      "ENDFIL:,EOF\r\n";
  Read r = ReadAs(PatternFormat::Adf, bytes);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_EQ(r.doc.HorizontalField[0], 1.0);
  EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 1e-5);
  // Linear in field between 0 (1.0) and 90 (0.5), not in dB.
  EXPECT_NEAR(r.doc.HorizontalField[45], 0.75, 1e-5);
  // Across the seam: 270 (0.5) to 360 (1.0).
  EXPECT_NEAR(r.doc.HorizontalField[315], 0.75, 1e-5);
  EXPECT_NEAR(r.doc.VerticalField[270], std::pow(10, -6.0 / 20), 1e-12);  // -90
  EXPECT_NEAR(r.doc.VerticalField[180], 0.1, 1e-12);                      // -180 and 180 agree
  EXPECT_TRUE(r.HasNote("elevation cut EL V/V (3 points) is not a component"));
  EXPECT_TRUE(r.HasNote("cut AZ H/V passed over"));
  EXPECT_TRUE(r.HasNote("resampled onto whole degrees from 4 points, 90-degree steps, 0..270 degrees"));
  EXPECT_EQ(r.doc.HeaderFields[field::AntennaType], "FM-2");
  EXPECT_EQ(r.doc.HeaderFields[9], "Acme");
  EXPECT_EQ(r.doc.HeaderFields[field::Frequency], "98");
}

TEST(NsmaRead, ValueUnitsFollowGunits) {
  auto file = [](const std::string& gunits, const std::string& gain, const std::string& v0,
                 const std::string& v1) {
    return "REVNUM:,NSMA WG16.99.050\r\nGUNITS:," + gunits + "\r\nMDGAIN:," + gain +
           "\r\nPATCUT:,AZ\r\nPOLARI:,H/H\r\nNUPOIN:,2\r\nFSTLST:,0,180\r\n0," + v0 + "\r\n180," + v1 +
           "\r\nENDFIL:,EOF\r\n";
  };
  struct Case {
    std::string bytes;
    double at180;
  } cases[] = {
      {file("DBI/DBR", "10", "0", "-20"), 0.1},
      {file("LIN", "", "1", "0.25"), 0.25},
      {file("DBI/DBI", "10", "10", "-10"), 0.1},  // absolute gains, relative to MDGAIN
      {file("DBI/DBI", "", "10", "-10"), 0.1},    // no MDGAIN: relative to the largest value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(28, 20));
    Read r = ReadAs(PatternFormat::Adf, c.bytes);
    ASSERT_TRUE(r.Ok()) << r.result.error;
    EXPECT_NEAR(r.doc.HorizontalField[180], c.at180, 1e-12);
    EXPECT_NEAR(r.doc.HorizontalField[0], 1.0, 1e-12);
  }
}

TEST(NsmaRead, ReadsOnlyTheFirstOfSeveralFrequencies) {
  std::string cut = "PATCUT:,AZ\r\nPOLARI:,H/H\r\nNUPOIN:,2\r\nFSTLST:,0,180\r\n0,0\r\n180,-6\r\n";
  std::string bytes = "REVNUM:,NSMA WG16.99.050\r\nNOFREQ:,2\r\nPATFRE:,98\r\nNUMCUT:,1\r\n" + cut +
                      "PATFRE:,104\r\nNUMCUT:,1\r\n" + cut + "ENDFIL:,EOF\r\n";
  Read r = ReadAs(PatternFormat::Adf, bytes);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_TRUE(r.HasNote("several frequencies; those of the first (98 MHz)"));
}

TEST(EdxRead, CommasOrBlanksRelativeDbCoarseStepsAndSlicesKeptOut) {
  std::string bytes = "'Panel 8',  12.1  2\r\n";
  for (int a = 0; a <= 315; a += 45)
    bytes += std::to_string(a) + (a % 90 ? " " : ", ") + (a == 90 ? "-6.0206" : "0") + "\r\n";
  bytes += "999\r\n1, 3\r\n0\r\n-10, 0.5\r\n0, 1\r\n10, 0.5\r\n";
  Read r = ReadAs(PatternFormat::Edx, bytes);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_EQ(r.doc.HeaderFields[field::AntennaType], "Panel 8");
  EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 1e-5);
  EXPECT_NEAR(r.doc.HorizontalField[60], 1 - 0.5 * 15 / 45.0, 1e-5);  // linear in field
  EXPECT_EQ(r.doc.HorizontalField[359], 1.0);
  EXPECT_TRUE(r.HasNote("resampled onto whole degrees from 8 points, 45-degree steps"));
  EXPECT_TRUE(r.HasNote("elevation cut elevation slice at azimuth 0 (3 points) is not a component"));
  for (int a = 0; a < 360; ++a) ASSERT_EQ(r.doc.VerticalField[a], 0.0);
  EXPECT_EQ(*r.result.source->gain, 12.1);
}

// EDX as other programs and our own export write it.
TEST(EdxRead, TakesWhatMakersShip) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) doc.HorizontalField[a] = a == 90 ? 0.5 : 1.0;
  std::string exported = ExportEdx(doc, Component::Horizontal).bytes;
  std::string table;
  for (int a = 0; a < 360; a += 10) table += std::to_string(a) + ", " + (a == 90 ? "0.5" : "1") + "\r\n";
  std::string trailingCommas;
  for (int a = 0; a < 360; a += 10)
    trailingCommas += std::to_string(a) + ", " + (a == 90 ? "0.5," : "1,") + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    const char* note;               // part of a note the read gives, or empty
    std::vector<double> elevation;  // the slice's angles as read, ascending
  } cases[] = {
      {"the viewer's export: the file ends after its azimuth table",
       exported,
       "the file ends after its azimuth table (no 999 and no elevation part)",
       {}},
      {"999 and nothing after it", "'P',0,1\r\n" + table + "999\r\n", "the file ends after 999", {}},
      {"elevation angles descending",
       "'P',0,1\r\n" + table + "999\r\n1, 3\r\n0\r\n0, 1\r\n-45, 0.5\r\n-90, 0.1\r\n",
       "",
       {-90, -45, 0}},
      {"trailing commas after values",
       "'P',0,1,\r\n" + trailingCommas + "999,\r\n1, 2,\r\n0,\r\n-5, 1,\r\n5, 1,\r\n",
       "",
       {-5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = ReadAs(PatternFormat::Edx, c.bytes);
    ASSERT_TRUE(r.Ok()) << r.result.error;
    EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 1e-12);
    EXPECT_NEAR(r.doc.HorizontalField[0], 1.0, 1e-12);
    if (*c.note) {
      EXPECT_TRUE(r.HasNote(c.note));
    }
    std::vector<double> angles;
    for (const PatternCut& cut : r.result.source->cuts)
      if (cut.plane == CutPlane::Elevation)
        for (const PatternPoint& p : cut.points) angles.push_back(p.angle);
    EXPECT_EQ(angles, c.elevation);
  }
  // A descending slice keeps each value with its angle.
  Read r = ReadAs(PatternFormat::Edx, cases[2].bytes);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.result.source->cuts.back().points.front().field, 0.1);
}

TEST(MsiRead, UnusedKeysAreNotedOncePerKeyWithACount) {
  std::string header = "NAME P\r\n";
  for (int i = 0; i < 5000; ++i) header += "A\r\n";
  header += "X_VENDOR 1\r\n";
  for (int i = 0; i < 30; ++i) header += "K" + std::to_string(i) + " v\r\n";
  Read r = ReadAs(PatternFormat::Msi, MsiSample(header, [](int) { return 1.0; }));
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_TRUE(r.HasNote("key A (5000 lines) is not used here; it is written back only into MSI files"));
  EXPECT_TRUE(r.HasNote("key X_VENDOR is not used here"));
  EXPECT_TRUE(r.HasNote("12 more lines of other unused keys"));
  EXPECT_TRUE(r.HasNote("4031 descriptive lines after the first 1000 are not written back"));
  EXPECT_LT(r.result.notes.size(), 40u);
  EXPECT_EQ(r.result.source->extra.size(), 1000u);
}

TEST(CsvRead, DetectsSeparatorHeaderAndDecimalComma) {
  auto rows = [](const std::string& sep, const std::string& point) {
    std::string s;
    for (int a = 0; a < 360; a += 10)
      s += std::to_string(a) + sep + (a == 90 ? "0" + point + "5" : "1") + "\r\n";
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    ReadOptions options;
  } cases[] = {
      {"commas", rows(",", "."), {}},
      {"header and comments", "# made by hand\r\nAzimuth,Field\r\n" + rows(",", "."), {}},
      {"semicolons with decimal comma", "Azimut;Feld\r\n" + rows(";", ","), {}},
      {"semicolons with decimal point", rows(";", "."), {}},
      {"tabs", rows("\t", "."), {}},
      {"quoted header, extra column", "'Az', 'Field', 'dB'\r\n" + rows(", 7, ", "."), {}},
  };
  cases[5].bytes = "'Az', 'dB', 'Field'\r\n";
  for (int a = 0; a < 360; a += 10)
    cases[5].bytes += std::to_string(a) + ", 0, " + (a == 90 ? "0.5" : "1") + "\r\n";
  cases[5].options.csvColumn = "field";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = ReadAs(PatternFormat::Csv, c.bytes, c.options);
    ASSERT_TRUE(r.Ok()) << r.result.error;
    EXPECT_EQ(r.doc.HorizontalField[90], 0.5);
    EXPECT_EQ(r.doc.HorizontalField[85], 0.75);
    EXPECT_EQ(r.doc.HorizontalField[0], 1.0);
  }
}

TEST(CsvRead, ValuesAsDbOrAttenuationAndColumnByNumber) {
  std::string db, att;
  for (int a = 0; a < 360; a += 90) {
    db += std::to_string(a) + ",x," + (a == 90 ? "-6.0205999132796" : "0") + "\n";
    att += std::to_string(a) + ",x," + (a == 90 ? "6.0205999132796" : "0") + "\n";
  }
  ReadOptions options;
  options.csvColumn = "3";
  options.csvValues = CsvValues::Db;
  Read r = ReadAs(PatternFormat::Csv, db, options);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 1e-12);
  options.csvValues = CsvValues::Attenuation;
  r = ReadAs(PatternFormat::Csv, att, options);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_NEAR(r.doc.HorizontalField[90], 0.5, 1e-12);
}

TEST(Resample, LinearInFieldAroundTheSeamAndExactOnWholeDegrees) {
  // Whole degrees given: the values are the file's own, untouched.
  std::vector<PatternPoint> whole;
  for (int a = 0; a < 360; ++a) whole.push_back({double(a), 0.001 * a + 1e-7});
  WholeDegrees w = ResampleToWholeDegrees(whole);
  EXPECT_FALSE(w.resampled);
  for (int a = 0; a < 360; ++a) ASSERT_EQ(w.field[a], whole[a].field);

  // 0 and 360 name one direction: the first written is kept, the other noted when it differs.
  whole.push_back({360, 0.9});
  w = ResampleToWholeDegrees(whole);
  EXPECT_FALSE(w.resampled);
  EXPECT_EQ(w.field[0], 1e-7);
  EXPECT_NE(w.note.find("differ"), std::string::npos);

  // Maximum at 359 and a half-degree grid: whole degrees fall on given points.
  std::vector<PatternPoint> half;
  for (int k = 0; k < 720; ++k) half.push_back({k / 2.0, k == 718 ? 1.0 : 0.5});
  w = ResampleToWholeDegrees(half);
  EXPECT_TRUE(w.resampled);
  EXPECT_EQ(w.field[359], 1.0);
  EXPECT_EQ(w.field[358], 0.5);

  // -180..180 in 20-degree steps: 350 lies between -20 (340) and 0.
  std::vector<PatternPoint> signed20;
  for (int a = -180; a <= 180; a += 20) signed20.push_back({double(a), a == 0 ? 1.0 : 0.0});
  w = ResampleToWholeDegrees(signed20);
  EXPECT_DOUBLE_EQ(w.field[350], 0.5);
  EXPECT_DOUBLE_EQ(w.field[10], 0.5);
  EXPECT_DOUBLE_EQ(w.field[5], 0.75);

  // Only 10..350 given: 0 lies across the seam between 350 and 10.
  std::vector<PatternPoint> seam = {{10, 0.2}, {180, 1.0}, {350, 0.6}};
  w = ResampleToWholeDegrees(seam);
  EXPECT_DOUBLE_EQ(w.field[0], 0.4);
  EXPECT_DOUBLE_EQ(w.field[355], 0.5);

  EXPECT_DOUBLE_EQ(FieldAtAzimuth(std::span<const double>(w.field.data(), 360), 359.5),
                   (w.field[359] + w.field[0]) / 2);
}
