#pragma once
// Pictures drawn in code (the logo, the dialogs' pictures, the icons): shapes and
// texts in a box of picture units, painted by each surface in its own way, as
// vector paths wherever the surface keeps vectors.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas/Canvas.h"

namespace vantrel {

struct PathSegment {
  enum class Kind { Move, Line, Cubic, Close };
  Kind kind = Kind::Move;
  // Cubic: control points (x1, y1), (x2, y2); every kind but Close ends at (x, y).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct PictureItem {
  // A shape: the outline, filled and/or stroked.
  std::vector<PathSegment> path;
  std::optional<Color> fill;
  // With `fill`: a gradient from `fill` at the top of the shape's box to this at its foot.
  std::optional<Color> fillBottom;
  std::optional<Color> stroke;
  double strokeWidth = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  std::vector<double> dashes;  // dash and gap lengths in picture units; empty: solid

  // A text instead, in `fill`, its baseline starting at (x, y).
  std::string text;
  double x = 0, y = 0;
  std::string fontFace;
  double fontSize = 0;  // picture units
  bool bold = false, italic = false;

  bool IsText() const { return !text.empty(); }
};

struct Picture {
  double width = 1, height = 1;
  std::vector<PictureItem> items;
};

// The outline that SVG path data (M L H V C A Z, absolute and relative) describes,
// moved by (dx, dy); arcs become cubic pieces. Data that cannot be read ends the path there.
std::vector<PathSegment> ParsePathData(std::string_view d, double dx = 0, double dy = 0);
std::vector<PathSegment> CirclePath(double cx, double cy, double r);
// A rectangle whose corners are rounded by `radius` (0: square).
std::vector<PathSegment> RectPath(double x, double y, double w, double h, double radius = 0);

// The smallest box holding the path's points and control points: x, y, w, h.
TwipsRect PathBounds(const std::vector<PathSegment>& path);

}  // namespace vantrel
