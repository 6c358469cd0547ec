#pragma once
// The drawing seam: the screen sheet and the printed page are drawn by core code
// onto a Canvas, in twips (1/1440 inch), origin top-left, y downward. The canvas
// carries the drawing state from one drawing step to the next, as a picture
// surface or printer page does: colour, pen width, font and the current point.
#include <cstdint>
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
inline constexpr Color Navy{0, 0, 128};
inline constexpr Color Maroon{128, 0, 0};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color DarkRed{192, 0, 0};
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

  // Operations in the current colour and pen width; each leaves the current point
  // where the design's surfaces leave it.
  virtual void Point(Twips x, Twips y) = 0;                        // current point := (x, y)
  void MoveTo(Twips x, Twips y) { state_.currentX = x; state_.currentY = y; }
  void LineTo(Twips x, Twips y) { Line(state_.currentX, state_.currentY, x, y); }
  virtual void Line(Twips x1, Twips y1, Twips x2, Twips y2) = 0;   // current point := (x2, y2)
  virtual void Rectangle(Twips x1, Twips y1, Twips x2, Twips y2) = 0;  // outline only
  // Text with its top-left corner at (x, y) in the current font and colour;
  // the current point moves to the line below, at x.
  virtual void Text(Twips x, Twips y, std::string_view utf8) = 0;
  virtual Twips TextWidth(std::string_view utf8) = 0;
  virtual Twips TextHeight(std::string_view utf8) = 0;
  // A named picture (see the branding) stretched into the rectangle.
  virtual void Image(Twips x, Twips y, Twips w, Twips h, std::string_view imageName) = 0;

 protected:
  CanvasState state_;
};

}  // namespace vantrel
