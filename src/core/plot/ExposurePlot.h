#pragma once
// The power density near a tower against distance from its base, on a
// logarithmic density axis, with the general-population and occupational limit
// lines and the maximum marked. Drawn on a Canvas in twips on a page of fixed size.
#include <string>

#include "core/canvas/Canvas.h"
#include "core/design/Exposure.h"

namespace vantrel {

inline constexpr Twips kExposurePageWidth = 12000;  // 800 pixels at 96 per inch
inline constexpr Twips kExposurePageHeight = 7000;

struct ExposurePlotFrame {
  Twips left = 0, top = 0, width = 0, height = 0;
  double topDecade = 0;  // log10 of the density at the frame's top
  int decades = 1;       // whole decades down to its bottom
  double toM = 1;        // the distance at the frame's right edge
};

// The frame and the density axis for `result` drawn out to `toM` metres.
ExposurePlotFrame LayOutExposurePlot(const ExposureResult& result, double toM);

// `title` names the pattern; the plot's own heading precedes it.
void DrawExposurePlot(Canvas& canvas, const ExposureResult& result, double toM, const std::string& title);

}  // namespace vantrel
