#include "app/SheetWheelHook.h"

#include <QWheelEvent>
#include <QWidget>

#include "app/ScrollBar16.h"

namespace vantrel::app {

namespace {
// A standard wheel notch is 15 degrees, reported in eighths of a degree.
constexpr int kNotch = 120;
}  // namespace

int NextSheetWheelPosition(int position, bool forward, int step, int min, int max) {
  long long p = position;
  if (forward) {
    p += step;
    if (p >= max) p = max;
  } else {
    p -= step;
    if (p <= min) p = min;
  }
  return ScrollBar16::ClampValue(p);
}

SheetWheelHook::SheetWheelHook(ScrollBar16* bar, QObject* parent) : QObject(parent), bar_(bar) {}

void SheetWheelHook::Install(QWidget* surface, std::initializer_list<QWidget*> alsoOver) {
  Remove();
  surface_ = surface;
  if (!surface_) return;
  surface_->installEventFilter(this);
  // The labels and the logo on the sheet are part of it for the wheel, and so are
  // the scroll bars: their own wheel handling would move the bar by other steps
  // without the program's wheel position.
  QList<QWidget*> others = surface_->findChildren<QWidget*>();
  for (QWidget* w : alsoOver)
    if (w) others.append(w);
  for (QWidget* child : others) {
    child->installEventFilter(this);
    children_.push_back(child);
  }
}

void SheetWheelHook::Remove() {
  if (surface_) surface_->removeEventFilter(this);
  for (const QPointer<QWidget>& child : children_)
    if (child) child->removeEventFilter(this);
  children_.clear();
  surface_ = nullptr;
}

void SheetWheelHook::Notch(bool forward) {
  if (!bar_) return;
  position_ = NextSheetWheelPosition(position_, forward, bar_->SmallChange(), bar_->Min(), bar_->Max());
  bar_->SetValue(position_);
}

bool SheetWheelHook::eventFilter(QObject* watched, QEvent* event) {
  if (surface_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // High-resolution wheels and touchpads report parts of a notch; they count once
    // they add up to a whole one. Sideways scrolling is not a sheet notch.
    const int dy = wheel->angleDelta().y();
    if (dy != 0) {
      if ((pendingDelta_ > 0) != (dy > 0)) pendingDelta_ = 0;  // direction changed
      pendingDelta_ += dy;
      while (pendingDelta_ >= kNotch) {
        pendingDelta_ -= kNotch;
        Notch(true);
      }
      while (pendingDelta_ <= -kNotch) {
        pendingDelta_ += kNotch;
        Notch(false);
      }
    }
    // Over a label or a bar the notch is taken here, so it does not reach the sheet
    // twice or move the bar by the bar's own handling.
    if (watched != surface_) return true;
  }
  // The surface's own handling follows, as it did before the hook.
  return QObject::eventFilter(watched, event);
}

}  // namespace vantrel::app
