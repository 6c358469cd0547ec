#pragma once
// The upgrade dialog (Fhyper): the product's logo strip, its version, and a link
// to the maker's download page, opened in the user's browser. Nothing outside the
// dialog reaches its controls: tests find them by object name.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "qt/Platform.h"

namespace vantrel::desktop {

class UpgradeDialog : public QDialog {
  Q_OBJECT
 public:
  UpgradeDialog(Platform platform, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opens exactly the address the link label shows.
  void lblLink_Click();

  // Controls keep their names as objectName and as the member that holds them.
  QFrame* Picture1 = nullptr;  // logo strip
  QLabel* Image1 = nullptr;    // the logo inside the strip
  QLabel* ProductName = nullptr;
  QLabel* Label3 = nullptr;  // version line
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* lblLink = nullptr;        // the download page
  QPushButton* Command1 = nullptr;  // Close
  QLabel* Picture2 = nullptr;       // the logo the printed sheet carries, below the visible area

  Platform platform_;
};

}  // namespace vantrel::desktop
