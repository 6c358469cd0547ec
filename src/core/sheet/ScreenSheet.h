#pragma once
// The screen pattern sheet drawn on a Canvas: the polar plot, the texts around it
// and the tower sketch, in the order of the redraw. Every position is in twips on
// the sheet surface and follows the zoom; the canvas carries the drawing state
// from step to step and from one redraw to the next.
#include <string>
#include <vector>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"
#include "core/ops/Statistics.h"

namespace vantrel {

// A header text shortened to its room on the sheet: where it stands, and in full.
struct SheetTip {
  TwipsRect at;
  std::string text;
};

// Where the redraw puts the sheet surface's child controls.
struct SheetControls {
  TwipsRect label1;        // comments box
  std::string label1Text;  // its caption (BuildCommentsText)
  double label1FontPt = 0;
  TwipsRect label2;        // web link label; w = 0: the label sizes itself to its text
  std::string label2Text;  // " Web: " + the address in capitals
  double label2FontPt = 0;
  TwipsRect image1;            // logo
  std::vector<SheetTip> tips;  // the texts shortened to fit, shown in full over them
};

struct SheetStatistics {
  PatternStatistics horizontal;
  PatternStatistics vertical;
};

// Both traces (pen width 2): the vertical one dashed black, starting with a dot in
// whatever colour the surface holds, then the horizontal one solid red.
void DrawTraces(Canvas& canvas, const PatternDocument& doc, const ViewState& view);
// Ring and degree labels, rings, spokes, north axis, centre cross and north mark.
// Leaves navy, pen width 1, font size 12 x s, italic on.
void DrawPolarGrid(Canvas& canvas, const ViewState& view);
// Sheet title, title rule and banner line; places the logo and the link label.
void DrawTitleAndFooter(Canvas& canvas, const ViewState& view, SheetControls& controls);
// Header and antenna data lines, comments box placement, legends and statistics.
// Leaves red, pen width 2, font size 10 x s, italic off.
void DrawTitleBlock(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                    const SheetStatistics& statistics, SheetControls& controls);
// Plan view of the tower mounting round the plot centre (pen width 2, current colour).
void DrawTowerSketch(Canvas& canvas, const PatternDocument& doc, const ViewState& view);

// The drawing steps of the redraw, in order: comments text, statistics, traces,
// grid, title and footer, title block and, when field 14 is "y", the tower sketch.
// The caller has cleared the surface and run PrepareRedraw (SheetDrawing.h).
SheetControls DrawScreenSheet(Canvas& canvas, const PatternDocument& doc, const ViewState& view);

// What the child controls show, drawn onto the canvas (for renders, where there
// are no controls): the comments box (white, its text wrapped in navy and cut off
// at the box), the link label (underlined blue, as every load styles it) and the
// logo. The canvas state is left as it was.
void DrawSheetControls(Canvas& canvas, const SheetControls& controls);

}  // namespace vantrel
