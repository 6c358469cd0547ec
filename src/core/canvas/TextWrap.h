#pragma once
// Word wrapping as a label does it, measured with a canvas's own text metrics.
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas/Canvas.h"

namespace vantrel {

// Breaks `utf8` into lines no wider than `width` in the canvas's current font.
// Lines break after a run of blanks; the blanks at a break are dropped, blanks
// inside a line are kept. A word wider than the box on its own is broken between
// characters rather than cut off.
std::vector<std::string> WrapText(Canvas& canvas, std::string_view utf8, Twips width);

// `utf8` when it is no wider than `room` in the canvas's current font; else as
// many of its first characters as fit together with a closing "…".
std::string FitText(Canvas& canvas, std::string_view utf8, Twips room);

}  // namespace vantrel
