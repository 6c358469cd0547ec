// The load command: asks for a pattern file (or takes the one handed over at
// start-up), reads it into the document and redraws the sheet.
#include <QDir>

#include "app/MainWindow.h"
#include "core/model/NumberText.h"
#include "core/model/PatternReader.h"
#include "core/model/ValuesList.h"
#include "qt/FileAccess.h"

namespace vantrel::app {

namespace {

OpenFileRequest OpenPatternRequest() {
  OpenFileRequest r;
  r.title = QStringLiteral("Open Kesto Pattern");
  r.initialFolder = QDir::homePath();
  r.filters = {QStringLiteral("Kesto Pattern Files (*.pat)"),
               QStringLiteral("Kesto Pattern Files (*.fig)")};
  r.selectedFilter = 1;
  return r;
}

}  // namespace

bool MainWindow::ReadPatternBytes(const QString& path, QByteArray& bytes, QString& reason) {
  // The one reader the command line uses too: a regular file of at most 16 MB.
  return ReadPatternFileBytes(path, bytes, reason);
}

void MainWindow::ReportOpenFailure(const QString& path, const QString& reason) {
  MessageRequest m;
  m.caption = QStringLiteral("Open Kesto Pattern");
  m.text = QStringLiteral("The pattern file cannot be opened:\n%1\n\n%2.")
               .arg(QDir::toNativeSeparators(path), reason);
  m.buttons = MessageButtons::Ok;
  m.icon = MessageIcon::Warning;
  platform_.dialogs->MessageBox(m);
}

void MainWindow::LoadCommand() {
  // The next mouse move over the sheet puts it back at its home position.
  view.Text22 = "Text2";
  StyleWebLinkAsLink();
  VScroll1->SetValue(VScroll1->Min());
  doc.Text3 = false;
  ListWindow().SetScrollValue(0);

  // Collapse to the title and menu bars until a sheet is drawn.
  MeasureChrome();
  form_.height = ChromeHeight;
  form_.width = 3535;
  ApplyForm();
  Picture1->Clear();
  List().ClearLists();

  QString path;
  if (view.Text1.empty()) {
    OpenFileRequest request = OpenPatternRequest();
    // At first run the association question is open too; each keeps clear of the other.
    if (Dialog && Dialog->isVisible()) request.keepClearOf = Dialog;
    const QString chosen = platform_.dialogs->AskOpenPath(request);
    view.Text23 = chosen.toStdString();
    if (view.Text23.empty()) return;
    path = chosen;
  } else {
    path = QString::fromStdString(view.Text1);
    view.Text1.clear();
  }
  const std::string utf8Path = path.toStdString();
  if (Utf8Length(utf8Path) < 4) return;

  QByteArray bytes;
  QString reason;
  if (!ReadPatternBytes(path, bytes, reason)) {
    // The window stays collapsed and empty, but the user learns why.
    ReportOpenFailure(path, reason);
    return;
  }
  SetMenuEnabled(Zom, true);

  const LoadOutcome outcome =
      LoadPatternBytes(doc, utf8Path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ShowLoadedPattern(List(), doc, outcome.kind);
  if (!outcome.windowCaption.empty()) setWindowTitle(QString::fromStdString(outcome.windowCaption));
  ListWindow().ShowState();
  if (outcome.kind == PatternKind::Pat) {
    RedrawSheet();
    return;
  }
  if (outcome.enablePatternMenus) EnablePatternMenus();
  Label1->setText(QString::fromStdString(outcome.commentsCaption));
  RedrawSheet();
}

}  // namespace vantrel::app
