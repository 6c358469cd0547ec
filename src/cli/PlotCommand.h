#pragma once
// `vantrel plot` runs in the program itself for SVG and HTML, whose texts the face's
// table measures; the gui module runs it with Qt's renders for everything else.
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "core/plot/ComparisonPlot.h"
#include "files/Status.h"
#include "vector/PlotVector.h"

namespace vantrel::cli {

// Draws the plot in any format, fonts and painter at hand.
using PlotRenderer = Status (*)(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx,
                                PlotFormat format, QByteArray& out);

// `render` null: a plot that needs more than SVG or HTML from the face's table (PNG,
// PDF, the pattern in 3D, a text the table lacks) returns kRunInGuiModule before it
// has said or written anything.
int RunPlotWith(const QStringList& arguments, PlotRenderer render);

}  // namespace vantrel::cli
