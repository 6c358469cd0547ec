// Where the load command (MainWindow::LoadCommand) gets its pattern file, and the
// file's bytes read into the document.
#include "app/LoadCommand.h"

#include <QDir>
#include <QLabel>
#include <utility>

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

// "*.msi *.pln": the name patterns of a format's endings.
QString EndingPatterns(const FormatEntry& e) {
  QString patterns;
  for (std::string_view ending : e.endings)
    patterns += (patterns.isEmpty() ? QStringLiteral("*") : QStringLiteral(" *")) +
                QString::fromUtf8(ending.data(), static_cast<qsizetype>(ending.size()));
  return patterns;
}

OpenFileRequest OpenPatternRequest() {
  OpenFileRequest r;
  r.title = QStringLiteral("Open Kesto Pattern");
  r.initialFolder = QDir::homePath();
  // Every ending the format table reads first, so that one filter shows them all.
  QString all;
  for (const FormatEntry& e : PatternFormatTable()) {
    const QString patterns = EndingPatterns(e);
    if (!patterns.isEmpty()) all += (all.isEmpty() ? QString() : QStringLiteral(" ")) + patterns;
  }
  r.filters = {QStringLiteral("All pattern files (%1)").arg(all),
               QStringLiteral("Kesto Pattern Files (*.pat)"), QStringLiteral("Kesto Pattern Files (*.fig)")};
  // Then every other format that has endings of its own.
  for (const FormatEntry& e : PatternFormatTable()) {
    if (e.format == PatternFormat::Fig || e.format == PatternFormat::Pat || e.endings.empty()) continue;
    r.filters << QStringLiteral("%1 Files (%2)")
                     .arg(QString::fromUtf8(e.longTitle.data(), static_cast<qsizetype>(e.longTitle.size())),
                          EndingPatterns(e));
  }
  r.selectedFilter = 0;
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
  into.ElevationCuts = std::move(from.ElevationCuts);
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
    if (!window_.openFolder.isEmpty()) request.initialFolder = window_.openFolder;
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

}  // namespace vantrel::app
