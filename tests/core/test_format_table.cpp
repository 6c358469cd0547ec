// The one table of formats: what the command line, the viewer and the README take
// from it, reading by format rather than by name, and the text the writers of
// other makers' formats put down.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "FigBuilder.h"
#include "core/formats/FormatTable.h"
#include "core/formats/FormatText.h"
#include "core/formats/OutputFormats.h"
#include "core/formats/OwnFormats.h"
#include "core/ops/DocumentOps.h"
#include "formats_test_support.h"

namespace vantrel {
namespace {

using testing::FileBytes;
using testing::ReadAs;

PatternDocument FigDoc() { return ReadAs(PatternFormat::Fig, testing::FigBuilder().Bytes()).doc; }

TEST(FormatTable, ReadmeTableIsTheProgramsTable) {
  const std::string readme = FileBytes(std::string(VANTREL_EXAMPLES) + "/../README.md");
  const std::size_t start = readme.find("| Format | Ending |");
  ASSERT_NE(start, std::string::npos) << "README has no format table";
  std::size_t end = start;
  while (end < readme.size() && readme[end] == '|') end = readme.find('\n', end) + 1;
  EXPECT_EQ(readme.substr(start, end - start), FormatTableMarkdown())
      << "the README's format table differs from the program's: paste FormatTableMarkdown() into it";
}

TEST(FormatTable, NamesAndEndingsFindTheirEntry) {
  std::string exportWords;
  for (const FormatEntry& e : PatternFormatTable()) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_EQ(&FormatEntryOf(e.format), &e);
    EXPECT_NE(e.write, nullptr);
    if (!e.ForConvert()) {
      // The exports are written only, by `vantrel export` and the Save menu: no
      // --from or --to word, no ending, no reader of their own.
      exportWords += (exportWords.empty() ? "" : " ") + std::string(e.name);
      EXPECT_NE(FormatFromName(e.name), e.format);
      EXPECT_TRUE(e.endings.empty());
      EXPECT_EQ(e.read, nullptr);
      EXPECT_EQ(e.supportsFile, nullptr);
      EXPECT_TRUE(e.exportAs.has_value());
      continue;
    }
    EXPECT_EQ(FormatFromName(e.name), e.format);
    EXPECT_EQ(FormatFromName(formats::Upper(e.name)), e.format);
    for (std::string_view alias : e.aliases) EXPECT_EQ(FormatFromName(alias), e.format);
    for (std::string_view ending : e.endings) {
      EXPECT_EQ(FormatFromPath("dir.x/name" + std::string(ending)), e.format);
      EXPECT_EQ(FormatFromPath("NAME" + formats::Upper(ending)), e.format);
    }
    EXPECT_NE(e.read, nullptr);
    EXPECT_EQ(e.readBackAs, e.format);
  }
  EXPECT_EQ(exportWords, "probe comstudy csv edx");
  // .pat is ours: EDX shares it and is only read when named.
  EXPECT_EQ(FormatFromPath("x.pat"), PatternFormat::Pat);
  EXPECT_FALSE(FormatFromPath("x.txt"));
  EXPECT_FALSE(FormatFromPath("folder.msi/x"));
  EXPECT_EQ(FormatNameList(), "fig, pat, msi, adf, edx, csv or ant");
  EXPECT_EQ(FormatEndingList(), ".fig, .pat, .msi, .pln, .adf, .csv or .ant");
}

// Our own files are read as the format says, whatever the name: the name only
// appears in a .PAT file's caption.
TEST(FormatTable, OwnFormatsAreReadByFormatNotByName) {
  std::string pat;
  for (int a = 0; a < 360; ++a) pat += a == 90 ? "1\r\n" : ".5\r\n";
  testing::Read asPat = ReadAs(PatternFormat::Pat, pat, {}, "values.txt");
  ASSERT_TRUE(asPat.Ok());
  EXPECT_EQ(asPat.result.outcome.windowCaption, "Pattern File values.txt");
  EXPECT_EQ(asPat.doc.HorizontalField[90], 1);

  testing::Read asFig = ReadAs(PatternFormat::Fig, testing::FigBuilder().Bytes(), {}, "pattern.bak");
  ASSERT_TRUE(asFig.Ok());
  EXPECT_EQ(asFig.result.outcome.kind, PatternKind::Fig);
  EXPECT_EQ(asFig.doc.HeaderFields[field::Comments], "Remarks");
}

TEST(FormatTable, PlainAsciiReplacesWhatOtherReadersCannotTake) {
  struct Case {
    const char* utf8;
    const char* ascii;
    bool replaced;
  } cases[] = {
      {"plain text ~!", "plain text ~!", false},
      {"45\xC2\xB0 true", "45 deg true", true},
      {"Caf\xC3\xA9 \xC3\x86"
       "gir Stra\xC3\x9F"
       "e",
       "Cafe AEgir Strasse", true},
      {"\xC5\xA0koda \xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "Skoda Lodz", true},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 dash", "\"quoted\" - dash", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??", true},
      {"broken \xC3", "broken ?", true},
      {"lone \x80 byte", "lone ? byte", true},
  };
  for (const Case& c : cases) {
    bool replaced = false;
    EXPECT_EQ(formats::PlainAscii(c.utf8, replaced), c.ascii) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
  }
}

TEST(FormatTable, FileNumbersAreTheBinaryValueRoundedToTheirDecimals) {
  // What std::to_chars gives, with "-0.00" as "0.00": the writers' quick way must
  // never differ from it, at halves least of all.
  auto reference = [](double value, int decimals) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
  };
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.12"},          {0.375, 2, "0.38"},   {2.5, 0, "2"},
      {-0.0001, 2, "0.00"},        {0.915, 4, "0.9150"}, {1.0005, 3, "1.000"},
      {-12.345678, 4, "-12.3457"}, {1e300, 1, ""},       {0.49999999999, 0, "0"},
      {999999.9995, 3, ""},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    formats::AppendFixed(out, c.value, c.decimals);
    const std::string expected = *c.text ? c.text : reference(c.value, c.decimals);
    EXPECT_EQ(out, "x" + expected) << c.value;
    EXPECT_EQ(formats::Fixed(c.value, c.decimals), expected) << c.value;
  }
  std::uint64_t seed = 7;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const int decimals = static_cast<int>((seed >> 60) % 7);
    double value = static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53) * 2000 - 1000;
    if (i % 2) value = std::round(value * 2e5) / 2e5;  // halves at five and six decimals
    std::string out;
    formats::AppendFixed(out, value, decimals);
    ASSERT_EQ(out, reference(value, decimals)) << value << " " << decimals;
  }
}

TEST(FormatTable, OtherMakersFormatsAreWrittenInAsciiOurOwnInWindows1252) {
  PatternDocument doc = FigDoc();
  doc.HeaderFields[field::AntennaType] = "Pan\xC3\xA9l 45\xC2\xB0";
  doc.HeaderFields[field::Comments] = "tilt 2\xC2\xB0 at caf\xC3\xA9";
  for (PatternFormat format : {PatternFormat::Msi, PatternFormat::Adf, PatternFormat::Edx}) {
    SCOPED_TRACE(std::string(FormatName(format)));
    WriteResult out = WritePattern(format, doc, {});
    ASSERT_TRUE(out.Ok()) << out.error;
    EXPECT_TRUE(std::all_of(out.bytes.begin(), out.bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_NE(out.bytes.find("Panel 45 deg"), std::string::npos);
    EXPECT_NE(std::find(out.notes.begin(), out.notes.end(), formats::kAsciiNote), out.notes.end());
  }
  WriteResult fig = WriteFig(doc);
  ASSERT_TRUE(fig.Ok());
  EXPECT_NE(fig.bytes.find("tilt 2\xB0 at caf\xE9"), std::string::npos);
}

TEST(FormatTable, CsvHasItsHeaderAndReadsBack) {
  PatternDocument doc = FigDoc();
  WriteOptions options;
  options.csvStep = 90;
  WriteResult csv = WritePattern(PatternFormat::Csv, doc, options);
  ASSERT_TRUE(csv.Ok());
  EXPECT_EQ(csv.bytes.substr(0, 26), "azimuth,relative_field\r\n0,");
  EXPECT_EQ(std::count(csv.bytes.begin(), csv.bytes.end(), '\n'), 5);
  EXPECT_EQ(std::count(csv.bytes.begin(), csv.bytes.end(), '\r'), 5);
  testing::Read back = ReadAs(PatternFormat::Csv, csv.bytes);
  ASSERT_TRUE(back.Ok()) << back.result.error;
  EXPECT_NEAR(back.doc.HorizontalField[0], doc.HorizontalField[0], 1e-4);
}

// A .FIG goes out to another maker's format and comes back: the fields that
// format has (name, maker, frequency, comments) survive, and the comments show.
TEST(FormatTable, FigThroughOtherFormatsKeepsTheirFieldsAndShowsTheComments) {
  testing::FigBuilder builder;
  builder.header = "City~CALL~77~98.1~Ant-4~Tower~10~01/02/2007~Leg~Maker~X~11~12~";
  builder.comments = "Null toward 215 deg";
  const PatternDocument fig = ReadAs(PatternFormat::Fig, builder.Bytes()).doc;
  for (PatternFormat format : {PatternFormat::Msi, PatternFormat::Adf}) {
    SCOPED_TRACE(std::string(FormatName(format)));
    WriteResult out = WritePattern(format, fig, {});
    ASSERT_TRUE(out.Ok()) << out.error;
    testing::Read other = ReadAs(format, out.bytes);
    ASSERT_TRUE(other.Ok()) << other.result.error;
    WriteResult again = WriteFig(other.doc);
    ASSERT_TRUE(again.Ok()) << again.error;
    testing::Read back = ReadAs(PatternFormat::Fig, again.bytes);
    for (int f : {field::AntennaType, 9, field::Frequency, field::Comments})
      EXPECT_EQ(back.doc.HeaderFields[static_cast<std::size_t>(f)],
                fig.HeaderFields[static_cast<std::size_t>(f)])
          << "field " << f;
    EXPECT_EQ(BuildCommentsText(back.doc), "Comments: Null toward 215 deg");
    EXPECT_EQ(BuildCommentsText(other.doc), "Comments: Null toward 215 deg");
  }
}

}  // namespace
}  // namespace vantrel

namespace vantrel {

// The output table: each command finds its own formats by name (any case) and by
// ending, and no other command's.
TEST(OutputFormatTable, EachCommandFindsItsOwnFormats) {
  EXPECT_EQ(OutputFormatNamed("PNG", kRenderOutput), OutputFormat::Png);
  EXPECT_EQ(OutputFormatNamed("jsonl", kPlotOutput), std::nullopt);
  EXPECT_EQ(OutputFormatNamed("html", kReportOutput), OutputFormat::Html);
  EXPECT_EQ(OutputFormatNamed("png", kReportOutput), std::nullopt);
  EXPECT_EQ(OutputFormatNamed("lms", kTableOutput), OutputFormat::Lms);
  EXPECT_EQ(OutputFormatForPath("dir.v2/page.HTM", kPlotOutput), OutputFormat::Html);
  EXPECT_EQ(OutputFormatForPath("t.csv", kTableOutput), OutputFormat::Csv);
  EXPECT_EQ(OutputFormatForPath("t.csv", kRenderOutput), std::nullopt);
  EXPECT_EQ(OutputFormatForPath(".png", kRenderOutput), std::nullopt);  // a name, not an ending
  EXPECT_EQ(OutputFormatNames(kRenderOutput), "png, svg, pdf or jsonl");
  EXPECT_EQ(OutputEndings(kTableOutput), ".txt or .csv");
  for (const OutputFormatEntry& e : OutputFormatTable()) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_EQ(e.binary, e.format == OutputFormat::Png || e.format == OutputFormat::Pdf);
    EXPECT_NE(e.commands, 0u);
    EXPECT_EQ(&OutputFormatInfo(e.format), &e);
  }
}

}  // namespace vantrel
