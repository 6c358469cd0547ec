#pragma once
// Pixel checks shared by the render tests.
#include <QColor>
#include <QImage>
#include <QRect>

namespace vantrel::testing {

// Lines may be antialiased: a clearly navy pixel at or next to the spot.
inline bool NavyNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      QColor c = image.pixelColor(x + dx, y + dy);
      if (c.blue() - c.red() > 60 && c.red() == c.green()) return true;
    }
  return false;
}

// Text smoothed onto white, at least half covered: navy (0, 0, 128) or the link's
// blue keeps red and green equal and well below blue; maroon (128, 0, 0) keeps
// green and blue equal and well below red.
inline bool IsNavyInk(QColor c) { return c.red() == c.green() && c.blue() - c.red() > 60; }
inline bool IsMaroonInk(QColor c) { return c.green() == c.blue() && c.red() - c.green() > 60; }

// The smallest rectangle holding every pixel of `area` that `ink` accepts; empty
// when there is none.
template <class Ink>
QRect InkBounds(const QImage& image, const QRect& area, Ink ink) {
  QRect found;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (ink(image.pixelColor(x, y))) found |= QRect(x, y, 1, 1);
  return found;
}

}  // namespace vantrel::testing
