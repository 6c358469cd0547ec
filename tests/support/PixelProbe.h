#pragma once
// Pixel checks shared by the render tests.
#include <QColor>
#include <QImage>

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

}  // namespace vantrel::testing
