#pragma once
// A canvas that draws nothing and records every operation, for tests and for
// `vantrel render ... -o x.jsonl`.
//
// Its text metrics are fixed so that placements computed from them can be checked
// by hand, whatever fonts the machine has:
//   TextWidth  = characters (code points) x 10 x size in points   (half an em each)
//   TextHeight = 23 x size in points                              (1.15 em, any text)
// Face, bold, italic and underline do not change them.
#include <string>
#include <vector>

#include "core/canvas/Canvas.h"

namespace vantrel {

struct DrawOp {
  enum class Kind { Point, Line, Rect, Text, Image, Fill };
  Kind kind = Kind::Point;
  // Point, Text: (x, y). Line, Rect: (x, y) to (x2, y2). Image, Fill: (x, y) w by h.
  Twips x = 0, y = 0, x2 = 0, y2 = 0, w = 0, h = 0;
  Color color;             // all but Image
  DevicePixels width = 0;  // Point, Line, Rect: the pen width
  std::string text;        // Text: the text; Image: the picture's name
  FontSpec font;           // Text
};

class RecordingCanvas : public Canvas {
 public:
  static constexpr double kWidthPerCharPerPoint = 10;
  static constexpr double kHeightPerPoint = 23;

  Twips TextWidth(std::string_view utf8) override;
  Twips TextHeight(std::string_view utf8) override;
  void Image(const TwipsRect& r, std::string_view imageName) override;
  void FillRectangle(const TwipsRect& r, Color c) override;
  void SetClip(std::optional<TwipsRect>) override {}

  const std::vector<DrawOp>& Ops() const { return ops_; }
  void Clear() { ops_.clear(); }

 protected:
  void DrawPoint(Twips x, Twips y, Color c) override;
  void DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawText(Twips x, Twips y, std::string_view utf8) override;

 private:
  // A line or rectangle: two corners, the colour and the current pen width.
  void RecordCorners(DrawOp::Kind kind, Twips x1, Twips y1, Twips x2, Twips y2, Color c);
  std::vector<DrawOp> ops_;
};

}  // namespace vantrel
