#include "core/model/PatternDocument.h"

#include <cmath>

namespace vantrel {

void PatternDocument::WriteClosingCopies() {
  HorizontalField[360] = HorizontalField[0];
  VerticalField[360] = VerticalField[0];
  VerticalDb[360] = VerticalDb[0];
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

std::string PatternCaption(const PatternDocument& doc) {
  return doc.HeaderFields[field::CallSign] + "#" + doc.HeaderFields[field::FigureNumber];
}

}  // namespace vantrel
