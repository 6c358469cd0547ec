#pragma once
// What the values list window shows, kept apart from any widget so the document
// operations that feed it can run and be tested without a display.
#include <array>
#include <string>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

struct ValuesListRow {
  std::string az, h, dbh, v, e;
};

struct ValuesListState {
  std::vector<std::string> List1;  // vertical values as number text
  std::vector<std::string> List2;  // horizontal values as number text
  int ScrollValue = 0;             // 0..350, first row's azimuth
  std::array<ValuesListRow, 10> Rows{};
  std::string Caption = " Pattern Values";
  bool ValuesCentred = false;      // after scaling every value/dB label is centred

  // The window's own copy, rebuilt from List1/List2 on activation.
  std::array<double, 361> CopyHorizontal{};
  std::array<double, 361> CopyVertical{};
  std::array<std::string, 361> CopyVerticalDb{};
  std::array<std::string, 361> CopyHorizontalDb{};

  void ClearLists() { List1.clear(); List2.clear(); }
  // Rebuild of the copy: missing items read 0, exact zeros become 1e-24 ("-480.000").
  void RebuildCopy();
  // Rows 0..9 from the copy at scroll position s (clamped to 0..350).
  void ScrollTo(int s);
  // Rows 0..9 straight from the document (the List command / RefreshDbAndLists).
  void FillRowsFromDocument(const PatternDocument& doc);
};

// The "Power Factor: 0.250" tip for a value label's caption.
std::string PowerFactorTip(const std::string& caption);

}  // namespace vantrel
