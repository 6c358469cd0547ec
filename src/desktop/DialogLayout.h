#pragma once
// Placing a dialog's controls in twips, as the dialogs were laid out. The sizes
// given for a dialog are those of its inside, below the title bar.
#include <QFont>
#include <QWidget>
#include <cmath>

#include "qt/Fonts.h"

namespace vantrel::desktop {

class DialogLayout {
 public:
  explicit DialogLayout(double twipsPerPixel) : tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15) {}
  double TwipsPerPixel() const { return tpp_; }
  int Pixels(double twips) const { return static_cast<int>(std::lround(twips / tpp_)); }
  double Twips(int pixels) const { return pixels * tpp_; }
  void Place(QWidget* w, double left, double top, double width, double height) const {
    const int x0 = Pixels(left), y0 = Pixels(top);
    w->setGeometry(x0, y0, Pixels(left + width) - x0, Pixels(top + height) - y0);
  }

 private:
  double tpp_;
};

inline QFont ArialFont(double points, bool bold, bool italic = false) {
  QFont f(DrawnFamily(QStringLiteral("Arial")));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace vantrel::desktop
