#pragma once
// The printed pattern sheet: one page drawn on a Canvas in page twips measured
// from the top-left corner of the printable area. The layout is fixed: it does
// not follow the zoom, the window or the paper; pen widths are printer dots.
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

struct PrintedPageInfo {
  // The printable area in twips; drawing outside it is cut off, as a printer does.
  Twips printableWidth = 0;
  Twips printableHeight = 0;
};

// Thousandths, halves to the even neighbour: 0.0625 -> 0.062.
double Round3(double x);

// The comments text on paper: below 100 characters one line; from 100 characters
// on, broken after the last blank among characters 1 to 99, or after character 99
// when there is none. The second line is never broken again.
std::vector<std::string> PrintedCommentLines(std::string_view comments);

// The page's drawing steps in order, after PrepareRedraw (SheetDrawing.h), whose
// plot scale the traces and grid take. `comments` is the comments box's caption
// as the screen sheet last composed it.
void DrawPrintedPage(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                     std::string_view comments, const PrintedPageInfo& page);

// The printed tower sketch round (6000, 6500): pen 11, the current colour.
void DrawPrintedTowerSketch(Canvas& canvas, const PatternDocument& doc);

}  // namespace vantrel
