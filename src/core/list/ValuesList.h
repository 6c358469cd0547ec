#pragma once
// What the values list window shows, kept apart from any widget so the document
// operations that feed it can run and be tested without a display.
#include <array>
#include <string>
#include <vector>

#include "core/formats/PatternReader.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

struct ValuesListRow {
  std::string az, h, dbh, v, e;
};

struct ValuesListState {
  // The value lists handed over by the main window: vertical (List1) and horizontal
  // (List2). They stand for lists of number texts; the values are kept as numbers and
  // turned into number text only when the window rebuilds its copy, which keeps a
  // load cheap and gives the same figures.
  std::vector<double> List1;
  std::vector<double> List2;
  int ScrollValue = 0;  // 0..350, first row's azimuth
  std::array<ValuesListRow, 10> Rows{};
  std::string Caption = " Pattern Values";
  bool ValuesCentred = false;  // after scaling every value/dB label is centred

  // The window's own copy, rebuilt from List1/List2 on activation.
  std::array<double, 361> CopyHorizontal{};
  std::array<double, 361> CopyVertical{};
  std::array<std::string, 361> CopyVerticalDb{};
  std::array<std::string, 361> CopyHorizontalDb{};

  void ClearLists() {
    List1.clear();
    List2.clear();
  }
  // Fresh lists handed over from the document: vertical into List1, horizontal into List2.
  void TakeValueLists(const PatternDocument& doc);
  // Item a of a list as the window reads it: its number text read back as a number.
  static double ListItem(const std::vector<double>& list, std::size_t a);
  // Rebuild of the copy: missing items read 0, exact zeros become 1e-24 ("-480.000").
  void RebuildCopy();
  // Rows 0..9 from the copy at scroll position s (clamped to 0..350).
  void ScrollTo(int s);
  // Rows 0..9 straight from the document (the List command / RefreshDbAndLists).
  void FillRowsFromDocument(const PatternDocument& doc);
};

// The list after a pattern file of `kind` was read into `doc`: back at the top
// with empty lists; a .FIG file hands over both components, rows 0..9 and the
// caption, while a .PAT file leaves the rows and caption as they were.
void ShowLoadedPattern(ValuesListState& list, const PatternDocument& doc, PatternKind kind);

// dB texts of azimuths 0..359, fresh value lists and the list's rows 0..9 (the
// List command).
void RefreshDbAndLists(PatternDocument& doc, ValuesListState& list,
                       NonPositiveDb policy = NonPositiveDb::Clear);
// The list after the pattern was scaled: fresh lists and rows, every value
// centred, the pattern's caption.
void ShowScaledPattern(ValuesListState& list, const PatternDocument& doc);
// The list after the pattern was rotated: fresh lists, back at the top, rows 0..9
// from the document with the values as plain number texts.
void ShowRotatedPattern(ValuesListState& list, const PatternDocument& doc);

// The "Power Factor: 0.250" tip for a value label's caption.
std::string PowerFactorTip(const std::string& caption);

}  // namespace vantrel
