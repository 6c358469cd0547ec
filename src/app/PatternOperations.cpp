// Scaling and rotation as the user meets them: the warning and input boxes, the
// check marks, then the document operation, the list window and the redraw.
#include <QAction>

#include "app/MainWindow.h"
#include "core/list/ValuesList.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "list/ValuesListWindow.h"

namespace vantrel::app {

void MainWindow::Scale(ScaleMode mode) {
  // Shown before every scaling, whether or not anything will change; the answer
  // is not examined.
  MessageRequest warning;
  warning.text = QStringLiteral("Changing the scale of some patterns may not reflect a true power ratio.");
  warning.caption = QStringLiteral("Scale Pattern");
  warning.buttons = MessageButtons::Ok;
  warning.icon = MessageIcon::None;
  platform_.dialogs->MessageBox(warning);

  rms->setChecked(mode == ScaleMode::Rms);
  maxi->setChecked(mode == ScaleMode::Maximum);
  ScalePattern(doc_, mode);
  ShowScaledPattern(List(), doc_);
  List().Caption = PatternCaptionText().toStdString();
  setWindowTitle(PatternCaptionText());
  ListWindow().ShowState();
  RedrawSheet();
  FollowElevation(true);
}

void MainWindow::RotateCommand() {
  List().ClearLists();
  // Asked until the answer lies in -359..359. Cancelling gives the empty text,
  // which reads 0 and is accepted, so a user always has a way out; there is no
  // limit on the number of asks, as each one waits for the user.
  std::string answer;
  do {
    answer = platform_.dialogs
                 ->InputBox(QStringLiteral("Enter a value from -359 to 359."),
                            QStringLiteral("Pattern Rotation"), QStringLiteral("1"))
                 .toStdString();
  } while (!RotationAnswerAccepted(answer));
  RotatePattern(doc_, ReadNumber(answer));
  ShowRotatedPattern(List(), doc_);
  ListWindow().ShowState();
  RedrawSheet();
  FollowElevation(true);
}

}  // namespace vantrel::app
