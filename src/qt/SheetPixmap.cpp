#include "qt/SheetPixmap.h"

#include <QPainter>

#include "core/sheet/ScreenSheet.h"
#include "qt/QPainterCanvas.h"

namespace vantrel {
namespace {

QRectF ToQRectF(const TwipsRect& r) { return QRectF(r.x, r.y, r.w, r.h); }

}  // namespace

SheetPlacements DrawScreenSheetPixmap(QPixmap& pixmap, double twipsPerPixel, PatternDocument& doc,
                                      ViewState& view, CanvasState& surface) {
  SheetControls controls;
  {
    QPainter painter(&pixmap);
    CanvasUnits units;
    units.deviceUnitsPerTwip = 1.0 / twipsPerPixel;
    units.twipsPerPenUnit = twipsPerPixel;
    // Crisp one-pixel grid lines, and well over twice as fast as antialiased ones.
    units.antialias = false;
    QPainterCanvas canvas(painter, units);
    canvas.SetState(surface);
    controls = DrawScreenSheet(canvas, doc, view);
    canvas.Flush();
    surface = canvas.State();
  }
  SheetPlacements p;
  p.label1 = ToQRectF(controls.label1);
  p.label1Text = QString::fromStdString(controls.label1Text);
  p.label1FontPt = controls.label1FontPt;
  p.label2 = ToQRectF(controls.label2);
  p.label2Text = QString::fromStdString(controls.label2Text);
  p.label2FontPt = controls.label2FontPt;
  p.image1 = ToQRectF(controls.image1);
  return p;
}

}  // namespace vantrel
