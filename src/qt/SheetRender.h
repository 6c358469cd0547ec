#pragma once
// Renders of the pattern sheet outside the viewer: the screen sheet at a zoom or
// the printed page, as PNG, SVG, PDF or the canvas recording (JSON lines).
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "core/canvas/RecordingCanvas.h"
#include "core/draw/SheetDrawing.h"

namespace vantrel {

enum class RenderFormat { Png, Svg, Pdf, Jsonl };

struct RenderOptions {
  bool paper = false;  // the printed page instead of the screen sheet
  double zoom = 1;     // screen sheet only; clamped to 0.4..2.4
  double dpi = 96;     // pixels per inch of PNG and SVG output
};

// The format an output path asks for, by its ending (any letter case).
std::optional<RenderFormat> RenderFormatForPath(const QString& path);

// Draws the render of `target` (after PrepareRedraw) with a painter whose units
// are `deviceDpi` per inch and whose origin is the top-left corner of the sheet or
// the paper; no line is thinner than `minimumPen` painter units.
void PaintSheetRender(QPainter& painter, double deviceDpi, double minimumPen, const SheetTarget& target,
                      const PatternDocument& doc, const ViewState& view);

// The drawing as the recording canvas sees it: the screen sheet with its
// controls, or the printed page.
std::vector<DrawOp> RecordSheet(PatternDocument& doc, ViewState& view, const RenderOptions& options);
// One compact JSON object per line, in drawing order, coordinates in twips:
//   {"op":"point","x","y","color":[r,g,b],"width"}
//   {"op":"line"|"rect","x1","y1","x2","y2","color","width"}   (rect: an outline)
//   {"op":"text","x","y","text","font","size","bold","italic","underline","color"}
//   {"op":"image","x","y","w","h"}
//   {"op":"fill","x","y","w","h","color"}   (the comments box's white background)
// A coordinate that overflowed to infinity (a damaged file) is written as null.
QByteArray DrawOpsToJsonLines(const std::vector<DrawOp>& ops);

// The sheet as an image (white background); a null image when it cannot be allocated.
QImage RenderSheetImage(PatternDocument& doc, ViewState& view, const RenderOptions& options);

// Writes the render in `format` to `out`. False with a reason on failure.
bool WriteSheetRender(PatternDocument& doc, ViewState& view, const RenderOptions& options,
                      RenderFormat format, QIODevice& out, QString& error);

}  // namespace vantrel
