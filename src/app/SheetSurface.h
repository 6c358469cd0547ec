#pragma once
// The sheet surface: a white child window that keeps the image of the drawn
// sheet and paints it whenever it is uncovered, so repainting and scrolling never
// redraw the sheet. Its mouse events go to the main window's handlers.
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace vantrel::app {

class SheetSurface : public QWidget {
  Q_OBJECT
 public:
  explicit SheetSurface(QWidget* parent = nullptr);

  // A new white image of `logicalSize` pixels at `devicePixelRatio` device pixels each.
  QPixmap& ResetImage(QSize logicalSize, qreal devicePixelRatio);
  // Wipes what is drawn; the size stays.
  void Clear();
  const QPixmap& Image() const { return image_; }
  // True when the image holds nothing but white (after Clear or before any drawing).
  bool IsCleared() const { return cleared_; }
  void MarkDrawn() {
    cleared_ = false;
    update();
  }
  // Texts drawn shortened, shown in full as a tip over the place (pixels) they stand.
  struct Tip {
    QRect at;
    QString text;
  };
  void SetTips(std::vector<Tip> tips) { tips_ = std::move(tips); }
  const std::vector<Tip>& Tips() const { return tips_; }

 signals:
  void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos);
  void mouseMoved(Qt::MouseButtons buttons, QPointF pos);
  void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap image_;
  bool cleared_ = true;
  std::vector<Tip> tips_;
};

}  // namespace vantrel::app
