#include "qt/SheetPixmap.h"

#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

namespace vantrel {

// Placeholder until the sheet drawing lands: keeps the document effects of the redraw.
SheetPlacements DrawScreenSheetPixmap(QPixmap&, double, PatternDocument& doc, ViewState& view,
                                      CanvasState&) {
  doc.WriteClosingCopies();
  view.PlotScale = ComputePlotScale(ComputeStatistics(doc.HorizontalField),
                                    ComputeStatistics(doc.VerticalField));
  SheetPlacements p;
  double z = view.ZoomFactor;
  p.label1 = QRectF(400 * z, 13330 * z, 11000 * z, 1120 * z);
  p.label1Text = QString::fromStdString(BuildCommentsText(doc));
  p.label1FontPt = 10 * 1.2 * z;
  return p;
}

}  // namespace vantrel
