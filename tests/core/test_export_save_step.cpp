#include <gtest/gtest.h>

#include "core/export/SaveStep.h"
#include "export_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

TEST(ExportSaveStep, ParametersOfEveryCommand) {
  struct Case {
    ExportFormat format;
    Component component;
    const char* title;
    const char* description;
    const char* pattern;
    const char* suffix;
  } cases[] = {
      {ExportFormat::ProbeText, Component::Horizontal, "Save Horizontal Text File", "Probe Text File (*.txt)",
       "*.txt", "h.txt"},
      {ExportFormat::ProbeText, Component::Vertical, "Save Vertical Text File", "Probe Text File (*.txt)",
       "*.txt", "v.txt"},
      {ExportFormat::Spreadsheet, Component::Horizontal, "Save Horizontal CSV File",
       "Comma Delimited Text (*.csv)", "*.csv", "h.csv"},
      {ExportFormat::Spreadsheet, Component::Vertical, "Save Vertical CSV File",
       "Comma Delimited Text (*.csv)", "*.csv", "v.csv"},
      {ExportFormat::Edx, Component::Horizontal, "Save Horizontal EDX File", "EDX Pattern File (*.pat)",
       "*.pat", "h.pat"},
      {ExportFormat::Edx, Component::Vertical, "Save Vertical EDX File", "EDX Pattern File (*.pat)", "*.pat",
       "v.pat"},
      {ExportFormat::ComStudy, Component::Horizontal, "Save Horizontal ComStudy File",
       "ComStudy Pattern File (*.pat)", "*.pat", "h.pat"},
      {ExportFormat::ComStudy, Component::Vertical, "Save Vertical ComStudy File",
       "ComStudy Pattern File (*.pat)", "*.pat", "v.pat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SaveStepParameters p = SaveStepFor(c.format, c.component);
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.filterDescription, c.description);
    EXPECT_EQ(p.filterPattern, c.pattern);
    EXPECT_EQ(p.nameSuffix, c.suffix);
  }
}

TEST(ExportSaveStep, DefaultNameJoinsTrimmedCallSignAndFigureNumber) {
  struct Case {
    const char* callSign;
    const char* figure;
    const char* suffix;
    const char* name;
  } cases[] = {
      {"AB1", "77", "h.txt", "AB177h.txt"},
      {"  AB1  ", " 77 ", "v.csv", "AB177v.csv"},
      {"", "", "h.txt", "h.txt"},
      {"   ", "", "h.pat", "h.pat"},
      {"KVXR", "4417-A", "v.pat", "KVXR4417-Av.pat"},
      {"W B", "1 2", "h.txt", "W B1 2h.txt"},  // inner blanks stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatternDocument doc;
    doc.HeaderFields[field::CallSign] = c.callSign;
    doc.HeaderFields[field::FigureNumber] = c.figure;
    EXPECT_EQ(DefaultExportName(doc, c.suffix), c.name);
  }
}

TEST(ExportSaveStep, ConfirmationOfTheNormalisingFormats) {
  EXPECT_FALSE(ExportNeedsConfirmation(ExportFormat::ProbeText));
  EXPECT_FALSE(ExportNeedsConfirmation(ExportFormat::Spreadsheet));
  EXPECT_TRUE(ExportNeedsConfirmation(ExportFormat::ComStudy));
  EXPECT_TRUE(ExportNeedsConfirmation(ExportFormat::Edx));
  EXPECT_EQ(ConfirmationCaption(ExportFormat::ComStudy), "ComStudy Save");
  EXPECT_EQ(ConfirmationCaption(ExportFormat::Edx), "EDX Save");

  struct Case {
    const char* name;
    PatternDocument doc;
    const char* text;
  } cases[] = {
      {"constant", ConstantPattern(0.8),
       "The pattern will be saved with a maximum field value of 1.000 and a Power Factor=1.. "
       "Do you want to continue ?"},
      {"one peak", OnePeakPattern(0),
       "The pattern will be saved with a maximum field value of 1.000 and a Power Factor=3.967. "
       "Do you want to continue ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExportConfirmation box = ConfirmExport(ExportFormat::Edx, c.doc, Component::Vertical);
    ASSERT_TRUE(box.Ok());
    EXPECT_EQ(box.caption, "EDX Save");
    EXPECT_EQ(box.text, c.text);
  }
  EXPECT_EQ(ConfirmationText(2.5),
            "The pattern will be saved with a maximum field value of 1.000 "
            "and a Power Factor=2.5. Do you want to continue ?");

  ExportConfirmation refused =
      ConfirmExport(ExportFormat::ComStudy, ConstantPattern(0), Component::Horizontal);
  EXPECT_FALSE(refused.Ok());
  EXPECT_EQ(refused.error, UnnormalisableMessage(Component::Horizontal));
}

TEST(ExportSaveStep, PlainFileNameKeepsANameInsideItsFolder) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"AB177h.txt", "AB177h.txt"},
      {"../../etc/passwdh.txt", "_._.._etc_passwdh.txt"},  // no leading ".": never hidden
      {"AB\\1h.pat", "AB_1h.pat"},
      {"W\tX\x7Fh.csv", "W_X_h.csv"},
      {"K\xC3\x89h.txt", "K\xC3\x89h.txt"},  // characters beyond ASCII stay
      {"W B h.txt", "W B h.txt"},
      // C1 controls (U+0080..U+009F, two bytes each in UTF-8) as well; U+00A0 on stays.
      {"A\xC2\x85"
       "B\xC2\x9B"
       "1h.txt",
       "A_B_1h.txt"},
      {"\xC2\x80h.txt", "_h.txt"},
      {"\xC2\xA0\xC2\xA9h.txt", "\xC2\xA0\xC2\xA9h.txt"},
      // A leading "." would make a hidden file (or "." and ".."); a later one stays.
      {".h.txt", "_h.txt"},
      {".bashrch.csv", "_bashrch.csv"},
      {"A.Bh.txt", "A.Bh.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(PlainFileName(c.in), c.out);
  }
}
