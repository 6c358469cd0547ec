// Damaged files of every format: one error line that names the line and what was
// expected, never a crash and never a document.
#include <gtest/gtest.h>

#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

std::string Lines(int from, int to, int step, const std::string& sep, const std::string& value) {
  return Table([&](int a) { return std::to_string(a) + sep + value; }, from, to, step);
}

const std::string kMsi = "NAME Panel\r\nGAIN 7 dBi\r\nHORIZONTAL 360\r\n" + Lines(0, 359, 1, " ", "1.00") +
                         "VERTICAL 360\r\n" + Lines(0, 359, 1, " ", "2.00");
const std::string kNsmaHead = "REVNUM:,NSMA WG16.99.050\r\nANTMAN:,Acme\r\nGUNITS:,DBI/DBR\r\nNUMCUT:,1\r\n";
const std::string kNsmaCut = "PATCUT:,AZ\r\nPOLARI:,H/H\r\nNUPOIN:,36\r\nFSTLST:,0,350\r\n";
const std::string kNsma = kNsmaHead + kNsmaCut + Lines(0, 350, 10, ",", "-1.0") + "ENDFIL:,EOF\r\n";
const std::string kEdx =
    "'Panel',7,1\r\n" + Lines(0, 350, 10, ", ", "0.5") + "999\r\n1, 2\r\n0\r\n-5, 1\r\n5, 1\r\n";
const std::string kCsv = "Azimuth,Field\r\n" + Lines(0, 350, 10, ",", "0.5");

// `text` with the first occurrence of `from` replaced.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
// `text` cut just before `marker`.
std::string CutBefore(const std::string& text, const std::string& marker) {
  std::size_t at = text.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  return text.substr(0, at);
}

struct BadCase {
  const char* what;
  PatternFormat format;
  std::string bytes;
  std::string expected;  // part of the error line
  ReadOptions options = {};
};

std::vector<BadCase> Cases() {
  using F = PatternFormat;
  return {
      {"msi empty", F::Msi, "", "empty file"},
      {"msi blank lines only", F::Msi, "\r\n \r\n", "empty file"},
      {"msi truncated in the header", F::Msi, "NAME Panel\r\nGAIN 7\r\n",
       "line 2: the file ends without a HORIZONTAL or VERTICAL section"},
      {"msi truncated in HORIZONTAL", F::Msi, CutBefore(kMsi, "100 1.00"),
       "line 103: the file ends after 100 of 360 HORIZONTAL values"},
      {"msi truncated in VERTICAL", F::Msi, CutBefore(kMsi, "7 2.00"),
       "the file ends after 7 of 360 VERTICAL values"},
      {"msi section cut short by the next", F::Msi, Replace(kMsi, "359 1.00\r\n", ""),
       "line 363: expected 'angle attenuation' (HORIZONTAL value 360 of 360), found the keyword line "
       "'VERTICAL 360'"},
      {"msi wrong keyword", F::Msi, Replace(kMsi, "HORIZONTAL 360", "HORIZONTL 360"),
       "line 4: '0 1.00' stands outside a HORIZONTAL or VERTICAL section"},
      {"msi bad count", F::Msi, Replace(kMsi, "HORIZONTAL 360", "HORIZONTAL many"),
       "line 3: expected 'HORIZONTAL n'"},
      {"msi non-numeric value", F::Msi, Replace(kMsi, "12 1.00", "12 1,00"),
       "line 16: '1,00' is not an attenuation in dB (HORIZONTAL value 13 of 360)"},
      {"msi non-numeric angle", F::Msi, Replace(kMsi, "12 1.00", "twelve 1.00"),
       "line 16: 'twelve' is not an angle"},
      {"msi descending", F::Msi, Replace(kMsi, "12 1.00", "10.5 1.00"),
       "line 16: HORIZONTAL angle 10.5 comes after 11; the angles must ascend"},
      {"msi duplicate", F::Msi, Replace(kMsi, "12 1.00", "11 1.00"),
       "line 16: HORIZONTAL angle 11 appears twice (also on line 15)"},
      {"msi missing 0", F::Msi, Replace(Replace(kMsi, "HORIZONTAL 360", "HORIZONTAL 359"), "0 1.00\r\n", ""),
       "no value at HORIZONTAL angle 0"},
      {"msi beyond 360", F::Msi, Replace(kMsi, "359 1.00", "361 1.00"),
       "line 363: HORIZONTAL angle 361 is outside 0..360"},
      {"msi attenuation beyond any field", F::Msi, Replace(kMsi, "12 1.00", "12 -7000"),
       "line 16: attenuation -7000 dB is out of range: its relative field is not a finite number "
       "(HORIZONTAL value 13 of 360)"},
      {"msi count beyond the bound", F::Msi, Replace(kMsi, "HORIZONTAL 360", "HORIZONTAL 1e300"),
       "line 3: expected 'HORIZONTAL n' with the number of values (1 to 100000)"},
      {"msi three words", F::Msi, Replace(kMsi, "12 1.00", "12 1.00 dB"),
       "line 16: expected 'angle attenuation'"},

      {"nsma empty", F::Adf, "", "empty file"},
      {"nsma truncated in the header", F::Adf, kNsmaHead, "line 4: the file ends without ENDFIL:,EOF"},
      {"nsma truncated in the cut header", F::Adf, kNsmaHead + "PATCUT:,AZ\r\nPOLARI:,H/H\r\n",
       "line 6: the file ends without ENDFIL:,EOF"},
      {"nsma truncated in the data", F::Adf, CutBefore(kNsma, "100,"),
       "line 18: the file ends after 10 of 36 data lines of cut AZ H/H"},
      {"nsma without ENDFIL", F::Adf, CutBefore(kNsma, "ENDFIL"),
       "line 44: the file ends without ENDFIL:,EOF"},
      {"nsma wrong keyword", F::Adf, Replace(kNsma, "PATCUT", "PATCUX"),
       "line 6: POLARI outside a pattern cut (expected PATCUT:, first)"},
      {"nsma data before NUPOIN", F::Adf, Replace(kNsma, "NUPOIN:,36\r\n", ""),
       "line 8: '0,-1.0' is neither a KEY:,value record nor a data line"},
      {"nsma not an NSMA file", F::Adf, "0,1\r\n10,1\r\n", "line 1: '0,1' is not an NSMA record"},
      {"nsma non-numeric", F::Adf, Replace(kNsma, "30,-1.0", "30,-1.0x"),
       "line 12: '-1.0x' is not a value (point 4 of cut AZ H/H)"},
      {"nsma descending", F::Adf, Replace(kNsma, "30,-1.0", "5,-1.0"),
       "line 12: angle 5 comes after 20; the angles must ascend"},
      {"nsma duplicate", F::Adf, Replace(kNsma, "30,-1.0", "20,-1.0"),
       "line 12: angle 20 appears twice (also on line 11)"},
      {"nsma missing 0", F::Adf,
       Replace(Replace(kNsma, "FSTLST:,0,350", "FSTLST:,5,350"), "0,-1.0", "5,-1.0"), "no value at angle 0"},
      {"nsma beyond 360", F::Adf,
       Replace(Replace(kNsma, "FSTLST:,0,350", "FSTLST:,0,370"), "350,-1.0", "370,-1.0"),
       "angle 370 is outside 0..360"},
      {"nsma more data than NUPOIN", F::Adf, Replace(kNsma, "NUPOIN:,36", "NUPOIN:,35"),
       "line 44: more data lines in cut AZ H/H than NUPOIN says (35)"},
      {"nsma fewer data than NUPOIN", F::Adf, Replace(kNsma, "NUPOIN:,36", "NUPOIN:,37"),
       "line 45: cut AZ H/H has 36 data lines where NUPOIN says 37"},
      {"nsma FSTLST disagrees", F::Adf, Replace(kNsma, "FSTLST:,0,350", "FSTLST:,0,355"),
       "runs from 0 to 350 where FSTLST says 0 to 355"},
      {"nsma NUMCUT disagrees", F::Adf, Replace(kNsma, "NUMCUT:,1", "NUMCUT:,2"),
       "NUMCUT says 2 cuts; the file has 1"},
      {"nsma NUMCUT beyond any count", F::Adf, Replace(kNsma, "NUMCUT:,1", "NUMCUT:,1e300"),
       "line 4: NUMCUT '1e300' is not a number of cuts (0 to 10000)"},
      {"nsma NUMCUT 1e19", F::Adf, Replace(kNsma, "NUMCUT:,1", "NUMCUT:,1e19"), "line 4: NUMCUT '1e19'"},
      {"nsma NUMCUT fraction", F::Adf, Replace(kNsma, "NUMCUT:,1", "NUMCUT:,1.5"), "line 4: NUMCUT '1.5'"},
      {"nsma NUPOIN beyond any count", F::Adf, Replace(kNsma, "NUPOIN:,36", "NUPOIN:,1e19"),
       "line 7: NUPOIN '1e19' is not a number of points (1 to 100000)"},
      {"nsma DBR beyond any field", F::Adf,
       Replace(Replace(kNsma, "DBI/DBR", "DBD/DBR"), "30,-1.0", "30,7000"),
       "line 12: 7000 dB is out of range: its relative field is not a finite number (point 4 of cut AZ H/H)"},
      {"nsma DBI against a huge negative gain", F::Adf,
       Replace(Replace(kNsma, "DBI/DBR", "DBI/DBI\r\nMDGAIN:,-1e300"), "0,-1.0", "0,5"),
       "line 10: 5 dBi against MDGAIN -1E+300 is out of range"},
      {"nsma unknown GUNITS", F::Adf, Replace(kNsma, "DBI/DBR", "DBI/XYZ"),
       "line 3: GUNITS 'DBI/XYZ' is not one of"},
      // A cut in neither plane leaves nothing to read (one of elevation cuts alone is read).
      {"nsma only a cut of another plane", F::Adf, Replace(kNsma, "PATCUT:,AZ", "PATCUT:,XY"),
       "no azimuth pattern in the file"},

      {"edx empty", F::Edx, "", "empty file"},
      {"edx header without quotes", F::Edx, Replace(kEdx, "'Panel',7,1", "Panel,7,1"),
       "line 1: expected 'name',gain,kind with the name in single quotes"},
      {"edx wrong kind", F::Edx, Replace(kEdx, "'Panel',7,1", "'Panel',7,3"), "line 1: kind 3 is neither 1"},
      {"edx header short", F::Edx, Replace(kEdx, "'Panel',7,1", "'Panel',7"),
       "line 1: expected the gain and the kind"},
      // A table that stops half-way shows it by the step back round to 0.
      {"edx truncated in the azimuth table", F::Edx, CutBefore(kEdx, "200, "),
       "line 21: a step of 170 degrees across the seam from 190 back to 0"},
      {"edx truncated in a slice", F::Edx, CutBefore(kEdx, "\r\n5, 1"),
       "line 41: the file ends after 1 of 2 points of elevation slice 1 of 1"},
      {"edx truncated before a slice", F::Edx, CutBefore(kEdx, "0\r\n-5"),
       "the file ends where the azimuth of elevation slice 1 of 1 was expected"},
      {"edx non-numeric", F::Edx, Replace(kEdx, "30, 0.5", "30, half"),
       "line 5: 'half' is not a value (azimuth table, value 4)"},
      {"edx descending", F::Edx, Replace(kEdx, "30, 0.5", "5, 0.5"), "line 5: azimuth 5 comes after 20"},
      {"edx duplicate", F::Edx, Replace(kEdx, "30, 0.5", "20, 0.5"), "line 5: azimuth 20 appears twice"},
      {"edx missing 0", F::Edx, Replace(kEdx, "0, 0.5\r\n10", "10"), "no value at azimuth 0"},
      {"edx beyond 360", F::Edx, Replace(kEdx, "350, 0.5", "365, 0.5"), "azimuth 365 is outside 0..360"},
      {"edx step above 45", F::Edx, "'P',0,1\r\n0,1\r\n90,1\r\n180,1\r\n270,1\r\n999\r\n0,0\r\n",
       "line 3: a step of 90 degrees from 0 to 90 is above the 45 degrees allowed"},
      {"edx negative field", F::Edx, Replace(kEdx, "30, 0.5", "30, -0.5"),
       "line 5: relative field -0.5 is below 0 (azimuth table, value 4)"},
      {"edx negative field in a slice", F::Edx, Replace(kEdx, "\r\n5, 1", "\r\n5, -1"),
       "line 42: relative field -1 is below 0 (point 2 of elevation slice 1 of 1)"},
      {"edx elevation neither ascending nor descending", F::Edx,
       Replace(kEdx, "1, 2\r\n0\r\n-5, 1\r\n5, 1", "1, 3\r\n0\r\n0, 1\r\n-5, 1\r\n5, 1"),
       "line 43: elevation 5 comes after -5; the angles must keep descending"},
      {"edx slices beyond the bound", F::Edx, Replace(kEdx, "1, 2\r\n", "1e300, 2\r\n"),
       "line 39: expected 'slices, points' (two whole numbers, at most 360"},
      {"edx dB beyond any field", F::Edx,
       Replace(Replace(kEdx, "'Panel',7,1", "'Panel',7,2"), "30, 0.5", "30, 7000"),
       "line 5: 7000 dB is out of range: its relative field is not a finite number (azimuth table, value 4)"},
      {"edx text after the slices", F::Edx, kEdx + "7, 7\r\n",
       "line 43: '7, 7' follows the last elevation slice (the header said 1 slices, 2 points each)"},

      {"csv empty", F::Csv, "", "empty file"},
      {"csv comments only", F::Csv, "# nothing\r\n#\r\n", "empty file"},
      {"csv header only", F::Csv, "Azimuth,Field\r\n", "line 1: only a header row"},
      {"csv no separator", F::Csv, "0 1\r\n10 1\r\n",
       "line 1: expected azimuth and value separated by ',', ';' or a tab"},
      {"csv truncated line", F::Csv, Replace(kCsv, "30,0.5", "30"), "line 5: expected at least 2 columns"},
      {"csv wrong header later", F::Csv, kCsv + "Azimuth,Field\r\n",
       "line 38: 'Azimuth' in column 1 is not an azimuth"},
      {"csv non-numeric", F::Csv, Replace(kCsv, "30,0.5", "30,0.5.1"),
       "line 5: '0.5.1' in column 2 is not a number (expected relative field)"},
      {"csv descending", F::Csv, Replace(kCsv, "30,0.5", "5,0.5"), "line 5: azimuth 5 comes after 20"},
      {"csv duplicate", F::Csv, Replace(kCsv, "30,0.5", "20,0.5"), "line 5: azimuth 20 appears twice"},
      {"csv missing 0", F::Csv, Replace(kCsv, "0,0.5\r\n10", "10"),
       "no value at azimuth 0: the first is at 10"},
      {"csv beyond 360", F::Csv, Replace(kCsv, "350,0.5", "400,0.5"),
       "line 37: azimuth 400 is outside 0..360"},
      {"csv mixed ranges", F::Csv, "-90,1\r\n0,1\r\n270,1\r\n",
       "line 3: azimuth 270 after -90: the angles must run within 0..360 or within -180..180"},
      {"csv negative field", F::Csv, Replace(kCsv, "30,0.5", "30,-0.5"),
       "relative field -0.5 is below 0 (use --values db"},
      {"csv unknown column", F::Csv, kCsv, "no value column named 'gain'",
       ReadOptions{{}, {}, "gain", CsvValues::Field}},
      {"csv column 1", F::Csv, kCsv, "--column 1: the value column is a number from 2 up",
       ReadOptions{{}, {}, "1", CsvValues::Field}},
      {"csv dB beyond any field", F::Csv, Replace(kCsv, "30,0.5", "30,7000"),
       "line 5: 7000 dB is out of range: its relative field is not a finite number (column 2)",
       ReadOptions{{}, {}, "", CsvValues::Db}},
      {"csv attenuation beyond any field", F::Csv, Replace(kCsv, "30,0.5", "30,-7000"),
       "line 5: attenuation -7000 dB is out of range", ReadOptions{{}, {}, "", CsvValues::Attenuation}},
      {"csv decimal commas under a header", F::Csv,
       "Azimuth,Field\r\n0,1,0\r\n90,0,915\r\n180,0,5\r\n270,0,25\r\n",
       "line 2: '0,1,0' has one more field than the header: the values seem to use a decimal comma; "
       "separate the columns with ';'"},
      {"csv decimal commas without a header", F::Csv, "0,1\r\n90,0,915\r\n180,0,5\r\n270,1\r\n",
       "line 2: '90,0,915' has one more field than line 1: the values seem to use a decimal comma"},
      {"csv more points than any cut may hold", F::Csv, Lines(0, 100000, 1, ",", "1"),
       "line 100001: more than 100000 points in one cut"},
      {"csv nan", F::Csv, Replace(kCsv, "30,0.5", "30,nan"), "'nan' in column 2 is not a number"},
  };
}

}  // namespace

TEST(FormatBadInput, OneLineErrorNamingTheLineAndNoDocument) {
  for (const BadCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    Read r = ReadAs(c.format, c.bytes, c.options);
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.result.error.find(c.expected), std::string::npos) << r.result.error;
    EXPECT_EQ(r.result.error.find('\n'), std::string::npos) << r.result.error;
    EXPECT_FALSE(r.result.source.has_value());
  }
}

// The good files behind the table read, so each case fails for its own damage.
TEST(FormatBadInput, TheUndamagedFilesRead) {
  EXPECT_TRUE(ReadAs(PatternFormat::Msi, kMsi).Ok()) << ReadAs(PatternFormat::Msi, kMsi).result.error;
  EXPECT_TRUE(ReadAs(PatternFormat::Adf, kNsma).Ok()) << ReadAs(PatternFormat::Adf, kNsma).result.error;
  EXPECT_TRUE(ReadAs(PatternFormat::Edx, kEdx).Ok()) << ReadAs(PatternFormat::Edx, kEdx).result.error;
  EXPECT_TRUE(ReadAs(PatternFormat::Csv, kCsv).Ok()) << ReadAs(PatternFormat::Csv, kCsv).result.error;
}
