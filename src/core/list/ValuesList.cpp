#include "core/list/ValuesList.h"

#include <algorithm>

#include "core/model/NumberText.h"

namespace vantrel {

double ValuesListState::ListItem(const std::vector<double>& list, std::size_t a) {
  return a < list.size() ? ReadNumber(NumberText(list[a])) : 0.0;
}

void ValuesListState::RebuildCopy() {
  for (std::size_t a = 0; a < 360; ++a) {
    CopyHorizontal[a] = ListItem(List2, a);
    CopyVertical[a] = ListItem(List1, a);
  }
  for (std::size_t a = 0; a < 360; ++a) {
    if (CopyVertical[a] == 0) CopyVertical[a] = 1e-24;
    if (CopyHorizontal[a] == 0) CopyHorizontal[a] = 1e-24;
    // A negative value has no logarithm; the copy shows no dB text for it.
    CopyVerticalDb[a] = DbText(CopyVertical[a]).value_or("");
    CopyHorizontalDb[a] = DbText(CopyHorizontal[a]).value_or("");
  }
}

void ValuesListState::ScrollTo(int s) {
  ScrollValue = std::clamp(s, 0, 350);
  for (int i = 0; i < 10; ++i) {
    auto k = static_cast<std::size_t>(ScrollValue) + static_cast<std::size_t>(i);
    ValuesListRow& row = Rows[static_cast<std::size_t>(i)];
    row.az = BlankSignedText(static_cast<double>(k)) + "°";
    row.e = CopyVerticalDb[k];
    row.dbh = CopyHorizontalDb[k];
    row.h = FixedText(CopyHorizontal[k], 3);
    row.v = FixedText(CopyVertical[k], 3);
  }
}

void ValuesListState::TakeValueLists(const PatternDocument& doc) {
  ClearLists();
  List1.reserve(360);
  List2.reserve(360);
  for (std::size_t a = 0; a < 360; ++a) {
    List1.push_back(doc.VerticalField[a]);
    List2.push_back(doc.HorizontalField[a]);
  }
}

void ShowLoadedPattern(ValuesListState& list, const PatternDocument& doc, PatternKind kind) {
  if (list.ScrollValue != 0) list.ScrollTo(0);
  list.ClearLists();
  if (kind != PatternKind::Fig) return;
  list.TakeValueLists(doc);
  list.FillRowsFromDocument(doc);
  list.Caption = PatternCaption(doc);
}

void ValuesListState::FillRowsFromDocument(const PatternDocument& doc) {
  for (std::size_t i = 0; i < 10; ++i) {
    ValuesListRow& row = Rows[i];
    row.az = BlankSignedText(static_cast<double>(i)) + "°";
    row.h = FixedText(doc.HorizontalField[i], 3);
    row.v = FixedText(doc.VerticalField[i], 3);
    row.e = doc.VerticalDb[i];
    row.dbh = doc.HorizontalDb[i];
  }
}

void RefreshDbAndLists(PatternDocument& doc, ValuesListState& list, NonPositiveDb policy) {
  RefreshDbTexts(doc, policy);
  list.TakeValueLists(doc);
  list.FillRowsFromDocument(doc);
}

void ShowScaledPattern(ValuesListState& list, const PatternDocument& doc) {
  list.TakeValueLists(doc);
  list.FillRowsFromDocument(doc);
  list.ValuesCentred = true;
  list.Caption = PatternCaption(doc);
}

void ShowRotatedPattern(ValuesListState& list, const PatternDocument& doc) {
  list.TakeValueLists(doc);
  if (list.ScrollValue != 0) list.ScrollTo(0);
  for (std::size_t i = 0; i < 10; ++i) {
    ValuesListRow& row = list.Rows[i];
    row.az = BlankSignedText(static_cast<double>(i)) + "°";
    row.h = NumberText(doc.HorizontalField[i]);
    row.v = NumberText(doc.VerticalField[i]);
    row.e = doc.VerticalDb[i];
    row.dbh = doc.HorizontalDb[i];
  }
}

std::string PowerFactorTip(const std::string& caption) {
  double x = ReadNumber(caption);
  return "Power Factor: " + FixedText(x * x, 3);
}

}  // namespace vantrel
