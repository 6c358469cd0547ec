#include "app/WindowFrame.h"

#include <QMenuBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vantrel::app {

QMargins WindowFrame::FrameMargins() const {
  if (!window_.testAttribute(Qt::WA_WState_Created) || !window_.windowHandle()) return {};
  return window_.windowHandle()->frameMargins();
}

void WindowFrame::MeasureChrome() {
  const QMargins m = FrameMargins();
  const double tpp = layout_.TwipsPerPixel();
  const int innerWidth = std::max(1, TwipsToPixels(rect_.width, tpp) - m.left() - m.right());
  int menuHeight = menuBar_.heightForWidth(innerWidth);
  if (menuHeight < 0) menuHeight = menuBar_.sizeHint().height();
  chromeHeight_ = (m.top() + m.bottom() + menuHeight) * tpp;
  chromeWidth_ = (m.left() + m.right()) * tpp;
}

void WindowFrame::Apply() {
  const QMargins m = FrameMargins();
  const double tpp = layout_.TwipsPerPixel();
  const int x0 = TwipsToPixels(rect_.left, tpp), y0 = TwipsToPixels(rect_.top, tpp);
  const int x1 = TwipsToPixels(rect_.right(), tpp), y1 = TwipsToPixels(rect_.bottom(), tpp);
  const int w = std::max(1, x1 - x0 - m.left() - m.right());
  const int h = std::max(1, y1 - y0 - m.top() - m.bottom());
  if (window_.minimumSize() != QSize(w, h) || window_.maximumSize() != QSize(w, h))
    window_.setFixedSize(w, h);
  if (window_.pos() != QPoint(x0, y0)) window_.move(x0, y0);
}

}  // namespace vantrel::app
