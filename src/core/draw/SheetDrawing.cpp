#include "core/draw/SheetDrawing.h"

#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

SheetTarget RenderTarget(const PatternDocument& doc, bool paper, double zoom) {
  return paper ? SheetTarget::Paper(kLetterPrintable, BuildCommentsText(doc))
               : SheetTarget::Screen(zoom, true);
}

void PrepareRedraw(PatternDocument& doc, ViewState& view, const SheetTarget& target) {
  if (!target.IsPaper()) view.ZoomFactor = ClampZoom(target.zoom);
  if (!TablesFilled(view)) FillSineCosineTables(view);
  doc.WriteClosingCopies();
  view.PlotScale =
      ComputePlotScale(ComputeStatistics(doc.HorizontalField), ComputeStatistics(doc.VerticalField));
}

SheetControls DrawSheet(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                        const SheetTarget& target) {
  if (target.IsPaper()) {
    DrawPrintedPage(canvas, doc, view, target.comments, target.printable);
    return {};
  }
  SheetControls controls = DrawScreenSheet(canvas, doc, view);
  if (target.drawControls) DrawSheetControls(canvas, controls);
  return controls;
}

}  // namespace vantrel
