#pragma once
// A polar plot that overlays any number of pattern components (north up,
// clockwise) on a linear relative-field or a dB scale, with a legend below the
// plot that never covers it. Drawn on a Canvas in twips on a page of fixed width;
// the page grows downwards with the legend, and a renderer scales the whole page
// to the size asked for.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/PatternAnalysis.h"
#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"
#include "core/ops/Statistics.h"

namespace vantrel {

// The pattern in 3D sampled on a grid, for the shaded azimuth-depression map.
struct FieldMap {
  double grid = 1;              // degrees between samples in both directions
  double depressionFrom = -90;  // the first row's depression
  std::size_t azimuths = 0;     // columns at 0, grid, 2 grid, ... below 360
  std::size_t depressions = 0;  // rows from depressionFrom down
  std::vector<double> field;    // row by row, relative field 0..1
  double cutAzimuth = 0;        // the azimuth the elevation cut was taken at
  double cutDepression = 0;     // the depression of the elevation cut's maximum
  std::string method;           // how the field was built, for the legend
  double At(std::size_t row, std::size_t column) const { return field[row * azimuths + column]; }
};

struct PlotTrace {
  std::array<double, 360> field{};
  std::string fileName;                  // as the legend shows it (the name without its folder)
  std::string station;                   // call sign and figure number; empty for a .PAT file
  std::string component = "horizontal";  // "horizontal", "vertical" or "composite"
  // Set for an elevation plot: the cut drawn instead of `field`.
  std::optional<ElevationCut> elevation;
  // Set for the 3D map (options.map3d).
  std::optional<FieldMap> map;
};

struct PlotOptions {
  bool db = false;
  double rangeDb = 40;  // dB scale: the centre is -rangeDb
  std::string title;    // empty: a title naming the scale
  // Azimuths where the first trace exceeds the second (plot --compare): marked
  // outside the rim and on the first trace.
  std::vector<int> excess;
  // A rectangular plot of elevation cuts, depression angle across from
  // elevationFrom to elevationTo (degrees below the horizon).
  bool elevation = false;
  double elevationFrom = -10, elevationTo = 90;
  // The shaded map of one trace's FieldMap: azimuth across, depression from
  // elevationFrom (top) to elevationTo down, colour the relative field or dB.
  bool map3d = false;
  // False: each legend entry is the one line naming the trace, for a page that
  // gives the figures elsewhere.
  bool legendFigures = true;
};

// How a trace is drawn: the colour and, for the dashes, on/off lengths in twips
// along the trace (empty: solid).
struct TraceStyle {
  Color color;
  std::vector<double> dashes;
};

struct PlotLayout {
  Twips width = 0, height = 0;  // the page
  Twips cx = 0, cy = 0, radius = 0;
  Twips legendTop = 0;   // everything from here down is legend
  double reference = 1;  // the field drawn at the edge: 1, or the largest value above 1
  double outerRing = 1;  // linear scale: the value of the outermost ring
  // The elevation plot's frame; the polar plot leaves it empty.
  Twips frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
};

inline constexpr Twips kPlotPageWidth = 12000;  // 800 pixels at 96 per inch

// Trace i's style: a fixed colour-blind-safe palette of seven colours with a
// dash of its own for each; from the eighth trace on the pairs repeat shifted,
// so that no two of the first 49 traces look alike.
TraceStyle StyleFor(std::size_t index);

// The 3D map's colour bands: kMapBands bands of equal width in field (0..1) or
// in dB (-range..0); the colour of a value and the band's lower edge.
inline constexpr int kMapBands = 10;
int MapBand(const PlotOptions& options, double field);
Color MapBandColor(int band);

PlotLayout LayOutComparisonPlot(const std::vector<PlotTrace>& traces, const PlotOptions& options);

// The radius of a field value on this plot's scale, 0 .. layout.radius (linear:
// possibly beyond, for values above the outer ring; never for dB).
Twips PlotRadius(const PlotLayout& layout, const PlotOptions& options, double field);

// The title text: the one asked for, or one naming the scale.
std::string PlotTitle(const PlotOptions& options);
// The legend's two lines for a trace: who it is, and its figures.
std::string LegendName(const PlotTrace& trace);
std::string LegendFigures(const PatternStatistics& s, const std::optional<PatternAnalysis>& a);
// The figures line of an elevation cut: tilt, beamwidth, first null, horizon.
std::string ElevationLegendFigures(const ElevationCut& cut);

void DrawComparisonPlot(Canvas& canvas, const std::vector<PlotTrace>& traces, const PlotOptions& options,
                        const PlotLayout& layout);

}  // namespace vantrel
