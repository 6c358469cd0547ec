#pragma once
// The printed page on a printer or a PDF writer.
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include "core/model/PatternDocument.h"

namespace vantrel {

// A nominal printer for renders of the page: pen widths are dots of 1/600 inch.
inline constexpr double kNominalPrinterDpi = 600;

// Draws the page with `painter`, whose origin is the printable area's top-left and
// whose units are `deviceDpi` per inch; pen widths are dots of `printerDpi`.
// `printableTwips` bounds the drawing. `comments` is the comments box's caption.
void PaintPrintedPage(QPainter& painter, double deviceDpi, double printerDpi, const QSizeF& printableTwips,
                      PatternDocument& doc, const ViewState& view, const QString& comments,
                      double minimumPenDeviceUnits = 0);

// One page on a printer (QPrinter) or PDF writer, its pen widths in that device's
// dots. False with a reason when the device cannot be painted on.
bool PaintPrintedPage(QPagedPaintDevice& device, PatternDocument& doc, const ViewState& view,
                      const QString& comments, QString* error = nullptr);

}  // namespace vantrel
