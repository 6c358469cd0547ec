#include "app/SheetSurface.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace vantrel::app {

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  // Clicking the sheet gives it the keyboard focus.
  setFocusPolicy(Qt::ClickFocus);
  // Mouse moves without a button pressed drive the readout and the scale panel.
  setMouseTracking(true);
  // Only newly exposed parts need painting when the surface grows.
  setAttribute(Qt::WA_StaticContents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap& SheetSurface::ResetImage(QSize logicalSize, qreal devicePixelRatio) {
  const QSize device(std::max(1, qRound(logicalSize.width() * devicePixelRatio)),
                     std::max(1, qRound(logicalSize.height() * devicePixelRatio)));
  image_ = QPixmap(device);
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(Qt::white);
  cleared_ = true;
  update();
  return image_;
}

void SheetSurface::Clear() {
  if (!image_.isNull()) image_.fill(Qt::white);
  cleared_ = true;
  update();
}

bool SheetSurface::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  for (const Tip& tip : tips_) {
    if (!cleared_ && tip.at.contains(help->pos())) {
      QToolTip::showText(help->globalPos(), tip.text, this, tip.at);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

void SheetSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Rectangle by rectangle: clipped to one rectangle the image is copied as it is,
  // where clipped to a region of several (the labels on the sheet cut it up) it is
  // blended row by row on threads started for it.
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.fillRect(part, Qt::white);
    if (!image_.isNull() && !cleared_) painter.drawPixmap(0, 0, image_);
  }
}

void SheetSurface::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  emit mousePressed(event->button(), event->buttons(), event->position());
}

void SheetSurface::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event->buttons(), event->position());
}

void SheetSurface::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(event->button(), event->buttons(), event->position());
}

}  // namespace vantrel::app
