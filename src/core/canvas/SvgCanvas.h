#pragma once
// A Canvas that writes an SVG document: lines, dots, rectangles and pictures as
// shapes, texts as text elements. The texts are measured by the surface the
// picture stands in for, so that everything placed after a text lands where it
// lands on that surface.
#include <optional>
#include <string>
#include <string_view>

#include "core/canvas/Canvas.h"
#include "core/canvas/Picture.h"

namespace vantrel {

// How a surface sizes a line of text in a font, in twips.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Twips Width(const FontSpec& font, std::string_view utf8) = 0;
  virtual Twips Height(const FontSpec& font) = 0;
  // From the top of the line to its baseline.
  virtual Twips Ascent(const FontSpec& font) = 0;
};

struct SvgPage {
  int widthPx = 1, heightPx = 1;  // the view box, in pixels
  double dpi = 96;                // pixels per inch: the picture's printed size
  double pixelsPerTwip = 96.0 / 1440;
  std::string title, description;
  std::optional<Color> background;  // painted over the whole view box first
  // The drawing's origin on the page, in twips from its top-left corner.
  Twips originX = 0, originY = 0;
  // How many twips one unit of pen width is.
  double twipsPerPenUnit = 15;
};

class SvgCanvas : public Canvas {
 public:
  SvgCanvas(const SvgPage& page, TextMeasurer& measurer);

  Twips TextWidth(std::string_view utf8) override;
  Twips TextHeight(std::string_view utf8) override;
  void Image(const TwipsRect& r, std::string_view imageName) override;
  void FillRectangle(const TwipsRect& r, Color c) override;
  void SetClip(std::optional<TwipsRect> r) override;

  // The document: what was drawn, closed. Nothing is drawn after this.
  std::string Finish();

 protected:
  void DrawPoint(Twips x, Twips y, Color c) override;
  void DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) override;
  void DrawText(Twips x, Twips y, std::string_view utf8) override;

 private:
  double PenWidth() const;
  void FlushLines();
  void WritePicture(const Picture& picture, const TwipsRect& r);
  bool Drawable(Twips x, Twips y) const;

  SvgPage page_;
  TextMeasurer& measurer_;
  std::string out_;
  // Connected lines in one pen go into one path: `lines_` holds its data.
  std::string lines_;
  Color linesColor_;
  double linesWidth_ = 0;
  Twips lastX_ = 0, lastY_ = 0;
  bool clipped_ = false;
  int nextId_ = 1;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // where lines are cut, in twips
};

// `utf8` as XML text or attribute value: markup escaped, malformed UTF-8 replaced,
// characters XML cannot hold (C0 controls other than tab and line ends,
// U+FFFE, U+FFFF) left out.
std::string XmlEscaped(std::string_view utf8);

// Cuts the segment to the box (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(double left, double top, double right, double bottom, double& x1, double& y1, double& x2,
                 double& y2);

}  // namespace vantrel
