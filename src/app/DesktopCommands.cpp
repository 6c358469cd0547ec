// The main window's ties to the desktop: the first-run offer of the file
// association, the upgrade dialog and the sheet's web link.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/MainWindow.h"
#include "core/model/Branding.h"
#include "desktop/AssociationDialog.h"
#include "desktop/FileAssociation.h"
#include "desktop/UpgradeDialog.h"

namespace vantrel::app {

void MainWindow::FirstRunCheck() {
  // Offered only when the program is started from its own folder (the program's
  // own file name stands for the program file of that folder) and the question
  // has not been answered there.
  const QString folder = QDir::currentPath().trimmed();
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (program.isEmpty() || !QFileInfo(QDir(folder).filePath(program)).isFile()) return;
  if (!desktop::ShouldOfferAssociation(folder, program)) return;
  if (Dialog) return;
  auto* dialog =
      new desktop::AssociationDialog(platform_, folder, program, desktop::CreatePlatformRegistrar(), this);
  Dialog = dialog;
  dialog->show();
}

void MainWindow::UpgradeCommand() {
  if (!Fhyper) Fhyper = new desktop::UpgradeDialog(platform_, this);
  Fhyper->show();
  Fhyper->raise();
  Fhyper->activateWindow();
}

void MainWindow::OpenWebLink() { platform_.desktop->OpenUrl(QString::fromUtf8(branding::kHomePageAddress)); }

}  // namespace vantrel::app
