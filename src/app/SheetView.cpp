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
  const SheetTarget target = SheetTarget::Screen(view_.ZoomFactor, false);
  PrepareRedraw(doc_, view_, target);
  const SheetControls placements = DrawScreenSheetPixmap(image, tpp, target, doc_, view_, surfaceState_);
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

void SheetView::ApplySheetPlacements(const SheetControls& p) {
  // A box the redraw gave no size is left where it was.
  auto sized = [](const vantrel::TwipsRect& r) { return !(r.w <= 0 || r.h <= 0); };
  c_.comments->setText(QString::fromStdString(p.label1Text));
  if (p.label1FontPt > 0) {
    QFont f = c_.comments->font();
    f.setPointSizeF(p.label1FontPt);
    c_.comments->setFont(f);
  }
  if (sized(p.label1)) layout_.Place(c_.comments, {p.label1.x, p.label1.y, p.label1.w, p.label1.h});

  if (!p.label2Text.empty()) c_.webLink->setText(QString::fromStdString(p.label2Text));
  if (p.label2FontPt > 0) {
    QFont f = c_.webLink->font();
    f.setPointSizeF(p.label2FontPt);
    c_.webLink->setFont(f);
  }
  if (p.label2.h > 0) {
    // The link label sizes itself to its caption.
    const double width = c_.webLink->sizeHint().width() * layout_.TwipsPerPixel();
    layout_.Place(c_.webLink, {p.label2.x, p.label2.y, width, p.label2.h});
  }
  PlaceLoadNote();
  std::vector<SheetSurface::Tip> tips;
  const double tpp = layout_.TwipsPerPixel();
  for (const SheetTip& tip : p.tips)
    tips.push_back({QRectF(tip.at.x / tpp, tip.at.y / tpp, tip.at.w / tpp, tip.at.h / tpp).toAlignedRect(),
                    QString::fromStdString(tip.text)});
  c_.sheet->SetTips(std::move(tips));
  if (sized(p.image1)) {
    layout_.Place(c_.logo, {p.image1.x, p.image1.y, p.image1.w, p.image1.h});
    ShowLogo();
  }
}

void SheetView::PlaceLoadNote() {
  // Placed when shown (ShowLoadNote places it), not on every redraw while hidden.
  if (!c_.loadNote || c_.loadNote->isHidden()) return;
  const TwipsRect box = layout_.Get(c_.comments);
  const int width = std::max(1, c_.comments->width());
  const double height = std::max(0.0, c_.loadNote->heightForWidth(width) * layout_.TwipsPerPixel());
  // Below the address line too (the link label shares its line), since the note
  // is opaque; where the sheet ends too soon for that, as at the smallest zooms,
  // it covers the address rather than fall off what can be seen of the sheet.
  const TwipsRect link = layout_.Get(c_.webLink);
  double top = std::max(box.top + box.height, link.top + link.height);
  int room = c_.sheet->height();
  // Without the scroll bar the window's foot is the end of what can be seen.
  if (!c_.vbar->isVisible() && c_.sheet->parentWidget())
    room = std::min(room, c_.sheet->parentWidget()->height() - c_.sheet->y());
  if (top + height > room * layout_.TwipsPerPixel()) top = box.top + box.height;
  layout_.Place(c_.loadNote, {box.left, top, box.width, height});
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
