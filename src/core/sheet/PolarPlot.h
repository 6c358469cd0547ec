#pragma once
// The polar plot that both the screen sheet and the printed page draw: the two
// traces, and the grid of rings, spokes, north axis, centre cross, ring and degree
// labels and the north mark. The two differ only in centre, radii, pens, label
// fonts and placement, which a style holds.
#include <optional>
#include <vector>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// Rings of one pen and one arc. An arc short of 0..360 leaves a gap at the top of
// the plot, where the ring labels sit.
struct PolarRingSet {
  DevicePixels pen = 1;
  int from = 0, to = 360;     // azimuths of the arc
  std::vector<double> radii;  // times the style's scale; drawn in this order
  bool labelled = false;      // its rings carry the ring labels, in order from the top
};

struct PolarGridStyle {
  double cx = 0, cy = 0;  // plot centre
  double scale = 1;       // every radius and spoke length below is multiplied by it

  std::vector<PolarRingSet> rings;  // in drawing order
  bool ringStartsWithDot = false;   // a ring begins with a dot, not a move, at its first point

  double outerSpokeFrom = 0, outerSpokeTo = 0;  // every 5 degrees from 5 to 355
  DevicePixels tenDegreePen = 1, fiveDegreePen = 1;
  double axisRadius = 0;  // the north axis dashes run between fractions of it
  DevicePixels axisPen = 1;
  double innerSpokeFrom = 0, innerSpokeTo = 0;  // every 10 degrees from 10 to 350
  DevicePixels innerSpokePen = 1;
  double crossHalf = 100;  // the centre cross, pen 1, the same size at every zoom

  // Labels come first on screen (the lines are drawn over them), last on paper.
  bool labelsFirst = false;
  // Setting a label font also sets italic and underline (paper); the screen
  // keeps what the surface holds until the north mark.
  bool labelFontsComplete = false;
  double ringLabelPt = 8;
  double ringLabelShift = 0;  // right of the centred place
  // Each ring label is measured as its scale-1 text ("1.00" where "2.00" is shown).
  bool ringLabelsMeasuredAtScaleOne = false;
  double degreeLabelPt = 8;
  double degreeLabelRadius = 0;          // times the scale
  double degreeLabelShift = 0;           // left of where "1.00" would be centred
  bool degreeLabelPointsSingle = false;  // their centre is rounded as a plot point is
  bool eastLabelsPadded = false;         // "  " before the labels from 10 to 180
  double northPt = 12;
  double northX = 0, northShift = 0;  // the "N" is centred on northX, then shifted left
  double northY = 0;
  bool northCentredOnY = false;  // northY is its centre; otherwise its top
};

// Vertical trace then horizontal, each from a dot at azimuth 0 and one-degree
// chords, at radius unitRadius x field value in the current pen. The vertical
// trace is dashed: every chord ending at a multiple of 5 degrees is white and
// the rest black; its dot keeps the current colour. `horizontalColor`, when
// given, becomes the foreground for the horizontal trace.
void DrawPolarTraces(Canvas& canvas, const ViewState& view, const PatternDocument& doc, double cx, double cy,
                     double unitRadius, std::optional<Color> horizontalColor);

// The grid in the style's order, from navy: labels and lines, then the north mark.
// `halfScale`: the ring labels read 2.00 .. 0.40 instead of 1.00 .. 0.20. Leaves
// navy, pen 1 and the north mark's italic font.
void DrawPolarGrid(Canvas& canvas, const ViewState& view, const PolarGridStyle& style, bool halfScale);

}  // namespace vantrel
