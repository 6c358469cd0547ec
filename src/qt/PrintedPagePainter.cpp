#include "qt/PrintedPagePainter.h"

#include "core/print/PrintedPage.h"
#include "qt/QPainterCanvas.h"

namespace vantrel {

void PaintPrintedPage(QPainter& painter, double deviceDpi, double printerDpi, const QSizeF& printableTwips,
                      PatternDocument& doc, const ViewState& view, const QString& comments,
                      double minimumPenDeviceUnits) {
  painter.save();
  CanvasUnits units;
  units.deviceUnitsPerTwip = deviceDpi / 1440;
  units.twipsPerPenUnit = 1440 / printerDpi;
  units.minimumPenDeviceUnits = minimumPenDeviceUnits;
  {
    QPainterCanvas canvas(painter, units);
    PrintedPageInfo info{printableTwips.width(), printableTwips.height()};
    DrawPrintedPage(canvas, doc, view, comments.toStdString(), info);
  }
  painter.restore();
}

bool PaintPrintedPage(QPagedPaintDevice& device, PatternDocument& doc, const ViewState& view,
                      const QString& comments, QString* error) {
  QPainter painter;
  if (!painter.begin(&device)) {
    if (error) *error = QStringLiteral("cannot start drawing the page");
    return false;
  }
  double dpi = device.logicalDpiX();
  QSizeF printable(device.width() * 1440.0 / dpi, device.height() * 1440.0 / dpi);
  PaintPrintedPage(painter, dpi, dpi, printable, doc, view, comments);
  if (!painter.end()) {
    if (error) *error = QStringLiteral("cannot finish the page");
    return false;
  }
  return true;
}

}  // namespace vantrel
