#include "qt/QtPlatform.h"

#include "core/model/Branding.h"
#include "qt/QtPrinterService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

QScreen* WorkScreen() {
  if (QWidget* w = QApplication::activeWindow())
    if (w->screen()) return w->screen();
  return QGuiApplication::primaryScreen();
}

QMessageBox::StandardButton ToStandard(MessageAnswer a) {
  switch (a) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Retry: return QMessageBox::Retry;
  }
  return QMessageBox::Ok;
}

}  // namespace

QWidget* QtDialogs::Owner() const { return owner_ ? owner_.data() : QApplication::activeWindow(); }

QRect PlaceClearOf(const QSize& size, const QSize& minimum, const QRect& buttons, const QRect& other,
                   const QList<QRect>& otherButtons, const QRect& area, const QPoint& preferred) {
  auto inside = [&](QRect r) {
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    return r;
  };
  // The buttons keep their place at the bottom right when the dialog is smaller.
  auto buttonsOf = [&](const QRect& r) {
    return buttons.translated(r.topLeft() + QPoint(r.width() - size.width(), r.height() - size.height()));
  };
  auto ownButtonsFree = [&](const QRect& r) { return !buttonsOf(r).intersects(other); };
  auto otherButtonsFree = [&](const QRect& r) {
    for (const QRect& b : otherButtons)
      if (r.intersects(b)) return false;
    return true;
  };
  constexpr int kGap = 8;
  // 1. Clear of the other window altogether, at full size: where it would be
  // anyway, or beside it.
  const QPoint beside[] = {
      preferred,
      {other.right() + 1 + kGap, other.top()},
      {other.left() - kGap - size.width(), other.top()},
      {other.left(), other.bottom() + 1 + kGap},
      {other.left(), other.top() - kGap - size.height()},
  };
  for (QPoint at : beside) {
    const QRect r = inside(QRect(at, size));
    if (area.contains(r) && !r.intersects(other)) return r;
  }
  // 2. Overlapping at full size, but neither window's buttons under the other: a
  // corner of the area.
  const QPoint corners[] = {
      {area.right() + 1 - size.width(), area.top()},
      {area.left(), area.top()},
      {area.right() + 1 - size.width(), area.bottom() + 1 - size.height()},
      {area.left(), area.bottom() + 1 - size.height()},
  };
  for (QPoint at : corners) {
    const QRect r = inside(QRect(at, size));
    if (ownButtonsFree(r) && otherButtonsFree(r)) return r;
  }
  // 3. Smaller, down to its minimum, in the largest space beside the other window.
  const QRect spaces[] = {
      QRect(QPoint(other.right() + 1 + kGap, area.top()), area.bottomRight()),
      QRect(area.topLeft(), QPoint(other.left() - 1 - kGap, area.bottom())),
      QRect(QPoint(area.left(), other.bottom() + 1 + kGap), area.bottomRight()),
      QRect(area.topLeft(), QPoint(area.right(), other.top() - 1 - kGap)),
  };
  QRect best;
  for (const QRect& space : spaces) {
    const QSize fit = size.boundedTo(space.size());
    if (fit.width() < minimum.width() || fit.height() < minimum.height()) continue;
    const QRect r(space.topLeft(), fit);
    if (!best.isValid() || fit.width() * fit.height() > best.width() * best.height()) best = r;
  }
  if (best.isValid()) return best;
  // 4. At least the other window's buttons stay free (it is kept above this one).
  for (QPoint at : corners) {
    const QRect r = inside(QRect(at, size));
    if (otherButtonsFree(r)) return r;
  }
  return inside(QRect(preferred, size));
}

namespace {

QMargins FrameOf(const QWidget* window) {
  if (!window || !window->isVisible()) return {};
  const QRect outer = window->frameGeometry(), inner = window->geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

// Places the open dialog (not shown yet): centred on the screen, as it stood when
// it had no owner, and clear of `other` as PlaceClearOf says when that is open.
void PlaceOpenDialog(QFileDialog& dialog, QWidget* other) {
  dialog.ensurePolished();
  if (QLayout* layout = dialog.layout()) layout->activate();
  dialog.resize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
  if (QLayout* layout = dialog.layout()) layout->activate();
  const bool withOther = other && other->isVisible();
  // The frame the window manager will add is not known before the dialog shows;
  // that of a window already shown stands in for it.
  const QMargins frame = FrameOf(withOther ? other : dialog.parentWidget());
  const QSize size = dialog.size().grownBy(frame);
  const QSize minimum = dialog.minimumSizeHint().expandedTo(dialog.minimumSize()).grownBy(frame);
  QWidget* near = withOther ? other : dialog.parentWidget();
  QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QPoint preferred = area.center() - QPoint(size.width() / 2, size.height() / 2);
  if (!withOther) {
    dialog.move(preferred);
    return;
  }
  QRect buttons;
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
    buttons |= QRect(box->mapTo(&dialog, QPoint(0, 0)), box->size());
  buttons.translate(frame.left(), frame.top());
  QList<QRect> otherButtons;
  for (QAbstractButton* b : other->findChildren<QAbstractButton*>())
    if (b->isVisible()) otherButtons.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
  const QRect placed =
      PlaceClearOf(size, minimum, buttons, other->frameGeometry(), otherButtons, area, preferred);
  if (placed.size() != size) dialog.resize(placed.size().shrunkBy(frame));
  dialog.move(placed.topLeft());
}

}  // namespace

QString QtDialogs::AskOpenPath(const OpenFileRequest& request) {
  // Modal to the owner window only: the association question, asked at the same
  // time at first run, stays answerable while this dialog is open.
  QFileDialog dialog(Owner(), request.title, request.initialFolder);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be typed; one that does not exist comes back unchanged and the
  // caller reports that it cannot be opened.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
    dialog.selectNameFilter(request.filters[request.selectedFilter]);
  // Pattern files come as .FIG as often as .fig: match endings in either case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  PlaceOpenDialog(dialog, request.keepClearOf);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

QString QtDialogs::AskSavePath(const SaveFileRequest& request) {
  QFileDialog dialog(Owner(), request.title, request.initialFolder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.filter);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
  // QFileDialog asks before replacing an existing file unless told not to.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void PrepareInputDialog(QInputDialog& dialog, const QString& prompt, const QString& title,
                        const QString& proposed) {
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(proposed);
  // A window manager cuts a title that is wider than its window: leave room for the
  // title in the title bar's font and for the frame's buttons beside it.
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  constexpr int kFrameButtons = 160;
  // The box's layout sizes it to its contents, so the answer field carries the width.
  if (auto* answer = dialog.findChild<QLineEdit*>())
    answer->setMinimumWidth(
        std::max(answer->minimumWidth(), metrics.horizontalAdvance(title) + kFrameButtons));
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& proposed) {
  QInputDialog dialog(Owner());
  PrepareInputDialog(dialog, prompt, title, proposed);
  return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

MessageAnswer QtDialogs::MessageBox(const MessageRequest& request) {
  QMessageBox box(Owner());
  box.setWindowTitle(request.caption);
  box.setText(request.text);
  switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  QList<MessageAnswer> answers;
  switch (request.buttons) {
    case MessageButtons::Ok: answers = {MessageAnswer::Ok}; break;
    case MessageButtons::OkCancel: answers = {MessageAnswer::Ok, MessageAnswer::Cancel}; break;
    case MessageButtons::YesNo: answers = {MessageAnswer::Yes, MessageAnswer::No}; break;
    case MessageButtons::YesNoCancel:
      answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
      break;
    case MessageButtons::RetryCancel: answers = {MessageAnswer::Retry, MessageAnswer::Cancel}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (MessageAnswer a : answers) buttons |= ToStandard(a);
  box.setStandardButtons(buttons);
  box.setDefaultButton(ToStandard(request.defaultAnswer.value_or(answers.first())));
  const int clicked = box.exec();
  for (MessageAnswer a : answers)
    if (clicked == ToStandard(a)) return a;
  // Closed with Escape or the close box: the way out the box offers.
  if (answers.contains(MessageAnswer::Cancel)) return MessageAnswer::Cancel;
  if (answers.contains(MessageAnswer::No)) return MessageAnswer::No;
  return answers.first();
}

WorkAreaPixels WorkAreaInside(const QRect& available, const QRect& screen, double devicePixelRatio,
                              double logicalDpiX, double logicalDpiY) {
  WorkAreaPixels area;
  if (!(logicalDpiX > 0)) logicalDpiX = 96;
  if (!(logicalDpiY > 0)) logicalDpiY = 96;
  area.twipsPerPixelX = std::max(1, static_cast<int>(std::lround(1440.0 / logicalDpiX)));
  area.twipsPerPixelY = std::max(1, static_cast<int>(std::lround(1440.0 / logicalDpiY)));
  // Widgets are placed at 1440 / the vertical logical DPI twips per pixel on both axes.
  const double layoutTpp = 1440.0 / logicalDpiY;
  double left = available.left(), top = available.top();
  double right = available.left() + available.width(), bottom = available.top() + available.height();
  const double d = devicePixelRatio;
  if (d > 0 && d != 1) {
    // Qt rounds the work area, the frame margins and every window edge to whole
    // logical pixels; the device pixels of a window placed at the area's edges can
    // then lie up to 1 + 1/d logical pixels beyond them (1 + 0.5/d at a near edge,
    // 0.5 + 0.5/d where the area starts at the screen's own edge, which is exact).
    auto near = [d](bool screenEdge) { return std::ceil((screenEdge ? 0.5 : 1.0) + 0.5 / d); };
    const double far = std::ceil(1 + 1 / d);
    left += near(available.left() == screen.left());
    top += near(available.top() == screen.top());
    right -= far;
    bottom -= far;
  }
  // The twips of the area are whole twips per pixel times these pixels, and the
  // window's pixels are twips / the layout's exact twips per pixel: where the two
  // differ, the edges are rounded inward so that the window converted back still
  // lies inside.
  const double kx = layoutTpp / area.twipsPerPixelX;
  const double ky = layoutTpp / area.twipsPerPixelY;
  constexpr double kSlack = 1e-9;
  area.left = static_cast<int>(std::ceil(left * kx - kSlack));
  area.top = static_cast<int>(std::ceil(top * ky - kSlack));
  area.right = static_cast<int>(std::floor(right * kx + kSlack));
  area.bottom = static_cast<int>(std::floor(bottom * ky + kSlack));
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

WorkAreaPixels QtDesktop::ReadWorkArea() {
  QScreen* screen = WorkScreen();
  if (!screen) return WorkAreaPixels{0, 0, 0, 0, 15, 15};
  return WorkAreaInside(screen->availableGeometry(), screen->geometry(), screen->devicePixelRatio(),
                        screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

double QtDesktop::TwipsPerPixel() {
  QScreen* screen = WorkScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

bool QtDesktop::OpenUrl(const QString& address) {
  return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void QtDesktop::KeepOnTop(QWidget* window) {
  if (!window) return;
  const bool wasVisible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (wasVisible) window->show();  // changing window flags hides a shown window
}

QString QtSettingsStore::ReadText(const QString& section, const QString& key, const QString& fallback) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(branding::kProgramName),
                     QString::fromUtf8(branding::kProgramName));
  // Values come back as text across runs whatever type they were written with.
  return settings.value(section + QLatin1Char('/') + key, fallback).toString();
}

bool QtSettingsStore::WriteText(const QString& section, const QString& key, const QString& value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(branding::kProgramName),
                     QString::fromUtf8(branding::kProgramName));
  settings.setValue(section + QLatin1Char('/') + key, value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

Platform QtPlatform() {
  static QtDialogs dialogs;
  static QtDesktop desktop;
  static QtSettingsStore settings;
  static QtPrinterService printer;
  return Platform{&dialogs, &desktop, &settings, &printer};
}

}  // namespace vantrel
