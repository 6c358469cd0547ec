#include "app/SheetView.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QWindow>

#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/ViewerBranding.h"
#include "core/model/NumberText.h"
#include "core/sheet/SheetGeometry.h"
#include "qt/PlatformDesktop.h"
#include "qt/SheetPixmap.h"

namespace vantrel::app {

namespace {

// The sheet's size is held in single precision.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

SheetView::SheetView(PatternDocument& doc, ViewState& view, WindowState& window, WindowFrame& frame,
                     TwipsLayout& layout, Desktop& desktop, const Controls& controls)
    : doc_(doc),
      view_(view),
      window_(window),
      frame_(frame),
      layout_(layout),
      desktop_(desktop),
      c_(controls) {}

void SheetView::Redraw() {
  TwipsRect& form = frame_.Rect();
  // Clear the sheet and put it below the toolbar. The power-cursor readout
  // belongs to the old drawing: it stays hidden until the pointer next moves over
  // the sheet, which reads the new one.
  c_.sheet->Clear();
  c_.readout->hide();
  layout_.SetTop(c_.sheet, 360);

  // Keep the zoom within its limits, for good.
  view_.ZoomFactor = ClampZoom(view_.ZoomFactor);
  const double z = view_.ZoomFactor;

  // Fit the window vertically. The steps use the bar's range as the previous
  // redraw left it, so its steps lag one redraw behind.
  const double areaHeight = window_.workArea.height;
  layout_.SetHeight(c_.sheet, Single(kSheetHeight * z));
  const double sheetHeight = layout_.Get(c_.sheet).height;
  if (areaHeight > form.height) form.height = sheetHeight;
  if (sheetHeight < form.height) c_.vbar->hide();
  layout_.SetTop(c_.vbar, 400);
  if (!(areaHeight > form.height)) {
    c_.vbar->show();
    const long long range = static_cast<long long>(c_.vbar->Min()) + c_.vbar->Max();
    if (range > 4) {
      c_.vbar->SetLargeChange(RoundHalfEven(range / 10.0));
      c_.vbar->SetSmallChange(RoundHalfEven(range / 30.0));
    }
    form.height = areaHeight;
  } else {
    c_.vbar->hide();
  }

  // Fit the window horizontally.
  const double areaWidth = window_.workArea.width;
  layout_.SetWidth(c_.sheet, Single(kSheetWidth * z));
  const double sheetWidth = layout_.Get(c_.sheet).width;
  form.width = sheetWidth;
  layout_.SetLeft(c_.toolbar, 0);
  layout_.SetWidth(c_.toolbar, form.width);
  if (!(areaWidth > form.width)) {
    layout_.SetLeft(c_.hbar, 30);
    form.width = areaWidth;
    form.left = window_.workArea.left;
    layout_.SetWidth(c_.hbar, frame_.ClientWidth() - layout_.Get(c_.vbar).width);
    c_.hbar->show();
    layout_.SetTop(c_.hbar, frame_.ClientHeight() - layout_.Get(c_.hbar).height);
    c_.hbar->SetMax(RoundHalfEven(sheetWidth - form.width));
    const long long range = static_cast<long long>(c_.hbar->Min()) + c_.hbar->Max();
    if (range > 10) {
      c_.hbar->SetLargeChange(RoundHalfEven(range / 10.0));
      c_.hbar->SetSmallChange(RoundHalfEven(range / 30.0));
    }
  } else {
    c_.hbar->hide();
    layout_.SetLeft(c_.sheet, 0);
  }
  layout_.SetLeft(c_.vbar, frame_.ClientWidth() - layout_.Get(c_.vbar).width);
  layout_.SetHeight(c_.vbar, frame_.ClientHeight() - layout_.Get(c_.vbar).top);
  frame_.Apply();

  // The sheet itself, drawn once into the surface's image at
  // the screen's pixel density; repainting and scrolling only show that image.
  const double tpp = layout_.TwipsPerPixel();
  const QSize pixels = layout_.ToPixels({0, 0, sheetWidth, sheetHeight}).size();
  qreal dpr = c_.window->devicePixelRatioF();
  if (QWindow* w = c_.window->windowHandle()) dpr = w->devicePixelRatio();
  QPixmap& image = c_.sheet->ResetImage(pixels, dpr);
  const SheetPlacements placements = DrawScreenSheetPixmap(image, tpp, doc_, view_, surfaceState_);
  c_.sheet->MarkDrawn();
  ApplySheetPlacements(placements);

  // The vertical scroll range.
  const long long vmax = RoundHalfEven(sheetHeight - form.height + 180);
  c_.vbar->SetMax(vmax);
  c_.vbar->SetMin(-760);
  if (vmax < 20) {
    form.height = sheetHeight;
    frame_.Apply();
    c_.vbar->hide();
  }

  // Scroll to the top; the explicit top follows the bar's own move.
  c_.vbar->SetValue(c_.vbar->Min());
  layout_.SetTop(c_.sheet, 360);

  // Callers may have shown an hourglass.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void SheetView::ApplySheetPlacements(const SheetPlacements& p) {
  c_.comments->setText(p.label1Text);
  if (p.label1FontPt > 0) {
    QFont f = c_.comments->font();
    f.setPointSizeF(p.label1FontPt);
    c_.comments->setFont(f);
  }
  if (!p.label1.isEmpty())
    layout_.Place(c_.comments, {p.label1.left(), p.label1.top(), p.label1.width(), p.label1.height()});
  PlaceLoadNote();

  if (!p.label2Text.isEmpty()) c_.webLink->setText(p.label2Text);
  if (p.label2FontPt > 0) {
    QFont f = c_.webLink->font();
    f.setPointSizeF(p.label2FontPt);
    c_.webLink->setFont(f);
  }
  if (p.label2.height() > 0) {
    // The link label sizes itself to its caption.
    const double width = c_.webLink->sizeHint().width() * layout_.TwipsPerPixel();
    layout_.Place(c_.webLink, {p.label2.left(), p.label2.top(), width, p.label2.height()});
  }
  if (!p.image1.isEmpty()) {
    layout_.Place(c_.logo, {p.image1.left(), p.image1.top(), p.image1.width(), p.image1.height()});
    ShowLogo();
  }
}

void SheetView::PlaceLoadNote() {
  if (!c_.loadNote) return;
  const TwipsRect box = layout_.Get(c_.comments);
  const int width = std::max(1, c_.comments->width());
  const double height = c_.loadNote->heightForWidth(width) * layout_.TwipsPerPixel();
  layout_.Place(c_.loadNote, {box.left, box.top + box.height, box.width, std::max(0.0, height)});
}

void SheetView::ShowLogo() {
  // Drawn at the box's own size, so the stretched logo stays sharp at every zoom.
  if (logoShown_ && !c_.logo->size().isEmpty())
    c_.logo->setPixmap(LogoPixmapFor(c_.logo->size(), c_.window->devicePixelRatioF()));
}

void SheetView::ZoomIn() {
  view_.ZoomFactor = view_.ZoomFactor / 0.95;
  Redraw();
}

void SheetView::ZoomOut(bool scrollToTop) {
  view_.ZoomFactor = view_.ZoomFactor * 0.95;
  if (scrollToTop) c_.vbar->SetValue(c_.vbar->Min());
  Redraw();
}

void SheetView::SetZoom(double zoom) {
  view_.ZoomFactor = zoom;
  Redraw();
}

void SheetView::Refresh() {
  const WorkAreaPixels area = desktop_.ReadWorkArea();
  const double left = static_cast<double>(area.left) * area.twipsPerPixelX;
  const double top = static_cast<double>(area.top) * area.twipsPerPixelY;
  window_.workArea = {left, top, static_cast<double>(area.right) * area.twipsPerPixelX - left,
                      static_cast<double>(area.bottom) * area.twipsPerPixelY - top};
  frame_.Rect().left = window_.workArea.left;
  frame_.Rect().top = window_.workArea.top;
  frame_.Apply();
  Redraw();
}

void SheetView::VerticalBarMoved() { layout_.SetTop(c_.sheet, -c_.vbar->Value()); }

void SheetView::HorizontalBarMoved() { layout_.SetLeft(c_.sheet, -c_.hbar->Value()); }

void SheetView::StartShowingLogo() {
  logoShown_ = true;
  ShowLogo();
}

}  // namespace vantrel::app
