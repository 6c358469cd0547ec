#pragma once
// The one way to draw the pattern sheet, whatever it is drawn on: a target (the
// screen sheet at a zoom, or the printed page in a printable area), the step that
// prepares the document and view for a redraw, and the drawing itself, which
// changes neither.
#include <string>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"
#include "core/print/PrintedPage.h"
#include "core/sheet/ScreenSheet.h"

namespace vantrel {

// US Letter with a quarter-inch margin all round, the printable area of a common
// printer: the page of renders and recordings.
inline constexpr Twips kLetterWidth = 8.5 * 1440;
inline constexpr Twips kLetterHeight = 11 * 1440;
inline constexpr Twips kLetterMargin = 0.25 * 1440;
inline constexpr PrintedPageInfo kLetterPrintable{kLetterWidth - 2 * kLetterMargin,
                                                  kLetterHeight - 2 * kLetterMargin};

struct SheetTarget {
  enum class Kind { Screen, Paper };
  Kind kind = Kind::Screen;
  // Screen: the zoom, kept within 0.4..2.4 when the prepare step puts it into the view.
  double zoom = 1;
  // Screen: what the child controls show is drawn too (a render has no controls).
  bool drawControls = false;
  // Paper: the printable area, which bounds the drawing.
  PrintedPageInfo printable{};
  // Paper: the comments text, as the screen sheet last composed it.
  std::string comments;

  static SheetTarget Screen(double zoom, bool drawControls) {
    SheetTarget t;
    t.zoom = zoom;
    t.drawControls = drawControls;
    return t;
  }
  static SheetTarget Paper(const PrintedPageInfo& printable, std::string comments) {
    SheetTarget t;
    t.kind = Kind::Paper;
    t.printable = printable;
    t.comments = std::move(comments);
    return t;
  }
  bool IsPaper() const { return kind == Kind::Paper; }
};

// What a render outside the viewer draws: the printed page on US Letter with the
// comments of `doc`, or the screen sheet at `zoom` with what its controls show.
SheetTarget RenderTarget(const PatternDocument& doc, bool paper, double zoom);

// What every redraw does first, in this order: the zoom (screen only), the sine
// and cosine tables (filled when they are not yet), the closing copies of
// azimuth 0 and the plot scale from both components' statistics.
void PrepareRedraw(PatternDocument& doc, ViewState& view, const SheetTarget& target);

// Draws the sheet or the page for `target` onto `canvas`, after PrepareRedraw.
// Returns where the screen sheet puts its child controls (nothing on paper).
SheetControls DrawSheet(Canvas& canvas, const PatternDocument& doc, const ViewState& view,
                        const SheetTarget& target);

}  // namespace vantrel
