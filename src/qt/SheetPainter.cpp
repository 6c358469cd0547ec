#include "qt/SheetPainter.h"

#include "qt/QPainterCanvas.h"

namespace vantrel {

double SheetTwipsPerPenUnit(const SheetTarget& target, double printerDpi) {
  return target.IsPaper() ? 1440 / printerDpi : kScreenTwipsPerPixel;
}

SheetControls PaintSheet(QPainter& painter, double deviceDpi, double printerDpi, double minimumPenDeviceUnits,
                         const SheetTarget& target, const PatternDocument& doc, const ViewState& view) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceDpi / 1440;
  units.minimumPenDeviceUnits = minimumPenDeviceUnits;
  units.twipsPerPenUnit = SheetTwipsPerPenUnit(target, printerDpi);
  units.antialias = target.IsPaper();  // the screen sheet unsmoothed, as on screen
  SheetControls controls;
  {
    QPainterCanvas canvas(painter, units);
    controls = DrawSheet(canvas, doc, view, target);
  }
  painter.restore();
  return controls;
}

PrintedPageInfo PrintableArea(const QPagedPaintDevice& device) {
  const double dpi = device.logicalDpiX();
  return {device.width() * 1440.0 / dpi, device.height() * 1440.0 / dpi};
}

}  // namespace vantrel
