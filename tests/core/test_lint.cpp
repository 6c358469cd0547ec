// The checker finds what other readers trip over, each on its line, and nothing
// in the files we write.
#include <gtest/gtest.h>

#include "core/formats/FormatTable.h"
#include "core/formats/FormatText.h"
#include "core/formats/Interchange.h"
#include "core/formats/Lint.h"
#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;
using vantrel::formats::Fixed;

namespace {

// Feeds raw pattern-file bytes to LintPatternBytes and checks both what it reports and what it
// leaves unreported. Small builders assemble MSI and NSMA texts around a generated table, and a
// case list pairs each faulty text with the finding it must raise. The second test goes the other
// way: it reads example files, writes each through the format table's writers and expects lint to
// find nothing in the result, apart from one disagreement the writer itself notes.
std::string MsiTable(const std::string& keys, double top = 0) {
  return "NAME P\r\n" + keys + "HORIZONTAL 360\r\n" + Table([top](int a) {
           return std::to_string(a) + " " + (a == 0 ? Fixed(top, 2) : std::string("3"));
         });
}

// Both ends of -180 to 180 are included, so the table has 361 rows, matching the NUPOIN and FSTLST
// records that the complete cases pass in.
std::string NsmaCut(const std::string& records) {
  return "PATCUT:,AZ\r\n" + records + Table([](int a) { return std::to_string(a) + ",0"; }, -180, 180);
}

TEST(Lint, FindsEachFaultOnItsLine) {
  struct Case {
    const char* what;
    PatternFormat format;
    std::string bytes;
    std::string finding;  // "LINE: part of the text"
  };
  const std::string head = "REVNUM:,NSMA WG16.99.050\r\nMODNUM:,X\r\n";
  const std::vector<Case> cases = {
      {"NSMA cut without POLARI", PatternFormat::Adf,
       head + "GUNITS:,DBI/DBR\r\n" + NsmaCut("NUPOIN:,361\r\nFSTLST:,-180,180\r\n") + "ENDFIL:,EOF\r\n",
       "4: PATCUT is followed by NUPOIN, FSTLST, ENDFIL where POLARI, NUPOIN, FSTLST must follow"},
      {"NSMA units after the cut", PatternFormat::Adf,
       head + NsmaCut("POLARI:,H/H\r\nNUPOIN:,361\r\nFSTLST:,-180,180\r\n") +
           "GUNITS:,DBI/LIN\r\nENDFIL:,EOF\r\n",
       "368: GUNITS after the first pattern cut"},
      {"NSMA without units", PatternFormat::Adf,
       head + NsmaCut("POLARI:,H/H\r\nNUPOIN:,361\r\nFSTLST:,-180,180\r\n") + "ENDFIL:,EOF\r\n",
       "0: no GUNITS record"},
      {"MSI gain without unit", PatternFormat::Msi, MsiTable("GAIN 7.5\r\n"), "2: GAIN 7.5 has no unit"},
      {"MSI not normalised", PatternFormat::Msi, MsiTable("GAIN 7.5 dBi\r\n", 1.5),
       "3: HORIZONTAL: the maximum is -1.50 dB, not 0 dB"},
      {"MSI key outside ASCII", PatternFormat::Msi, MsiTable("GAIN 7.5 dBi\r\nFR\xC9QUENCY 500\r\n"),
       "3: bytes outside ASCII"},
      {"EDX name with a comma", PatternFormat::Edx,
       "'8-bay, 2 d',2.15,1\r\n" + Table([](int a) { return std::to_string(a) + ", 1"; }, 0, 350, 10) +
           "999\r\n",
       "1: the name holds a comma"},
      {"CSV values above 1", PatternFormat::Csv, Table([](int a) { return std::to_string(a) + ",-3"; }),
       ""},  // refused: relative field below 0
      {"CSV in dB read as field", PatternFormat::Csv, Table([](int a) { return std::to_string(a) + ",3"; }),
       "1: values above 1: relative field, or dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LintResult r = LintPatternBytes(c.bytes, c.format);
    // An empty string would match at position 0 of any finding, so this case has to leave before
    // the search.
    if (c.finding.empty()) {
      EXPECT_FALSE(r.Readable());
      continue;
    }
    ASSERT_TRUE(r.Readable()) << r.error;
    bool found = false;
    // The match must start at position 0, which pins the line number too: "13: ..." cannot pass
    // for "3: ...". Other findings may be present as well.
    for (const LintFinding& f : r.findings)
      found = found || (std::to_string(f.line) + ": " + f.text).find(c.finding) == 0;
    EXPECT_TRUE(found) << (r.findings.empty() ? std::string("no finding") : r.findings[0].text);
  }
}

TEST(Lint, OurOwnFilesAreClean) {
  for (const char* example : {"/KVXR-directional.fig", "/elevation-tilt2.msi",
                              "/elevation-worked-example.adf", "/panel.msi", "/table.txt"}) {
    std::string path = std::string(VANTREL_EXAMPLES) + example;
    std::string bytes = FileBytes(path);
    std::optional<PatternFormat> from = FileFormat(path, bytes, {});
    ASSERT_TRUE(from) << path;
    Read in = ReadAs(*from, bytes, {}, path);
    ASSERT_TRUE(in.Ok()) << in.result.error;
    for (const FormatEntry& row : PatternFormatTable()) {
      // Only formats that can be written and then read back can be linted here.
      if (!row.write || !row.readBackAs) continue;
      WriteOptions options;
      // The pointer borrows from `in`, which outlives the write.
      options.source = in.result.source ? &*in.result.source : nullptr;
      WriteResult w = row.write(in.doc, options);
      // A writer may refuse a document it cannot express; that is not a lint failure.
      if (!w.Ok()) continue;
      LintResult r = LintPatternBytes(w.bytes, *row.readBackAs);
      ASSERT_TRUE(r.Readable()) << example << " -> " << row.name << ": " << r.error;
      // Radio Mobile's planes must agree where they cross; a document whose
      // elevation cut does not meet its azimuth pattern there is written as it
      // is, with a note, and lint says the same.
      if (row.format == PatternFormat::Ant)
        std::erase_if(r.findings, [&w](const LintFinding& f) {
          // A finding is dropped only if a writer's note contains its whole text and it is about
          // planes that must agree; anything else still fails below.
          bool noted = false;
          for (const std::string& n : w.notes) noted = noted || n.find(f.text) != std::string::npos;
          return noted && f.text.find("must agree") != std::string::npos;
        });
      // The message indexes findings[0], which is evaluated only on failure, when the list is not
      // empty.
      EXPECT_TRUE(r.findings.empty())
          << example << " -> " << row.name << ": line " << r.findings[0].line << ": " << r.findings[0].text;
    }
  }
}

}  // namespace
