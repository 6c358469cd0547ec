#pragma once
// The drawing seam: the screen sheet and the printed page are drawn by core code
// onto a Canvas, in twips (1/1440 inch), origin top-left, y downward. The canvas
// carries the drawing state from one drawing step to the next, as a picture
// surface or printer page does: colour, pen width, font and the current point.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

using Twips = double;
// Pen widths are device units: screen pixels on a screen surface, printer dots on paper.
using DevicePixels = int;

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Navy{0, 0, 128};    // "dark blue" on paper
inline constexpr Color Maroon{128, 0, 0};  // "dark red" on paper
inline constexpr Color Red{255, 0, 0};
inline constexpr Color DarkRed{192, 0, 0};  // the web link label before it is styled as a link
inline constexpr Color LinkBlue{0, 0, 255};
inline constexpr Color ReadoutMagenta{192, 0, 192};  // the power-cursor readout
}  // namespace colors

struct FontSpec {
  std::string face = "Arial";
  double sizePt = 8.25;
  bool bold = true;  // the surfaces' font is the window's font, which is bold
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Everything that persists on a surface between drawing calls (and between redraws).
struct CanvasState {
  Color foreColor = colors::Black;
  DevicePixels drawWidth = 1;
  FontSpec font;
  Twips currentX = 0, currentY = 0;
};

struct TwipsPoint {
  Twips x = 0, y = 0;
};

struct TwipsRect {
  Twips x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  CanvasState& State() { return state_; }
  const CanvasState& State() const { return state_; }
  void SetState(const CanvasState& s) { state_ = s; }
  void SetForeColor(Color c) { state_.foreColor = c; }
  void SetDrawWidth(DevicePixels w) { state_.drawWidth = w; }
  void SetFontFace(std::string face) { state_.font.face = std::move(face); }
  void SetFontSize(double pt) { state_.font.sizePt = pt; }
  void SetFontBold(bool on) { state_.font.bold = on; }
  void SetFontItalic(bool on) { state_.font.italic = on; }
  void SetFontUnderline(bool on) { state_.font.underline = on; }

  // A dot of the pen's width in the current colour; the current point moves there.
  void Point(Twips x, Twips y) {
    DrawPoint(x, y, state_.foreColor);
    MoveTo(x, y);
  }
  // Moves the current point without drawing.
  void MoveTo(Twips x, Twips y) {
    state_.currentX = x;
    state_.currentY = y;
  }
  // Lines in the current pen width; the current point moves to the end. A colour
  // given with the call is used for that line only and leaves the foreground alone.
  void LineTo(Twips x, Twips y) { LineTo(x, y, state_.foreColor); }
  void LineTo(Twips x, Twips y, Color c) { Line(state_.currentX, state_.currentY, x, y, c); }
  void Line(Twips x1, Twips y1, Twips x2, Twips y2) { Line(x1, y1, x2, y2, state_.foreColor); }
  void Line(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
    DrawLine(x1, y1, x2, y2, c);
    MoveTo(x2, y2);
  }
  // Chords in the current pen and colour from the current point through each of
  // `points` in turn, where every point lies on the circle of radius `r` round
  // (cx, cy); the current point moves to the last. A surface that draws curves may
  // draw the arc of that circle instead, which is the same line to far below a
  // printer's dot and much shorter to describe.
  void Arc(Twips cx, Twips cy, Twips r, std::span<const TwipsPoint> points) {
    if (points.empty()) return;
    DrawArc(cx, cy, r, points, state_.foreColor);
    MoveTo(points.back().x, points.back().y);
  }
  // Rectangle outline (not filled) with opposite corners (x1, y1) and (x2, y2).
  void Rectangle(Twips x1, Twips y1, Twips x2, Twips y2) { Rectangle(x1, y1, x2, y2, state_.foreColor); }
  void Rectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
    DrawRectangle(x1, y1, x2, y2, c);
    MoveTo(x2, y2);
  }
  // Text with its top-left corner at (x, y) in the current font and colour; the
  // current point moves to the start of the line below.
  void Text(Twips x, Twips y, std::string_view utf8) {
    DrawText(x, y, utf8);
    MoveTo(x, y + TextHeight(utf8));
  }
  // Width and height of a single line of text in the current font.
  virtual Twips TextWidth(std::string_view utf8) = 0;
  virtual Twips TextHeight(std::string_view utf8) = 0;

  // A named picture (see the branding) stretched into the rectangle.
  virtual void Image(const TwipsRect& r, std::string_view imageName) = 0;
  // An opaque box, the background of a label placed on the surface.
  virtual void FillRectangle(const TwipsRect& r, Color c) = 0;
  // Later drawing is cut off outside `r`; nothing restores the whole surface.
  virtual void SetClip(std::optional<TwipsRect> r) = 0;

 protected:
  virtual void DrawPoint(Twips x, Twips y, Color c) = 0;
  virtual void DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) = 0;
  virtual void DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) = 0;
  virtual void DrawText(Twips x, Twips y, std::string_view utf8) = 0;
  // The chords, one line each; the current point is where the first one starts.
  virtual void DrawArc(Twips /*cx*/, Twips /*cy*/, Twips /*r*/, std::span<const TwipsPoint> points, Color c) {
    Twips x = state_.currentX, y = state_.currentY;
    for (const TwipsPoint& p : points) {
      DrawLine(x, y, p.x, p.y, c);
      x = p.x;
      y = p.y;
    }
  }

  CanvasState state_;
};

}  // namespace vantrel
