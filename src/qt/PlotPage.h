#pragma once
// The comparison plot as one HTML page that needs nothing else: the SVG drawing,
// a readout of every pattern under the pointer and a table of the figures.
#include <QByteArray>
#include <vector>

#include "core/plot/ComparisonPlot.h"

namespace vantrel {

// `svg` is the plot drawn `widthPx` pixels wide with `layout`.
QByteArray PlotPageHtml(const std::vector<PlotTrace>& traces, const PlotOptions& options,
                        const PlotLayout& layout, int widthPx, const QByteArray& svg);

}  // namespace vantrel
