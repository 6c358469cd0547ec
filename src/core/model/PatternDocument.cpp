#include "core/model/PatternDocument.h"

#include <cmath>

#include "core/model/NumberText.h"

namespace vantrel {

void PatternDocument::WriteClosingCopies() {
  HorizontalField[360] = HorizontalField[0];
  VerticalField[360] = VerticalField[0];
  VerticalDb[360] = VerticalDb[0];
}

void RefreshDbTexts(PatternDocument& doc, NonPositiveDb policy) {
  if (!doc.KeepsDbTexts) return;
  auto set = [policy](std::string& target, double value) {
    if (!AssignDbText(target, value) && policy == NonPositiveDb::Clear) target.clear();
  };
  for (std::size_t a = 0; a < 360; ++a) {
    set(doc.VerticalDb[a], doc.VerticalField[a]);
    set(doc.HorizontalDb[a], doc.HorizontalField[a]);
  }
}

void FillSineCosineTables(ViewState& view) {
  constexpr double kPi = 3.14159;
  double angle = 0;
  for (std::size_t i = 0; i < view.SineTable.size(); ++i) {
    view.SineTable[i] = std::sin(angle);
    view.CosineTable[i] = std::cos(angle);
    angle += kPi / 180;
  }
}

MountKind MountKindOf(const PatternDocument& doc) {
  const std::string& kind = doc.HeaderFields[field::MountKind];
  if (kind == "l") return MountKind::Leg;
  if (kind == "f") return MountKind::Face;
  return MountKind::Other;
}

namespace {
YesNo Answer(const std::string& text) {
  if (text == "y") return YesNo::Yes;
  if (text == "n") return YesNo::No;
  return YesNo::Other;
}
}  // namespace

YesNo SketchAnswer(const PatternDocument& doc) { return Answer(doc.HeaderFields[field::SketchApplies]); }
YesNo BracketAnswer(const PatternDocument& doc) { return Answer(doc.HeaderFields[field::BracketFitted]); }

bool IndexPlateRotatable(const PatternDocument& doc) {
  return ReadNumber(doc.HeaderFields[field::IndexPlate]) == 1;
}

std::string PatternCaption(const PatternDocument& doc) {
  return doc.HeaderFields[field::CallSign] + "#" + doc.HeaderFields[field::FigureNumber];
}

}  // namespace vantrel
