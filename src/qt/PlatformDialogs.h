#pragma once
// The modal dialogs and boxes the commands show. Commands talk to this interface
// only, so tests can play the user's part with a scripted implementation.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vantrel {

struct OpenFileRequest {
  QString title;
  QString initialFolder;
  QStringList filters;     // "Description (*.ext)" entries, in the order shown
  int selectedFilter = 0;  // index into filters
  // Another window open at the same time (the association question at first run):
  // the dialog stands clear of it where the screen allows, and in any case keeps
  // its own buttons out from under it and stays off its buttons.
  QWidget* keepClearOf = nullptr;
};

struct SaveFileRequest {
  QString title;
  QString initialFolder;
  QString filter;        // the one "Description (*.ext)" entry
  QString proposedName;  // file name offered in the name box
};

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
  QString text;
  QString caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  // The button that Enter presses; the first button of the set when unset.
  std::optional<MessageAnswer> defaultAnswer;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen path exactly as returned (a typed name of a missing file included),
  // or an empty text when the user cancels. The dialog blocks the owner window
  // only (SetOwner), so other windows, such as the association question, can be
  // answered while it is open.
  virtual QString AskOpenPath(const OpenFileRequest& request) = 0;
  // The chosen path, or an empty text when the user cancels. The dialog itself asks
  // before an existing file is replaced; declining returns to the dialog.
  virtual QString AskSavePath(const SaveFileRequest& request) = 0;
  // The typed answer; cancelling gives an empty text.
  virtual QString InputBox(const QString& prompt, const QString& title, const QString& proposed) = 0;
  virtual MessageAnswer MessageBox(const MessageRequest& request) = 0;
  // The window the boxes are centred on (none: the active window).
  virtual void SetOwner(QWidget* owner) = 0;
};

}  // namespace vantrel
