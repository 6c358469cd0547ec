#pragma once
// The comparison plot as one HTML page that needs nothing else: the SVG drawing,
// a readout of every pattern under the pointer and a table of the figures.
#include <QByteArray>
#include <vector>

#include "core/plot/ComparisonPlot.h"

namespace vantrel {

// A plot fits the window's height, with the title above it; a page (the report)
// keeps its own size and carries its title in its drawing.
enum class HtmlPageKind { Plot, Page };

// `svg` is the plot drawn `widthPx` pixels wide with `layout`.
QByteArray PlotPageHtml(const std::vector<PlotTrace>& traces, const PlotOptions& options,
                        const PlotLayout& layout, int widthPx, const QByteArray& svg,
                        HtmlPageKind kind = HtmlPageKind::Plot);

}  // namespace vantrel
