#pragma once
// A scroll bar whose range and steps behave like 16-bit scroll-bar properties:
// Min and Max are whole numbers within -32768..32767 and are kept as set, even
// when Max lies below Min; the steps lie within 1..32767. The Qt range follows
// (Min..Min when Max < Min) so the value always stays inside what the bar shows.
#include <QScrollBar>

namespace vantrel::app {

class ScrollBar16 : public QScrollBar {
  Q_OBJECT
 public:
  static constexpr int kLowest = -32768;
  static constexpr int kHighest = 32767;

  ScrollBar16(Qt::Orientation orientation, QWidget* parent = nullptr);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value(); }
  int SmallChange() const { return singleStep(); }
  int LargeChange() const { return pageStep(); }

  // Each setter clamps into the 16-bit range; a value change runs valueChanged at once.
  void SetMin(long long v);
  void SetMax(long long v);
  void SetValue(long long v);
  void SetSmallChange(long long v);
  void SetLargeChange(long long v);

  static int ClampValue(long long v);
  static int ClampStep(long long v);

 protected:
  // Arrow keys (all four, on either bar) move by the small step, Page Up and Page
  // Down by the large step, Home and End to Min and Max.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SyncRange();
  int min_ = 0;
  int max_ = kHighest;
};

}  // namespace vantrel::app
