// The load command: asks for a pattern file (or takes the one handed over at
// start-up), reads it into the document and redraws the sheet.
#include "app/LoadCommand.h"

#include <QDir>
#include <QLabel>

#include "app/MainWindow.h"
#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SheetView.h"
#include "core/formats/FormatTable.h"
#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "core/model/NumberText.h"
#include "files/FileAccess.h"
#include "files/PatternFile.h"
#include "list/ValuesListWindow.h"
#include "qt/PlatformDialogs.h"

namespace vantrel::app {

namespace {

OpenFileRequest OpenPatternRequest() {
  OpenFileRequest r;
  r.title = QStringLiteral("Open Kesto Pattern");
  r.initialFolder = QDir::homePath();
  r.filters = {QStringLiteral("Kesto Pattern Files (*.pat)"), QStringLiteral("Kesto Pattern Files (*.fig)")};
  // Then every other format that has endings of its own.
  for (const FormatEntry& e : PatternFormatTable()) {
    if (e.format == PatternFormat::Fig || e.format == PatternFormat::Pat || e.endings.empty()) continue;
    QString patterns;
    for (std::string_view ending : e.endings)
      patterns += (patterns.isEmpty() ? QStringLiteral("*") : QStringLiteral(" *")) +
                  QString::fromUtf8(ending.data(), static_cast<qsizetype>(ending.size()));
    r.filters << QStringLiteral("%1 Files (%2)")
                     .arg(QString::fromUtf8(e.longTitle.data(), static_cast<qsizetype>(e.longTitle.size())),
                          patterns);
  }
  r.selectedFilter = 1;
  return r;
}

// Everything a load puts into the document; the rest (zoom, printer, licensed
// ERP) belongs to the session.
void TakePattern(PatternDocument& into, PatternDocument&& from) {
  into.HeaderFields = std::move(from.HeaderFields);
  into.HorizontalField = from.HorizontalField;
  into.VerticalField = from.VerticalField;
  into.HorizontalDb = std::move(from.HorizontalDb);
  into.VerticalDb = std::move(from.VerticalDb);
  into.antitext = from.antitext;
  into.Textaz = from.Textaz;
  into.Text3 = from.Text3;
}

// Why a file that neither its name nor its content ties to a format is not opened.
QString NoReaderReason() {
  return QStringLiteral(
             "No reader takes it: the name does not end in %1, and the content is none of the "
             "formats read")
      .arg(QString::fromStdString(FormatEndingList()));
}

}  // namespace

std::optional<QString> PatternLoader::ChoosePath(QWidget* keepClearOf) {
  QString path;
  if (window_.Text1.empty()) {
    OpenFileRequest request = OpenPatternRequest();
    request.keepClearOf = keepClearOf;
    const QString chosen = dialogs_.AskOpenPath(request);
    window_.Text23 = chosen.toStdString();
    if (window_.Text23.empty()) return std::nullopt;
    path = chosen;
  } else {
    path = PathFromNative(QByteArray::fromStdString(window_.Text1));
    window_.Text1.clear();
  }
  if (Utf8Length(path.toStdString()) < 4) return std::nullopt;
  return path;
}

std::optional<QByteArray> PatternLoader::Read(const QString& path) {
  // The one reading entry the command line uses too: a regular file of at most
  // 16 MB, whose name or content names a format.
  PatternFile opened = OpenPatternFile(path);
  if (!opened.Ok()) {
    CannotOpen(path, opened.failure == PatternFile::Failure::Format ? NoReaderReason() : opened.error);
    return std::nullopt;
  }
  return std::move(opened.bytes);
}

void PatternLoader::CannotOpen(const QString& path, const QString& reason) {
  MessageRequest m;
  m.caption = QStringLiteral("Open Kesto Pattern");
  // Windows' own reasons are sentences that end in a full stop already.
  const bool ended = reason.endsWith(QLatin1Char('.'));
  m.text = QStringLiteral("The pattern file cannot be opened:\n%1\n\n%2%3")
               .arg(QDir::toNativeSeparators(path), reason, ended ? QString() : QStringLiteral("."));
  m.buttons = MessageButtons::Ok;
  m.icon = MessageIcon::Warning;
  dialogs_.MessageBox(m);
}

std::optional<LoadOutcome> PatternLoader::Load(PatternDocument& doc, const QString& path,
                                               const QByteArray& bytes) {
  // Our own files keep the lenient load over the last pattern; an EDX .pat and a
  // name no format claims are read as their content shows.
  PatternFile file = ReadPatternFile(path, bytes, {}, doc);
  if (!file.Ok()) {
    CannotOpen(path, file.failure == PatternFile::Failure::Format ? NoReaderReason() : file.error);
    return std::nullopt;
  }
  if (file.format == PatternFormat::Fig || file.format == PatternFormat::Pat) {
    doc = std::move(file.doc);
    return std::move(file.outcome);
  }
  // Another maker's file was read strictly into a fresh document, so a damaged
  // one leaves the last pattern as it was.
  TakePattern(doc, std::move(file.doc));
  // Read like a .FIG file without its trailer: the values list shows it as one.
  file.outcome.kind = PatternKind::Fig;
  return std::move(file.outcome);
}

void MainWindow::LoadCommand() {
  // The next mouse move over the sheet puts it back at its home position.
  window_.Text22 = "Text2";
  StyleWebLinkAsLink();
  VScroll1->SetValue(VScroll1->Min());
  doc_.Text3 = false;
  ListWindow().SetScrollValue(0);

  // Collapse to the title and menu bars until a sheet is drawn.
  frame_.MeasureChrome();
  frame_.Rect().height = frame_.ChromeHeight();
  frame_.Rect().width = 3535;
  frame_.Apply();
  Picture1->Clear();
  ShowLoadNote({});
  List().ClearLists();

  // At first run the association question is open too; each keeps clear of the other.
  const std::optional<QString> path =
      loader_.ChoosePath(Dialog && Dialog->isVisible() ? Dialog.data() : nullptr);
  if (!path) return;
  // The window stays collapsed and empty when the file cannot be read.
  const std::optional<QByteArray> bytes = loader_.Read(*path);
  if (!bytes) return;
  const std::optional<LoadOutcome> loaded = loader_.Load(doc_, *path, *bytes);
  if (!loaded) return;
  SetMenuEnabled(Zom, true);

  const LoadOutcome& outcome = *loaded;
  ShowLoadedPattern(List(), doc_, outcome.kind);
  ShowLoadNote(outcome.damageNote);
  if (!outcome.windowCaption.empty()) setWindowTitle(QString::fromStdString(outcome.windowCaption));
  ListWindow().ShowState();
  if (outcome.kind == PatternKind::Pat) {
    sheet_->Redraw();
    return;
  }
  if (outcome.enablePatternMenus) EnablePatternMenus();
  Label1->setText(QString::fromStdString(outcome.commentsCaption));
  sheet_->Redraw();
}

}  // namespace vantrel::app
