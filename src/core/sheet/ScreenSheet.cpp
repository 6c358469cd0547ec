// The order of the redraw's drawing steps, and the child controls drawn for renders.
#include "core/sheet/ScreenSheet.h"

#include "core/canvas/TextWrap.h"
#include "core/model/Branding.h"
#include "core/ops/DocumentOps.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {

SheetControls DrawScreenSheet(Canvas& canvas, const PatternDocument& doc, const ViewState& view) {
  SheetControls controls;
  controls.label1Text = BuildCommentsText(doc);
  const SheetStatistics statistics{ComputeStatistics(doc.HorizontalField),
                                   ComputeStatistics(doc.VerticalField)};

  DrawTraces(canvas, doc, view);
  DrawPolarGrid(canvas, view);  // over the traces
  DrawTitleAndFooter(canvas, view, controls);
  DrawTitleBlock(canvas, doc, view, statistics, controls);
  if (SketchAnswer(doc) == YesNo::Yes) DrawTowerSketch(canvas, doc, view);
  return controls;
}

void DrawSheetControls(Canvas& canvas, const SheetControls& controls) {
  const CanvasState saved = canvas.State();

  // The comments box: an opaque white label whose text wraps inside its width and
  // is cut off at its edges.
  canvas.FillRectangle(controls.label1, colors::White);
  canvas.SetClip(controls.label1);
  canvas.SetFontFace("Arial");
  canvas.SetFontSize(controls.label1FontPt);
  canvas.SetFontBold(true);
  canvas.SetFontItalic(false);
  canvas.SetFontUnderline(false);
  canvas.SetForeColor(colors::Navy);
  Twips lineHeight = canvas.TextHeight("H");
  Twips top = controls.label1.y;
  for (const std::string& line : WrapText(canvas, controls.label1Text, controls.label1.w)) {
    if (top >= controls.label1.y + controls.label1.h) break;
    canvas.Text(controls.label1.x, top, line);
    top += lineHeight;
  }
  canvas.SetClip(std::nullopt);

  // The link label as every load styles it: underlined blue bold italic.
  canvas.SetFontSize(controls.label2FontPt);
  canvas.SetFontItalic(true);
  canvas.SetFontUnderline(true);
  canvas.SetForeColor(colors::LinkBlue);
  canvas.Text(controls.label2.x, controls.label2.y, controls.label2Text);

  canvas.Image(controls.image1, branding::kLogoImage);
  canvas.SetState(saved);
}

}  // namespace vantrel
