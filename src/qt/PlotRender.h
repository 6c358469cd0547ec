#pragma once
// The comparison plot as PNG, SVG, PDF or a self-contained HTML page, all drawn
// through the one Canvas drawing.
#include <QByteArray>
#include <QString>
#include <vector>

#include "core/plot/ComparisonPlot.h"
#include "core/plot/ExposurePlot.h"
#include "files/Status.h"
#include "vector/PlotVector.h"

namespace vantrel {

// Draws the plot `widthPx` pixels wide (the height follows the legend) into
// `out`, or fails with the reason.
Status RenderPlot(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx,
                  PlotFormat format, QByteArray& out);

// The exposure plot `widthPx` pixels wide as PNG, SVG or PDF (not HTML: the
// exposure command makes its own page round the SVG).
Status RenderExposurePlot(const ExposureResult& result, double toM, const std::string& title, int widthPx,
                          PlotFormat format, QByteArray& out);

}  // namespace vantrel
