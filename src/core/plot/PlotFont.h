#pragma once
// The one face the plots write their texts in, plain or bold, in a colour.
#include "core/canvas/Canvas.h"

namespace vantrel {

inline void SetPlotFont(Canvas& canvas, double pt, bool bold, Color color) {
  canvas.SetFontFace("Arial");
  canvas.SetFontSize(pt);
  canvas.SetFontBold(bold);
  canvas.SetFontItalic(false);
  canvas.SetFontUnderline(false);
  canvas.SetForeColor(color);
}

}  // namespace vantrel
