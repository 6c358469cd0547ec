#pragma once
// The screen sheet drawn into the main window's persistent image.
#include <QPixmap>

#include "core/draw/SheetDrawing.h"

namespace vantrel {

// Draws the screen sheet `target` (after PrepareRedraw) onto `pixmap`, which the caller has
// sized to the sheet at its device-pixel ratio and filled white, and returns where
// the sheet's child controls go. `surface` is the drawing state the surface keeps
// from one redraw to the next. Pen widths are screen pixels: `twipsPerPixel` twips
// each (scaled with the pixmap's device-pixel ratio like everything else).
SheetControls DrawScreenSheetPixmap(QPixmap& pixmap, double twipsPerPixel, const SheetTarget& target,
                                    const PatternDocument& doc, const ViewState& view, CanvasState& surface);

}  // namespace vantrel
