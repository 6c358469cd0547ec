#pragma once
// The screen sheet drawn into the main window's persistent image.
#include <QPixmap>
#include <QRectF>
#include <QString>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// Where the redraw puts the sheet surface's child controls (twips on the sheet).
struct SheetPlacements {
  QRectF label1;       // comments box
  QString label1Text;  // its caption (BuildCommentsText)
  double label1FontPt = 0;
  QRectF label2;       // web link label (left, top, -, height); width is auto-sized
  QString label2Text;  // its caption: " Web: " and the maker's address in capitals
  double label2FontPt = 0;
  QRectF image1;  // logo
};

// Draws the sheet's steps 5 to 15 (closing copies, statistics and PlotScale,
// traces, grid, title and footer, title block, tower sketch) onto `pixmap`, which
// the caller has sized to the sheet at its device-pixel ratio and filled white.
// `surface` is the drawing state the surface keeps from one redraw to the next.
// Pen widths are screen pixels: `twipsPerPixel` twips each (scaled with the
// pixmap's device-pixel ratio like everything else).
SheetPlacements DrawScreenSheetPixmap(QPixmap& pixmap, double twipsPerPixel, PatternDocument& doc,
                                      ViewState& view, CanvasState& surface);

}  // namespace vantrel
