// The main window's start-up timer, the End command and the shutdown.
#include <QAction>
#include <QTimer>
#include <exception>

#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "app/SheetWheelHook.h"
#include "app/SplashWindow.h"
#include "app/ViewerBranding.h"
#include "core/model/NumberText.h"
#include "list/ValuesListWindow.h"
#include "qt/FileAccess.h"

namespace vantrel::app {

namespace {
const QString kSection = QStringLiteral("Startup");
const QString kZoomKey = QStringLiteral("Size");
}  // namespace

void MainWindow::StartupTimer() {
  Timer1->stop();
  sheet_->StartShowingLogo();
  view_.ZoomFactor =
      ReadNumber(platform_.settings->ReadText(kSection, kZoomKey, QStringLiteral(".6")).toStdString());
  FirstRunCheck();
  Vie->setEnabled(false);
  lst->setEnabled(false);
  Rotate->setEnabled(false);
  SetMenuEnabled(sve, false);
  FillSineCosineTables(view_);
  // The path is used exactly as given: file names differ by case on most systems.
  if (!commandLine_.isEmpty()) setWindowTitle(commandLine_);
  window_.Text1 = NativePath(windowTitle()).toStdString();
  try {
    LoadCommand();
  } catch (const std::exception&) {
    // Whatever the load could not do, the window stays usable.
  }
}

void MainWindow::EndCommand() {
  for (QWidget* w :
       {Dialog.data(), Fhyper.data(), static_cast<QWidget*>(scroller.data()), static_cast<QWidget*>(Sizer)})
    if (w && w->isVisible()) w->close();
  close();
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (QWidget* w :
       {Dialog.data(), Fhyper.data(), static_cast<QWidget*>(scroller.data()), static_cast<QWidget*>(Sizer)})
    if (w) w->close();
  if (Sizer) Sizer->StopTimers();
  Timer1->stop();
  platform_.settings->WriteText(kSection, kZoomKey, QString::fromStdString(NumberText(view_.ZoomFactor)));
  sheetWheel_->Remove();
  emit shutDown();
}

}  // namespace vantrel::app
