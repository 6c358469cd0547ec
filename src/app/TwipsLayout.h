#pragma once
// Controls are placed in twips, as the window was laid out; the widgets get the
// nearest pixels. The twips values are kept, so a control moved in twips and read
// back in twips never drifts by pixel rounding.
#include <QHash>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vantrel::app {

struct TwipsRect {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// Twips -> pixels on one axis, rounding each edge so neighbours share their edge.
inline int TwipsToPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

class TwipsLayout {
 public:
  explicit TwipsLayout(double twipsPerPixel = 15.0) : tpp_(twipsPerPixel) {}

  double TwipsPerPixel() const { return tpp_; }
  void SetTwipsPerPixel(double tpp) { tpp_ = tpp > 0 ? tpp : 15.0; }

  TwipsRect Get(const QWidget* w) const { return rects_.value(w); }
  void Place(QWidget* w, const TwipsRect& r) {
    rects_.insert(w, r);
    Apply(w);
  }
  void SetLeft(QWidget* w, double v) {
    auto r = Get(w);
    r.left = v;
    Place(w, r);
  }
  void SetTop(QWidget* w, double v) {
    auto r = Get(w);
    r.top = v;
    Place(w, r);
  }
  void SetWidth(QWidget* w, double v) {
    auto r = Get(w);
    r.width = v;
    Place(w, r);
  }
  void SetHeight(QWidget* w, double v) {
    auto r = Get(w);
    r.height = v;
    Place(w, r);
  }

  QRect ToPixels(const TwipsRect& r) const {
    const int x0 = TwipsToPixels(r.left, tpp_), y0 = TwipsToPixels(r.top, tpp_);
    const int x1 = TwipsToPixels(r.right(), tpp_), y1 = TwipsToPixels(r.bottom(), tpp_);
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }
  void Apply(QWidget* w) const { w->setGeometry(ToPixels(Get(w))); }

 private:
  double tpp_;
  QHash<const QWidget*, TwipsRect> rects_;
};

}  // namespace vantrel::app
