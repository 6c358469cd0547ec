/*
 * Follows a pattern from raw bytes to the screen: LoadPatternBytes picks the format from the file
 * name, fills a PatternDocument and returns a LoadOutcome with the kind, captions and damage note,
 * and ShowLoadedPattern then brings the values list into line. Inputs come mostly from FigBuilder
 * and PatBytes, so a test can change one part of a whole file and check what follows from it.
 * Document state carries over between loads: values the file does not reach stay as they were,
 * which is why several tests load twice into one document and compare it with a copy taken in
 * between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FigBuilder.h"
#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "core/ops/DocumentOps.h"

using namespace vantrel;
using vantrel::testing::FigBuilder;
using vantrel::testing::PatBytes;

namespace {

LoadOutcome Load(PatternDocument& doc, std::string_view path, const std::string& bytes) {
  return LoadPatternBytes(doc, path, bytes);
}

}  // namespace

// Comma, CR, LF and the pair CR LF end an item, the pair counting once. Two separators in a row
// give an empty item, so a comma followed by CR LF yields one, but a separator at the very end
// adds nothing: "1,2," has two items. Quotes protect commas, text between the closing quote and
// the next comma is dropped, and an unclosed quote runs to the end of the input.
TEST(ItemReader, CommaSeparatedItems) {
  struct Case {
    const char* input;
    std::vector<std::string> items;
  } cases[] = {
      {"1,2,3", {"1", "2", "3"}},
      {"1,,3", {"1", "", "3"}},
      {"  1,   2  ,3", {"1", "2", "3"}},
      {"1\r\n2\n3\r4", {"1", "2", "3", "4"}},
      {"1,\r\n2", {"1", "", "2"}},
      {"\"a, b\",c", {"a, b", "c"}},
      {"\"q\"junk,next", {"q", "next"}},
      {"\"open", {"open"}},
      {"1,2,", {"1", "2"}},
      {"\r\n5", {"", "5"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ItemReader r(c.input);
    std::vector<std::string> got;
    // The loop copies this view into a string before asking for the next item, so the comparison
    // does not depend on how long the view stays valid.
    std::string_view item;
    while (r.Next(item)) got.emplace_back(item);
    EXPECT_EQ(got, c.items);
  }
}

// No dot is needed and case is ignored, so "xfig" and the bare name "pat" both match. A trailing
// blank shifts the three characters: "a.fig " ends in "ig " and counts as Other.
TEST(Reader, KindFromTheLastThreeCharacters) {
  struct Case {
    const char* path;
    PatternKind kind;
  } cases[] = {
      {"x.pat", PatternKind::Pat},   {"X.PAT", PatternKind::Pat},    {"x.Fig", PatternKind::Fig},
      {"x.txt", PatternKind::Other}, {"xfig", PatternKind::Fig},     {"dir/a.fIg", PatternKind::Fig},
      {"pat", PatternKind::Pat},     {"a.fig ", PatternKind::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(KindFromPath(c.path), c.kind);
  }
}

TEST(Reader, FigFileFillsEveryPart) {
  PatternDocument doc;
  ValuesListState list;
  LoadOutcome out = LoadPatternBytes(doc, "a.fig", FigBuilder{}.Bytes());
  // Must follow the load: it takes the values from the filled document and uses the returned kind
  // to decide what the list shows.
  ShowLoadedPattern(list, doc, out.kind);
  EXPECT_EQ(out.kind, PatternKind::Fig);
  struct Field {
    std::size_t index;
    const char* text;
  } fields[] = {
      {0, "City"},
      {1, "CALL"},
      {9, "9"},
      {10, "0"},  // replaced whatever the header held there
      {13, "Remarks"},
      // Trailer: y, y, 2, l, bracket 120 -> 121, leg 0, leg orientation 35, face 45.
      {14, "y"},
      {15, "y"},
      {16, "2"},
      {17, "l"},
      {18, " 121"},
      {19, " 0"},
      {20, " 35"},
      {21, " 45"},
      {6, "35"},  // leg mount: orientation from field 20
  };
  for (const Field& f : fields) EXPECT_EQ(doc.HeaderFields[f.index], f.text) << "field " << f.index;
  // The bracket is held twice: antitext keeps the 120 that was read, while field 18 shows 121.
  EXPECT_EQ(OptionalNumberText(doc.antitext), "120");
  EXPECT_DOUBLE_EQ(doc.HorizontalField[0], 0.5);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[359], 0.859);
  EXPECT_DOUBLE_EQ(doc.VerticalField[359], 0.25 + 359 / 2000.0);
  // 20 x log10(0.5) is -6.0206, kept as text with three decimals.
  EXPECT_EQ(doc.HorizontalDb[0], "-6.021");
  EXPECT_EQ(doc.Textaz, 0.0);
  EXPECT_FALSE(doc.Text3);
  EXPECT_EQ(out.windowCaption, "CALL#77");
  EXPECT_EQ(list.Caption, "CALL#77");
  EXPECT_TRUE(out.enablePatternMenus);
  EXPECT_EQ(out.commentsCaption, "Comments: Remarks");
  // An assertion rather than an expectation, because the lines below index into the lists and
  // rows.
  ASSERT_EQ(list.List1.size(), 360u);
  // List2 carries the horizontal values; List1 carries the vertical ones.
  EXPECT_EQ(ValuesListState::ListItem(list.List2, 0), 0.5);
  EXPECT_EQ(list.Rows[0].az, " 0°");
  EXPECT_EQ(list.Rows[0].h, "0.500");
  EXPECT_EQ(list.Rows[0].dbh, "-6.021");
}

TEST(Reader, ADocumentWithoutDbTextsReadsTheSameValues) {
  PatternDocument keeps, bare;
  // Has to be cleared before the load, since loading is one of the steps that would build the
  // texts.
  bare.KeepsDbTexts = false;
  const std::string bytes = FigBuilder{}.Bytes();
  LoadOutcome a = LoadPatternBytes(keeps, "a.fig", bytes);
  LoadOutcome b = LoadPatternBytes(bare, "a.fig", bytes);
  EXPECT_EQ(a.damageNote, b.damageNote);
  EXPECT_EQ(bare.HeaderFields, keeps.HeaderFields);
  EXPECT_EQ(bare.HorizontalField, keeps.HorizontalField);
  EXPECT_EQ(bare.VerticalField, keeps.VerticalField);
  // Shows that this input does yield dB texts when they are kept; otherwise the emptiness checks
  // below would prove nothing.
  EXPECT_EQ(keeps.HorizontalDb[0], "-6.021");
  // Neither reading nor the operations build the texts nobody shows.
  RotatePattern(bare, 10);
  ScalePattern(bare, ScaleMode::Rms);
  for (const std::string& t : bare.HorizontalDb) ASSERT_TRUE(t.empty());
  for (const std::string& t : bare.VerticalDb) ASSERT_TRUE(t.empty());
}

// The trailer items go to fields 14 to 21 in order, the fifth being the bracket. Mount "l" copies
// field 20 into field 6 and "f" copies field 21; a capital "F" matches neither, so field 6 stays
// at the 10 it also has without a trailer. In field 18 the brackets 0, 240 and -120 appear one
// higher, as 1, 241 and -119, while -30 and 400 stay as read.
TEST(Reader, TrailerRules) {
  struct Case {
    const char* trailer;
    const char* f6;
    const char* f14;
    const char* f15;
    const char* f16;
    const char* f17;
    const char* f18;
    const char* anti;
    const char* f19;
    const char* f20;
    const char* f21;
  } cases[] = {
      {"y,y,045,l,240,10,20,30\r\n", "20", "y", "y", "45", "l", " 241", "240", " 10", " 20", " 30"},
      {"y,y,,l,-30,0,0,0\r\n", "0", "y", "y", "", "l", "-30", "330", " 0", " 0", " 0"},
      {"y,y,1,l,400,0,0,0\r\n", "0", "y", "y", "1", "l", " 400", "40", " 0", " 0", " 0"},
      {"y,n,1,f,0,0,0,45\r\n", "45", "y", "n", "1", "f", " 1", "0", " 0", " 0", " 45"},
      {"y,n,1,F,-120,0,0,45\r\n", "10", "y", "n", "1", "F", "-119", "240", " 0", " 0", " 45"},
      {"y,n,1,f,,,,-.5\r\n", "-0.5", "y", "n", "1", "f", " 1", "", " 0", " 0", "-.5"},
      // The file ends after the vertical values.
      {"", "10", "", "", "", "", " 1", "", " 0", " 0", " 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trailer);
    FigBuilder fig;
    fig.trailer = c.trailer;
    PatternDocument doc;
    Load(doc, "t.fig", fig.Bytes());
    // Field 6 is written without the leading blank that fields 19 to 21 give to numbers that are
    // not negative, and with a zero before the point: "-.5" in field 21 is "-0.5" here.
    EXPECT_EQ(doc.HeaderFields[6], c.f6);
    EXPECT_EQ(doc.HeaderFields[14], c.f14);
    EXPECT_EQ(doc.HeaderFields[15], c.f15);
    EXPECT_EQ(doc.HeaderFields[16], c.f16);
    EXPECT_EQ(doc.HeaderFields[17], c.f17);
    EXPECT_EQ(doc.HeaderFields[18], c.f18);
    // The bracket is brought into one turn: -30 becomes 330 and 400 becomes 40. A blank item
    // leaves it unset, which differs from a given 0, although field 18 reads " 1" for both.
    EXPECT_EQ(OptionalNumberText(doc.antitext), c.anti);
    EXPECT_EQ(doc.HeaderFields[19], c.f19);
    EXPECT_EQ(doc.HeaderFields[20], c.f20);
    EXPECT_EQ(doc.HeaderFields[21], c.f21);
  }
}

TEST(Reader, HeaderIsReadByCharacters) {
  // Thirty fields, f0 to f29, four more than the 26 that are kept.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "f" + std::to_string(i) + "~";
  // Each load starts from a document whose every header field reads "old".
  struct Case {
    const char* what;
    std::string header;
    const char* comments;
    // Holds just the fields a case is about. The first case leaves out 6 and 10, which the load
    // writes by rules of their own.
    std::vector<std::pair<std::size_t, const char*>> fields;
  } cases[] = {
      {"the fields given, the others untouched",
       "A~B~~",
       "",
       {{0, "A"},
        {1, "B"},
        {2, ""},
        {13, ""},
        {3, "old"},
        {4, "old"},
        {5, "old"},
        {7, "old"},
        {8, "old"},
        {9, "old"},
        {11, "old"},
        {12, "old"}}},
      {"control characters dropped; a final backslash of the comments marks field 10",
       "Call\r\nSign\t~x~",
       "abc\\",
       {{0, "CallSign"}, {13, "abc"}, {10, "1"}}},
      {"more than 26 fields: 0..25 kept, the rest dropped, comments still the last text",
       many,
       "tail",
       {{25, "f25"}, {13, "tail"}, {10, "0"}}},
      {"Windows-1252 bytes become UTF-8 text", "Caf\xE9~", "tail", {{0, "Café"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternDocument doc;
    // Makes a field the load skipped ("old") distinguishable from one it set to empty.
    doc.HeaderFields.fill("old");
    FigBuilder fig;
    fig.header = c.header;
    fig.comments = c.comments;
    Load(doc, "h.fig", fig.Bytes());
    for (const auto& [index, text] : c.fields) EXPECT_EQ(doc.HeaderFields[index], text) << "field " << index;
  }
}

TEST(Reader, DamagedFilesKeepWhatTheyDoNotReach) {
  PatternDocument doc;
  Load(doc, "a.fig", FigBuilder{}.Bytes());
  // A copy taken after a good load is the yardstick for what a damaged file must leave alone, and
  // restores the document between steps.
  PatternDocument before = doc;

  // No code-3 character: the whole text is header, values unchanged, trailer defaults.
  Load(doc, "b.fig", "x~y~no end of header\r\n1,2,3\r\n");
  EXPECT_EQ(doc.HeaderFields[0], "x");
  EXPECT_EQ(doc.HeaderFields[13], "no end of header1,2,3");
  EXPECT_EQ(doc.HorizontalField, before.HorizontalField);
  EXPECT_EQ(doc.VerticalField, before.VerticalField);
  EXPECT_EQ(doc.HeaderFields[18], " 1");
  // The bracket of 120 from the first load is cleared, so trailer values do not carry over as the
  // pattern values do.
  EXPECT_FALSE(doc.antitext);

  // A file that ends inside the horizontal values keeps the rest of the old pattern.
  doc = before;
  Load(doc, "c.fig", "a~b~\x03\r\n0.1,0.2,0.3");
  EXPECT_DOUBLE_EQ(doc.HorizontalField[0], 0.1);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[2], 0.3);
  // Index 3 is the first value the file does not reach.
  EXPECT_DOUBLE_EQ(doc.HorizontalField[3], before.HorizontalField[3]);
  EXPECT_EQ(doc.VerticalField, before.VerticalField);

  // Items that are not numbers read by their leading number; empty ones are 0.
  doc = before;
  Load(doc, "d.fig", "a~\x03\r\nabc,,12x,\"0.5\"\r\n");
  EXPECT_DOUBLE_EQ(doc.HorizontalField[0], 0);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[1], 0);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[2], 12);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[3], 0.5);
  // A zero value has no dB text, and none is left over from the previous file.
  ASSERT_FALSE(before.HorizontalDb[0].empty());
  EXPECT_EQ(doc.HorizontalDb[0], "");
  EXPECT_EQ(doc.HorizontalDb[1], "");

  // An empty file: nothing read, nothing enabled that was not, no crash.
  PatternDocument fresh;
  LoadOutcome out = Load(fresh, "e.fig", "");
  EXPECT_FALSE(out.enablePatternMenus);
  EXPECT_EQ(fresh.HeaderFields[18], " 1");
}

TEST(Reader, DamageNoteSaysWhatWasPassedOver) {
  std::string binary = "\x01\x02~\x03\r\n";
  // A fixed formula instead of random bytes, so the note is the same on each run.
  for (int i = 0; i < 200; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  const std::string whole = FigBuilder{}.Bytes();
  // Vertical values run 0.25 + a / 2000, so 0.276 belongs to a = 52. Cutting in front of it leaves
  // 360 horizontal and 52 vertical values, the 412 in the note. The horizontal values start at
  // 0.5, so the search cannot stop among them.
  std::string truncated = whole.substr(0, whole.find("0.276"));  // the 53rd vertical value
  std::string wordOnLine3 = whole;
  wordOnLine3.replace(wordOnLine3.find("0.515"), 5, "oops");
  struct Case {
    const char* path;
    std::string bytes;
    std::string note;
  } cases[] = {
      {"whole.fig", whole, ""},
      {"whole.pat", PatBytes([](int a) { return a / 360.0; }), ""},
      {"no-trailer.fig", whole.substr(0, whole.rfind("y,y,2")), ""},
      {"truncated.fig", truncated, "The file ends after 412 of its 720 values; the rest are 0."},
      {"short.pat", "0.5\r\n0.25\r\n", "The file ends after 2 of its 360 values; the rest are 0."},
      {"no-end-of-header.fig", "a~b~c\r\n1,2", "The file ends after 0 of its 720 values; the rest are 0."},
      {"word.fig", wordOnLine3, "The file holds text that is not a number at line 3."},
      {"binary.fig", binary,
       "The file holds text that is not a number at line 2. The file ends after 4 of its 720 values; the "
       "rest are 0."},
  };
  // A fresh document for each case, so the unread values are reported as 0. A missing trailer
  // gives no note, because the count covers pattern values alone: 720 for a .fig, 360 for a .pat.
  for (const Case& c : cases) {
    PatternDocument doc;
    EXPECT_EQ(Load(doc, c.path, c.bytes).damageNote, c.note) << c.path;
  }
  // After another pattern the values the file did not reach are that pattern's.
  PatternDocument doc;
  Load(doc, "whole.fig", whole);
  EXPECT_EQ(Load(doc, "truncated.fig", truncated).damageNote,
            "The file ends after 412 of its 720 values; the rest are the previous pattern's.");
  EXPECT_EQ(Load(doc, "short.pat", "0.5\r\n0.25\r\n").damageNote,
            "The file ends after 2 of its 360 values; the rest are the previous pattern's.");
}

TEST(Reader, PatFileAfterFigKeepsTheHeader) {
  PatternDocument doc;
  Load(doc, "a.fig", FigBuilder{}.Bytes());
  PatternDocument fig = doc;
  // Set by hand so that the load can be seen to clear it.
  doc.Text3 = true;
  LoadOutcome out = Load(doc, "Omni.PAT", PatBytes([](int a) { return a < 180 ? 1.0 : 0.5; }));
  EXPECT_EQ(out.kind, PatternKind::Pat);
  EXPECT_EQ(out.windowCaption, "Pattern File Omni.PAT");
  EXPECT_FALSE(out.enablePatternMenus);
  EXPECT_EQ(doc.HeaderFields, fig.HeaderFields);
  // The dB texts still belong to the .fig pattern although the horizontal values beside them are
  // now new.
  EXPECT_EQ(doc.HorizontalDb, fig.HorizontalDb);
  EXPECT_EQ(doc.Textaz, fig.Textaz);
  EXPECT_EQ(doc.antitext, fig.antitext);
  EXPECT_FALSE(doc.Text3);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[0], 1.0);
  EXPECT_DOUBLE_EQ(doc.HorizontalField[359], 0.5);
  // A .pat file has no vertical part, so the load fills it with this tiny value and the earlier
  // pattern's vertical values are gone.
  for (int a = 0; a < 360; ++a) EXPECT_EQ(doc.VerticalField[static_cast<std::size_t>(a)], 1e-9);
}

TEST(Reader, UnknownEndingReadsNothing) {
  PatternDocument doc;
  Load(doc, "a.fig", FigBuilder{}.Bytes());
  PatternDocument before = doc;
  ValuesListState list;
  list.List1 = {0.5};
  // The bytes are a valid .fig file, so the name alone makes the load read nothing.
  LoadOutcome out = LoadPatternBytes(doc, "x.txt", FigBuilder{}.Bytes());
  ShowLoadedPattern(list, doc, out.kind);
  EXPECT_EQ(out.kind, PatternKind::Other);
  EXPECT_TRUE(out.enablePatternMenus);  // the previous pattern's vertical value is above 0
  EXPECT_EQ(doc.HorizontalField, before.HorizontalField);
  EXPECT_TRUE(list.List1.empty());
}

TEST(Reader, ExamplesLoad) {
  for (const char* name : {"KVXR-directional.fig", "WQMB-facemount.fig", "omni-KTLN.pat"}) {
    SCOPED_TRACE(name);
    // Binary mode keeps the CR LF pairs and any control characters as they are on disk.
    std::ifstream in(std::string(VANTREL_EXAMPLES) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    PatternDocument doc;
    LoadPatternBytes(doc, name, ss.str());
    // Values a file does not reach stay 0 in a fresh document, so this also shows that 360
    // horizontal values were read.
    for (int a = 0; a < 360; ++a) EXPECT_GT(doc.HorizontalField[static_cast<std::size_t>(a)], 0.1) << a;
  }
}

TEST(Reader, HugeAndHostileInputsStayDeterministic) {
  std::string big(10 * 1024 * 1024, '9');
  // Gives a first item of 100 digits and then items of 96, far more digits than a double can hold.
  for (std::size_t i = 100; i < big.size(); i += 97) big[i] = ',';
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xFF));
  // The last literal is split after \x03 because the 1 and e that follow are hex digits and would
  // be taken into the escape.
  for (const std::string& bytes : {big, garbage,
                                   std::string("~~~\x03"
                                               "1e999,-1e999,nan,inf")}) {
    for (const char* path : {"g.fig", "g.pat"}) {
      PatternDocument a, b;
      Load(a, path, bytes);
      Load(b, path, bytes);
      // Exact equality also rules out a stored NaN, which is unequal even to itself.
      EXPECT_EQ(a.HorizontalField, b.HorizontalField);
      EXPECT_EQ(a.HeaderFields, b.HeaderFields);
    }
  }
}

TEST(Reader, ValuesListFollowsTheLoadedKind) {
  // Only a .FIG load hands the list new values, rows and caption; every load
  // brings it back to the top and empties the lists it held.
  struct Case {
    const char* path;
    std::string bytes;
    std::size_t values;
    const char* caption;
    const char* row0;
  } cases[] = {
      {"a.fig", FigBuilder{}.Bytes(), 360, "CALL#77", "0.500"},
      {"a.pat", PatBytes([](int) { return 0.9; }), 0, "old", ""},
      {"a.txt", FigBuilder{}.Bytes(), 0, "old", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    PatternDocument doc;
    ValuesListState list;
    list.List1 = {0.5};
    list.List2 = {0.5};
    list.Caption = "old";
    // Scrolled away from the top and filled with old content, so each reset is visible afterwards.
    list.ScrollTo(20);
    list.Rows[0].h = "old row";
    LoadOutcome out = LoadPatternBytes(doc, c.path, c.bytes);
    EXPECT_TRUE(list.List1.size() == 1 && list.Caption == "old");  // the reader leaves the list alone
    ShowLoadedPattern(list, doc, out.kind);
    EXPECT_EQ(list.ScrollValue, 0);
    EXPECT_EQ(list.List1.size(), c.values);
    EXPECT_EQ(list.List2.size(), c.values);
    EXPECT_EQ(list.Caption, c.caption);
    // Other kinds leave the list empty, so there is no row to compare and row0 is unused for them.
    if (c.values == 0) continue;
    EXPECT_EQ(list.Rows[0].h, c.row0);
    EXPECT_EQ(ValuesListState::ListItem(list.List1, 3), doc.VerticalField[3]);
  }
}
