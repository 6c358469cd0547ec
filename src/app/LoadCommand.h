#pragma once
// Where the load command gets its pattern file: the path handed over at start-up,
// or the one the user picks in the open dialog; and the file's bytes, with the
// user told why when they cannot be read.
#include <QByteArray>
#include <QString>
#include <optional>

#include "app/WindowState.h"
#include "core/formats/PatternReader.h"
#include "core/model/PatternDocument.h"

class QWidget;

namespace vantrel {
class Dialogs;
}

namespace vantrel::app {

class PatternLoader {
 public:
  PatternLoader(WindowState& window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}

  // The path to load: Text1 when it holds one (used once), else the open dialog's
  // answer, kept in Text23. Nothing when cancelled or shorter than 4 characters.
  // The dialog keeps clear of `keepClearOf` when given.
  std::optional<QString> ChoosePath(QWidget* keepClearOf);
  // The file's bytes; when it cannot be read, or neither its name nor its content
  // names a format, the user learns why and nothing comes back.
  std::optional<QByteArray> Read(const QString& path);
  // Reads the bytes into `doc` as the file's format: our own files leniently, as
  // ever; another maker's file strictly, the user told the reader's reason (and
  // `doc` left alone) when it cannot be read as its format.
  std::optional<LoadOutcome> Load(PatternDocument& doc, const QString& path, const QByteArray& bytes);

 private:
  void CannotOpen(const QString& path, const QString& reason);

  WindowState& window_;
  Dialogs& dialogs_;
};

}  // namespace vantrel::app
