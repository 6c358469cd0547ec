#include "app/ScrollBar16.h"

#include <algorithm>

namespace vantrel::app {

ScrollBar16::ScrollBar16(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  SyncRange();
}

int ScrollBar16::ClampValue(long long v) {
  return static_cast<int>(std::clamp<long long>(v, kLowest, kHighest));
}

int ScrollBar16::ClampStep(long long v) {
  return static_cast<int>(std::clamp<long long>(v, 1, kHighest));
}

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

void ScrollBar16::SyncRange() { setRange(min_, std::max(min_, max_)); }

}  // namespace vantrel::app
