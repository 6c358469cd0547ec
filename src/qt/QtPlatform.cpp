#include "qt/QtPlatform.h"

#include "qt/QtPrinterService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QUrl>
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

QWidget* QtDialogs::Owner() const {
  return owner_ ? owner_.data() : QApplication::activeWindow();
}

QString QtDialogs::AskOpenPath(const OpenFileRequest& request) {
  // No owner window: the open dialog stands on its own, as it does at start-up
  // before the main window has any size.
  QFileDialog dialog(nullptr, request.title, request.initialFolder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be typed; one that does not exist comes back unchanged and the
  // caller reports that it cannot be opened.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
    dialog.selectNameFilter(request.filters[request.selectedFilter]);
  // Pattern files come as .FIG as often as .fig: match endings in either case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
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

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& proposed) {
  bool ok = false;
  QString answer = QInputDialog::getText(Owner(), title, prompt, QLineEdit::Normal, proposed, &ok);
  return ok ? answer : QString();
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

WorkAreaPixels QtDesktop::ReadWorkArea() {
  WorkAreaPixels area;
  QScreen* screen = WorkScreen();
  if (!screen) return area;
  const QRect r = screen->availableGeometry();
  area.left = r.left();
  area.top = r.top();
  area.right = r.left() + r.width();
  area.bottom = r.top() + r.height();
  area.twipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
  area.twipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
  return area;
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

QString QtSettingsStore::ReadText(const QString& section, const QString& key,
                                  const QString& fallback) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                     QStringLiteral("Vantrel"));
  // Values come back as text across runs whatever type they were written with.
  return settings.value(section + QLatin1Char('/') + key, fallback).toString();
}

bool QtSettingsStore::WriteText(const QString& section, const QString& key, const QString& value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                     QStringLiteral("Vantrel"));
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
