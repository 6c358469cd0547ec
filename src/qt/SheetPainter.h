#pragma once
// The pattern sheet painted with a QPainter: on an image, a PDF writer or a printer.
#include <QPagedPaintDevice>
#include <QPainter>

#include "core/draw/SheetDrawing.h"

namespace vantrel {

// A nominal printer for renders of the page: pen widths are dots of 1/600 inch.
inline constexpr double kNominalPrinterDpi = 600;
// The screen sheet's pen widths are pixels of a 96 dpi screen.
inline constexpr double kScreenTwipsPerPixel = 15;

// How many twips a unit of pen width is: a screen pixel, or a dot of `printerDpi` on paper.
double SheetTwipsPerPenUnit(const SheetTarget& target, double printerDpi);

// Draws `target` (after PrepareRedraw) with `painter`, whose origin is the
// sheet's or the printable area's top-left corner and whose units are `deviceDpi`
// per inch. Screen pens are pixels of a 96 dpi screen, unsmoothed as on screen;
// paper pens are dots of `printerDpi`. No line is thinner than
// `minimumPenDeviceUnits` painter units.
SheetControls PaintSheet(QPainter& painter, double deviceDpi, double printerDpi, double minimumPenDeviceUnits,
                         const SheetTarget& target, const PatternDocument& doc, const ViewState& view);

// The printable area of a printer or PDF writer, in twips at its logical dpi.
PrintedPageInfo PrintableArea(const QPagedPaintDevice& device);

}  // namespace vantrel
