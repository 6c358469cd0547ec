#pragma once
// The association dialog (Dialog): asks once whether this program should open
// pattern files, registers it when the user says YES, and leaves the marker file
// that stops the question from coming again, whichever the answer. Nothing outside
// the dialog reaches its controls: tests find them by object name.
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "desktop/FileAssociation.h"
#include "qt/Platform.h"

namespace vantrel::desktop {

class AssociationDialog : public QDialog {
  Q_OBJECT
 public:
  // `programFolder` is the folder the program was started from and lies in;
  // `programFileName` the program's own file name; `mainWindow` is shown again
  // when the question is answered.
  AssociationDialog(Platform platform, const QString& programFolder, const QString& programFileName,
                    std::unique_ptr<FileTypeRegistrar> registrar, QWidget* mainWindow);

 private:
  void Command1_Click();  // NO
  void Command2_Click();  // YES
  void ShowMainWindow();

  // Controls keep their names as objectName and as the member that holds them.
  QLabel* Image1 = nullptr;                 // the picture down the left side
  QLabel* Label1 = nullptr;                 // heading
  QLabel* Label2 = nullptr;                 // the question
  QPushButton* Command1 = nullptr;          // NO
  QPushButton* Command2 = nullptr;          // YES
  QString txtExt = QStringLiteral(".FIG");  // the ending to register
  QString txtFile;                          // the program's path

  Platform platform_;
  QString folder_;
  std::unique_ptr<FileTypeRegistrar> registrar_;
  QPointer<QWidget> mainWindow_;
};

}  // namespace vantrel::desktop
