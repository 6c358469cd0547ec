#include "app/ScrollBar16.h"

#include <QKeyEvent>
#include <algorithm>

namespace vantrel::app {

ScrollBar16::ScrollBar16(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // The bar takes the focus by a click and by Tab; then the arrow keys move it by
  // its small step, Page Up and Page Down by its large step and Home and End to
  // its ends, each through valueChanged, as a click on the bar would.
  setFocusPolicy(Qt::StrongFocus);
  SyncRange();
}

int ScrollBar16::ClampValue(long long v) {
  return static_cast<int>(std::clamp<long long>(v, kLowest, kHighest));
}

int ScrollBar16::ClampStep(long long v) { return static_cast<int>(std::clamp<long long>(v, 1, kHighest)); }

void ScrollBar16::SetMin(long long v) {
  min_ = ClampValue(v);
  SyncRange();
}

void ScrollBar16::SetMax(long long v) {
  max_ = ClampValue(v);
  SyncRange();
}

void ScrollBar16::SetValue(long long v) { setValue(ClampValue(v)); }
void ScrollBar16::SetSmallChange(long long v) { setSingleStep(ClampStep(v)); }
void ScrollBar16::SetLargeChange(long long v) { setPageStep(ClampStep(v)); }

void ScrollBar16::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Left: action = SliderSingleStepSub; break;
      case Qt::Key_Down:
      case Qt::Key_Right: action = SliderSingleStepAdd; break;
      case Qt::Key_PageUp: action = SliderPageStepSub; break;
      case Qt::Key_PageDown: action = SliderPageStepAdd; break;
      case Qt::Key_Home: action = SliderToMinimum; break;
      case Qt::Key_End: action = SliderToMaximum; break;
      default: break;
    }
  }
  if (action == SliderNoAction) {
    QScrollBar::keyPressEvent(event);
    return;
  }
  triggerAction(action);  // sets the value, which runs the change handler
  event->accept();
}

void ScrollBar16::SyncRange() { setRange(min_, std::max(min_, max_)); }

}  // namespace vantrel::app
