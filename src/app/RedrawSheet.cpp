// The one screen redraw, with the window fitted into the work area and the scroll
// bars set up, and the commands that change the zoom or the work area.
#include <QApplication>
#include <QWindow>

#include "app/MainWindow.h"
#include "app/ViewerBranding.h"
#include "core/model/NumberText.h"
#include "qt/SheetPixmap.h"

namespace vantrel::app {

namespace {

// The sheet's size is held in single precision.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

constexpr double kMinZoom = 0.4;
constexpr double kMaxZoom = 2.4;

}  // namespace

void MainWindow::RedrawSheet() {
  // Clear the sheet and put it below the toolbar. The power-cursor readout
  // belongs to the old drawing: it stays hidden until the pointer next moves over
  // the sheet, which reads the new one.
  Picture1->Clear();
  Label3->hide();
  layout_.SetTop(Picture1, 360);

  // Keep the zoom within its limits, for good.
  if (view.ZoomFactor > kMaxZoom) view.ZoomFactor = kMaxZoom;
  if (view.ZoomFactor < kMinZoom) view.ZoomFactor = kMinZoom;
  const double z = view.ZoomFactor;

  // Fit the window vertically. The steps use the bar's range as the previous
  // redraw left it, so its steps lag one redraw behind.
  const double areaHeight = ReadNumber(view.THeight);
  layout_.SetHeight(Picture1, Single(17200 * z));
  const double sheetHeight = Twips(Picture1).height;
  if (areaHeight > form_.height) form_.height = sheetHeight;
  if (sheetHeight < form_.height) VScroll1->hide();
  layout_.SetTop(VScroll1, 400);
  if (!(areaHeight > form_.height)) {
    VScroll1->show();
    const long long range = static_cast<long long>(VScroll1->Min()) + VScroll1->Max();
    if (range > 4) {
      VScroll1->SetLargeChange(RoundHalfEven(range / 10.0));
      VScroll1->SetSmallChange(RoundHalfEven(range / 30.0));
    }
    form_.height = areaHeight;
  } else {
    VScroll1->hide();
  }

  // Fit the window horizontally.
  const double areaWidth = ReadNumber(view.TWidth);
  layout_.SetWidth(Picture1, Single(12600 * z));
  const double sheetWidth = Twips(Picture1).width;
  form_.width = sheetWidth;
  layout_.SetLeft(Picture2, 0);
  layout_.SetWidth(Picture2, form_.width);
  if (!(areaWidth > form_.width)) {
    layout_.SetLeft(HScroll1, 30);
    form_.width = areaWidth;
    form_.left = ReadNumber(view.TLeft);
    layout_.SetWidth(HScroll1, ClientWidth() - Twips(VScroll1).width);
    HScroll1->show();
    layout_.SetTop(HScroll1, ClientHeight() - Twips(HScroll1).height);
    HScroll1->SetMax(RoundHalfEven(sheetWidth - form_.width));
    const long long range = static_cast<long long>(HScroll1->Min()) + HScroll1->Max();
    if (range > 10) {
      HScroll1->SetLargeChange(RoundHalfEven(range / 10.0));
      HScroll1->SetSmallChange(RoundHalfEven(range / 30.0));
    }
  } else {
    HScroll1->hide();
    layout_.SetLeft(Picture1, 0);
  }
  layout_.SetLeft(VScroll1, ClientWidth() - Twips(VScroll1).width);
  layout_.SetHeight(VScroll1, ClientHeight() - Twips(VScroll1).top);
  ApplyForm();

  // The sheet itself, drawn once into the surface's image at
  // the screen's pixel density; repainting and scrolling only show that image.
  const double tpp = layout_.TwipsPerPixel();
  const QSize pixels = layout_.ToPixels({0, 0, sheetWidth, sheetHeight}).size();
  qreal dpr = devicePixelRatioF();
  if (QWindow* w = windowHandle()) dpr = w->devicePixelRatio();
  QPixmap& image = Picture1->ResetImage(pixels, dpr);
  const SheetPlacements placements = DrawScreenSheetPixmap(image, tpp, doc, view, surfaceState);
  Picture1->MarkDrawn();
  ApplySheetPlacements(placements);

  // The vertical scroll range.
  const long long vmax = RoundHalfEven(sheetHeight - form_.height + 180);
  VScroll1->SetMax(vmax);
  VScroll1->SetMin(-760);
  if (vmax < 20) {
    form_.height = sheetHeight;
    ApplyForm();
    VScroll1->hide();
  }

  // Scroll to the top; the explicit top follows the bar's own move.
  VScroll1->SetValue(VScroll1->Min());
  layout_.SetTop(Picture1, 360);

  // Callers may have shown an hourglass.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainWindow::ApplySheetPlacements(const SheetPlacements& p) {
  Label1->setText(p.label1Text);
  if (p.label1FontPt > 0) {
    QFont f = Label1->font();
    f.setPointSizeF(p.label1FontPt);
    Label1->setFont(f);
  }
  if (!p.label1.isEmpty())
    layout_.Place(Label1, {p.label1.left(), p.label1.top(), p.label1.width(), p.label1.height()});

  if (!p.label2Text.isEmpty()) Label2->setText(p.label2Text);
  if (p.label2FontPt > 0) {
    QFont f = Label2->font();
    f.setPointSizeF(p.label2FontPt);
    Label2->setFont(f);
  }
  if (p.label2.height() > 0) {
    // The link label sizes itself to its caption.
    const double width = Label2->sizeHint().width() * layout_.TwipsPerPixel();
    layout_.Place(Label2, {p.label2.left(), p.label2.top(), width, p.label2.height()});
  }
  if (!p.image1.isEmpty()) {
    layout_.Place(Image1, {p.image1.left(), p.image1.top(), p.image1.width(), p.image1.height()});
    ShowLogo();
  }
}

void MainWindow::ShowLogo() {
  // Drawn at the box's own size, so the stretched logo stays sharp at every zoom.
  if (logoShown_ && !Image1->size().isEmpty())
    Image1->setPixmap(LogoPixmapFor(Image1->size(), devicePixelRatioF()));
}

void MainWindow::ZoomIn() {
  view.ZoomFactor = view.ZoomFactor / 0.95;
  RedrawSheet();
}

void MainWindow::ZoomOut(bool scrollToTop) {
  view.ZoomFactor = view.ZoomFactor * 0.95;
  if (scrollToTop) VScroll1->SetValue(VScroll1->Min());
  RedrawSheet();
}

void MainWindow::SetZoom(double zoom) {
  view.ZoomFactor = zoom;
  RedrawSheet();
}

void MainWindow::RefreshCommand() {
  WorkArea = platform_.desktop->ReadWorkArea();
  const double left = static_cast<double>(WorkArea.left) * WorkArea.twipsPerPixelX;
  const double top = static_cast<double>(WorkArea.top) * WorkArea.twipsPerPixelY;
  view.TLeft = NumberText(left);
  view.TTop = NumberText(top);
  view.TWidth = NumberText(static_cast<double>(WorkArea.right) * WorkArea.twipsPerPixelX - left);
  view.THeight = NumberText(static_cast<double>(WorkArea.bottom) * WorkArea.twipsPerPixelY - top);
  form_.left = ReadNumber(view.TLeft);
  form_.top = ReadNumber(view.TTop);
  ApplyForm();
  RedrawSheet();
}

}  // namespace vantrel::app
