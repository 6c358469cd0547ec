// Every file a writer of the format table makes reads back through the same
// row's reader with the same values, for every example and third-party file;
// and what a format cannot hold is refused or changed with a note, never written
// so that it reads back as something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/formats/AntFormat.h"
#include "core/formats/EdxFormat.h"
#include "core/formats/Elevation.h"
#include "core/formats/FormatTable.h"
#include "core/formats/MsiFormat.h"
#include "core/formats/NsmaFormat.h"
#include "core/model/NumberText.h"
#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

struct InputFile {
  std::string path;
  PatternFormat format;
};

std::vector<InputFile> Inputs() {
  std::vector<InputFile> files;
  for (const char* folder : {VANTREL_EXAMPLES, VANTREL_THIRD_PARTY}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string path = entry.path().generic_string();
      std::string ending = entry.path().extension().string();
      // The makers' .prn files are MSI files under another ending.
      std::optional<PatternFormat> format = ending == ".prn" ? PatternFormat::Msi : FormatFromPath(path);
      if (ending == ".txt" && path.find("table") != std::string::npos) format = PatternFormat::Csv;
      if (format) files.push_back({path, *format});
    }
  }
  return files;
}

// How far a value may move through a format's written precision: two decimals
// of dB or four of field.
double Allowed(PatternFormat format, double field) {
  if (format == PatternFormat::Fig || format == PatternFormat::Pat) return 0;
  if (format == PatternFormat::Edx || format == PatternFormat::Csv) return 0.5e-4 + 1e-12;
  return std::fabs(field) * (std::pow(10, 0.005 / 20) - 1) + 1e-9;
}

TEST(FormatWriteBack, EveryWriterOfTheTableReadsBackEveryFile) {
  std::vector<InputFile> inputs = Inputs();
  ASSERT_GE(inputs.size(), 8u) << "the examples folder is missing";
  for (const InputFile& input : inputs) {
    Read in = ReadAs(input.format, FileBytes(input.path), {}, input.path);
    ASSERT_TRUE(in.Ok()) << input.path << ": " << in.result.error;
    for (const FormatEntry& row : PatternFormatTable()) {
      // The probe text and ComStudy exports have no reader.
      if (!row.write || !row.readBackAs) continue;
      SCOPED_TRACE(input.path + " -> " + std::string(row.longTitle));
      WriteOptions options;
      options.source = in.result.source ? &*in.result.source : nullptr;
      WriteResult w = row.write(in.doc, options);
      if (!w.Ok()) continue;  // a refusal is fine; a file that does not read back is not
      PatternDocument back;
      PatternRead again =
          FormatEntryOf(*row.readBackAs).read(back, "back" + std::string(row.writtenEnding), w.bytes, {});
      ASSERT_TRUE(again.Ok()) << again.error << "\n" << w.bytes.substr(0, 400);
      Component written = options.component.value_or(Component::Horizontal);
      const auto& before = written == Component::Horizontal ? in.doc.HorizontalField : in.doc.VerticalField;
      if (!row.ForConvert()) {
        // The exports write 3 decimals, the EDX one of the pattern divided by its maximum.
        const double top = *std::max_element(before.begin(), before.begin() + 360);
        const double backTop =
            *std::max_element(back.HorizontalField.begin(), back.HorizontalField.begin() + 360);
        const double scale = row.format == PatternFormat::EdxExport ? top / backTop : 1;
        for (int a = 0; a < 360; ++a)
          ASSERT_NEAR(back.HorizontalField[a] * scale, before[a], 1e-3 * std::max(1.0, top))
              << "azimuth " << a;
        continue;
      }
      for (int a = 0; a < 360; a += 1)
        ASSERT_NEAR(back.HorizontalField[a], before[a], Allowed(row.format, before[a])) << "azimuth " << a;
      // The main elevation cut comes back where it was, and nothing where it was not.
      std::optional<std::size_t> main =
          MainElevationCut(in.doc.ElevationCuts, ElevationPolarisation::Unknown);
      if (!main || back.ElevationCuts.empty()) continue;
      ElevationCut plane = WholePlane(in.doc.ElevationCuts, *main);
      std::optional<std::size_t> backMain =
          MainElevationCut(back.ElevationCuts, ElevationPolarisation::Unknown);
      ASSERT_TRUE(backMain);
      const ElevationCut& cut = back.ElevationCuts[*backMain];
      for (int d = -90; d <= 90; ++d) {
        std::optional<double> was = FieldAtDepression(plane, d);
        std::optional<double> is = FieldAtDepression(cut, d);
        if (!was || !is) continue;
        // Resampled onto whole degrees: linear in field between neighbours.
        double slack = std::fabs(d - std::round(d)) > 0 ? 0.05 : 0.5e-4 + 2 * Allowed(row.format, *was);
        if (plane.points.size() < 181) slack = std::max(slack, 0.02);
        ASSERT_NEAR(*is, *was, slack) << "depression " << d;
      }
      // Above the horizon a cut that did not reach there has no gain.
      if (!FieldAtDepression(plane, -60)) {
        std::optional<double> is = FieldAtDepression(cut, -60);
        EXPECT_LT(is.value_or(0), 1e-3);
      }
    }
  }
}

// Builds an NSMA file from its cuts' records and data lines.
std::string Nsma(const std::string& cuts, const std::string& units = "GUNITS:,DBI/DBR\r\n") {
  return "REVNUM:,NSMA WG16.99.050\r\nANTMAN:,Acme\r\nMODNUM:,X\r\n" + units + "MDGAIN:,5\r\n" + cuts +
         "ENDFIL:,EOF\r\n";
}

std::string AzimuthCut(const std::string& polari = "H/H", const std::string& value = "0") {
  return "PATCUT:,AZ\r\nPOLARI:," + polari + "\r\nNUPOIN:,361\r\nFSTLST:,-180,180\r\n" +
         Table([&](int a) { return std::to_string(a) + "," + value; }, -180, 180);
}

std::string EdxAzimuths() {
  return Table([](int a) { return std::to_string(a) + ", 1"; }, 0, 350, 10);
}

TEST(FormatWriteBack, ValuesAFormatCannotHoldAreRefusedOnTheirLine) {
  struct Case {
    const char* what;
    PatternFormat format;
    std::string bytes;
    const char* error;  // a part of the error, with the line
  };
  const std::vector<Case> cases = {
      {"NSMA elevation far beyond the circle", PatternFormat::Adf,
       Nsma(AzimuthCut() +
            "PATCUT:,EL\r\nPOLARI:,H/H\r\nNUPOIN:,2\r\nFSTLST:,-1000000,0\r\n-1000000,-3\r\n0,0\r\n"),
       "line 375: elevation '-1000000' is outside -180..180"},
      {"EDX elevation far beyond straight up", PatternFormat::Edx,
       "'X',2.15,1\r\n" + EdxAzimuths() + "999\r\n1,2\r\n0\r\n1e300,0.5\r\n0,1\r\n",
       "line 41: elevation '1e300' is outside -90..90"},
      {"EDX slice azimuth far beyond the circle", PatternFormat::Edx,
       "'X',2.15,1\r\n" + EdxAzimuths() + "999\r\n1,2\r\n1e300\r\n-1,0.5\r\n0,1\r\n",
       "line 40: azimuth '1e300' of elevation slice 1 of 1 is outside -360..360"},
      // The unit comes after the cut: the ruling is the same as before it.
      {"NSMA negative linear values, GUNITS after the cut", PatternFormat::Adf,
       "REVNUM:,NSMA WG16.99.050\r\nMODNUM:,X\r\n" + AzimuthCut("H/H", "-0.5") +
           "GUNITS:,LIN\r\nENDFIL:,EOF\r\n",
       "line 7: linear value -0.5 is below 0 (point 1 of cut AZ H/H)"},
      {"CSV fractions in a third column on every row", PatternFormat::Csv,
       Table([](int a) { return std::to_string(a) + (a % 2 ? ",0,9999" : ",1,0000"); }),
       "line 1: '0,1,0000' holds a whole number in column 2 and digits beside it, as 360 of 360 rows do: the "
       "values seem to use a decimal comma; separate the columns with ';'"},
  };
  for (const Case& c : cases) {
    Read r = ReadAs(c.format, c.bytes);
    EXPECT_FALSE(r.Ok()) << c.what;
    EXPECT_NE(r.result.error.find(c.error), std::string::npos) << c.what << ": " << r.result.error;
  }
  // The same unit before the cut, for comparison, and a CSV of three meant columns.
  Read before = ReadAs(PatternFormat::Adf, "REVNUM:,NSMA WG16.99.050\r\nMODNUM:,X\r\nGUNITS:,LIN\r\n" +
                                               AzimuthCut("H/H", "-0.5") + "ENDFIL:,EOF\r\n");
  EXPECT_NE(before.result.error.find("line 8: linear value -0.5 is below 0"), std::string::npos)
      << before.result.error;
  std::string named = "azimuth,h,v\r\n" + Table([](int a) { return std::to_string(a) + ",1,5"; });
  EXPECT_TRUE(ReadAs(PatternFormat::Csv, named).Ok());
  ReadOptions third;
  third.csvColumn = "2";
  EXPECT_TRUE(
      ReadAs(PatternFormat::Csv, Table([](int a) { return std::to_string(a) + ",1,5"; }), third).Ok());
}

TEST(FormatWriteBack, NsmaCutsAllCarryTheirPolarisation) {
  // An MSI VERTICAL section says no polarisation; its EL cut still has POLARI.
  std::string msi = "NAME P\r\nHORIZONTAL 360\r\n" + Table([](int a) { return std::to_string(a) + " 0"; }) +
                    "VERTICAL 360\r\n" +
                    Table([](int a) { return std::to_string(a) + " " + std::to_string(a % 9); });
  Read r = ReadAs(PatternFormat::Msi, msi);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  WriteResult w = WriteNsma(r.doc, {});
  ASSERT_TRUE(w.Ok());
  EXPECT_NE(w.bytes.find("PATCUT:,AZ\r\nPOLARI:,H/H\r\nNUPOIN:,361\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("PATCUT:,EL\r\nPOLARI:,C/C\r\nNUPOIN:,361\r\n"), std::string::npos);
  Read back = ReadAs(PatternFormat::Adf, w.bytes);
  ASSERT_TRUE(back.Ok()) << back.result.error;
  ASSERT_EQ(back.doc.ElevationCuts.size(), 1u);
  EXPECT_EQ(back.doc.ElevationCuts[0].polarisation, ElevationPolarisation::Unknown);

  // The composite is neither polarisation, and reads back as the one azimuth pattern.
  WriteOptions composite;
  composite.component = Component::Horizontal;
  composite.composite = true;
  w = WriteNsma(r.doc, composite);
  EXPECT_NE(w.bytes.find("PATCUT:,AZ\r\nPOLARI:,C/C\r\n"), std::string::npos);
  EXPECT_EQ(w.bytes.find("H/H"), std::string::npos);
  back = ReadAs(PatternFormat::Adf, w.bytes);
  ASSERT_TRUE(back.Ok()) << back.result.error;
  EXPECT_NEAR(back.doc.HorizontalField[0], 1, 1e-9);
}

TEST(FormatWriteBack, EdxNameAndSlicesStayWithinTheFormat) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) doc.HorizontalField[a] = 1;
  doc.HeaderFields[field::AntennaType] = "8-bay, 2 d";
  auto cut = [](std::optional<double> azimuth, ElevationPolarisation p) {
    ElevationCut c;
    c.label = "c";
    c.azimuth = azimuth;
    c.polarisation = p;
    c.points = {{-10, 0.5}, {0, 1}, {10, 0.5}};
    return c;
  };
  // The same plane for both polarisations, an azimuth given as -90 and as 270.
  doc.ElevationCuts = {cut(0, ElevationPolarisation::Horizontal), cut(0, ElevationPolarisation::Vertical),
                       cut(-90, ElevationPolarisation::Unknown), cut(270, ElevationPolarisation::Unknown)};
  WriteResult w = WriteEdx(doc, {});
  ASSERT_TRUE(w.Ok()) << w.error;
  EXPECT_EQ(w.bytes.substr(0, 14), "'8-bay; 2 d',2");
  // Readers take the logarithm of each value: none is written as 0.
  doc.HorizontalField[7] = 0;
  EXPECT_NE(WriteEdx(doc, {}).bytes.find("\r\n7, 0.0001\r\n"), std::string::npos);
  doc.HorizontalField[7] = 1;
  EXPECT_NE(w.bytes.find("999\r\n2, 21\r\n0\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n270\r\n-10, 0.5000\r\n"), std::string::npos);
  Read back = ReadAs(PatternFormat::Edx, w.bytes);
  ASSERT_TRUE(back.Ok()) << back.result.error;
  EXPECT_EQ(back.doc.ElevationCuts.size(), 2u);

  // More directions than EDX has slices for: refused, not written.
  doc.ElevationCuts.clear();
  for (int k = 0; k < 361; ++k) doc.ElevationCuts.push_back(cut(k * 0.5, ElevationPolarisation::Unknown));
  w = WriteEdx(doc, {});
  EXPECT_FALSE(w.Ok());
  EXPECT_EQ(w.error, "361 elevation slices at different azimuths; EDX holds at most 360");
  EXPECT_TRUE(w.bytes.empty());
}

TEST(FormatWriteBack, MsiKeepsOnlyKeysThatStayThemselvesInAscii) {
  std::string msi =
      "NAME P\r\nFREQUENCY 98\r\nFR\xC3\x89QUENCY 500\r\n\xC2\xB3\r\nHORIZONTAL\xC2\xB0 x\r\n"
      "X_KEY caf\xE9\r\nHORIZONTAL 360\r\n" +
      Table([](int a) { return std::to_string(a) + " 0"; });
  Read r = ReadAs(PatternFormat::Msi, msi);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  WriteOptions options;
  options.source = &*r.result.source;
  WriteResult w = WriteMsi(r.doc, options);
  ASSERT_TRUE(w.Ok());
  EXPECT_EQ(w.bytes.find("500"), std::string::npos) << w.bytes.substr(0, 200);
  EXPECT_EQ(w.bytes.find("\r\n3\r\n"), std::string::npos);
  EXPECT_EQ(w.bytes.find("HORIZONTAL deg"), std::string::npos);
  EXPECT_NE(w.bytes.find("X_KEY cafe\r\n"), std::string::npos) << w.bytes.substr(0, 120);
  int dropped = 0;
  for (const std::string& n : w.notes)
    dropped += n.find("its keyword is not plain ASCII") != std::string::npos;
  EXPECT_EQ(dropped, 3);
  Read back = ReadAs(PatternFormat::Msi, w.bytes);
  ASSERT_TRUE(back.Ok()) << back.result.error;
  EXPECT_EQ(back.doc.HeaderFields[field::Frequency], "98");
}

TEST(FormatWriteBack, RadioMobileFilesReadAndWriteBothPlanes) {
  std::string bytes = FileBytes(VANTREL_EXAMPLES "/panel-tilt8.ant");
  Read r = ReadAs(PatternFormat::Ant, bytes);
  ASSERT_TRUE(r.Ok()) << r.result.error;
  EXPECT_FALSE(r.HasNote("must agree"));
  ASSERT_EQ(r.doc.ElevationCuts.size(), 1u);
  // 8 degrees below the horizon, where the file's vertical maximum lies (line 459).
  std::optional<double> beam = FieldAtDepression(r.doc.ElevationCuts[0], 8);
  ASSERT_TRUE(beam);
  EXPECT_NEAR(*beam, 1, 1e-3);
  EXPECT_LT(*FieldAtDepression(r.doc.ElevationCuts[0], -8), 0.9);
  WriteResult w = WriteAnt(r.doc, {});
  ASSERT_TRUE(w.Ok());
  EXPECT_EQ(w.bytes, bytes) << "a file of whole-degree values is written back byte for byte";

  struct Case {
    const char* what;
    std::string bytes;
    const char* part;  // of the error, or of a note when the file reads
  };
  auto lines = [](int n, const std::function<std::string(int)>& value) {
    std::string t;
    for (int k = 0; k < n; ++k) t += value(k) + "\r\n";
    return t;
  };
  const std::vector<Case> cases = {
      {"V2's 540 values", lines(540, [](int) { return "0"; }), "line 540: the file has 540 values where 720"},
      {"a word", lines(3, [](int) { return "0"; }) + "zero\r\n", "line 4: 'zero' is not a value in dB"},
      {"attenuation", lines(720, [](int k) { return k % 90 ? "3,5" : "0"; }), "read as attenuation"},
      {"planes apart in front", lines(720, [](int k) { return k == 450 ? "-3" : "0"; }),
       "line 1 (0 dB) and line 451 (-3 dB) differ"},
  };
  for (const Case& c : cases) {
    Read bad = ReadAs(PatternFormat::Ant, c.bytes);
    if (bad.Ok())
      EXPECT_TRUE(bad.HasNote(c.part)) << c.what;
    else
      EXPECT_NE(bad.result.error.find(c.part), std::string::npos) << c.what << ": " << bad.result.error;
  }
  EXPECT_NEAR(ReadAs(PatternFormat::Ant, cases[2].bytes).doc.HorizontalField[1], std::pow(10, -3.5 / 20),
              1e-9);
}

}  // namespace
