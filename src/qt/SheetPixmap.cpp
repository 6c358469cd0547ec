#include "qt/SheetPixmap.h"

#include <QPainter>

#include "qt/QPainterCanvas.h"

namespace vantrel {

SheetControls DrawScreenSheetPixmap(QPixmap& pixmap, double twipsPerPixel, const SheetTarget& target,
                                    const PatternDocument& doc, const ViewState& view, CanvasState& surface) {
  QPainter painter(&pixmap);
  CanvasUnits units;
  units.deviceUnitsPerTwip = 1.0 / twipsPerPixel;
  units.twipsPerPenUnit = twipsPerPixel;
  // Crisp one-pixel grid lines, and well over twice as fast as antialiased ones.
  units.antialias = false;
  QPainterCanvas canvas(painter, units);
  canvas.SetState(surface);
  SheetControls controls = DrawSheet(canvas, doc, view, target);
  canvas.Flush();
  surface = canvas.State();
  return controls;
}

}  // namespace vantrel
