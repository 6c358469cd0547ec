#pragma once
// Scriptable stand-ins for the platform services: tests queue the user's answers,
// then read back what the program asked. An empty queue answers like a user who
// cancels (open/save/input) or accepts the default button (message boxes).
#include <QMap>
#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "qt/Platform.h"
#include "qt/QtPrinterService.h"

namespace vantrel::testing {

class ScriptedDialogs : public Dialogs {
 public:
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<QString> inputAnswers;
  std::deque<MessageAnswer> messageAnswers;
  // Runs when a dialog opens, before its answer is taken (e.g. to check the window).
  std::function<void()> onOpenDialog;
  // Runs when an input or message box opens, before its answer is taken.
  std::function<void()> onInputBox;
  std::function<void(const MessageRequest&)> onMessageBox;

  std::vector<OpenFileRequest> openRequests;
  std::vector<SaveFileRequest> saveRequests;
  struct Input {
    QString prompt, title, proposed;
  };
  std::vector<Input> inputRequests;
  std::vector<MessageRequest> messages;

  QString AskOpenPath(const OpenFileRequest& request) override {
    openRequests.push_back(request);
    if (onOpenDialog) onOpenDialog();
    return Take(openAnswers);
  }
  QString AskSavePath(const SaveFileRequest& request) override {
    saveRequests.push_back(request);
    return Take(saveAnswers);
  }
  QString InputBox(const QString& prompt, const QString& title, const QString& proposed) override {
    inputRequests.push_back({prompt, title, proposed});
    if (onInputBox) onInputBox();
    return Take(inputAnswers);
  }
  MessageAnswer MessageBox(const MessageRequest& request) override {
    messages.push_back(request);
    if (onMessageBox) onMessageBox(request);
    if (!messageAnswers.empty()) {
      MessageAnswer a = messageAnswers.front();
      messageAnswers.pop_front();
      return a;
    }
    if (request.defaultAnswer) return *request.defaultAnswer;
    switch (request.buttons) {
      case MessageButtons::YesNo:
      case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
      case MessageButtons::RetryCancel: return MessageAnswer::Retry;
      default: return MessageAnswer::Ok;
    }
  }
  void SetOwner(QWidget* owner) override { owner_ = owner; }
  // The window the boxes would be centred on, as the program last set it.
  QWidget* Owner() const { return owner_; }

 private:
  static QString Take(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
  QPointer<QWidget> owner_;
};

class FakeDesktop : public Desktop {
 public:
  WorkAreaPixels area{0, 0, 960, 550, 20, 20};  // 19200 x 11000 twips
  double twipsPerPixel = 20;
  std::vector<QString> openedUrls;
  std::vector<QPointer<QWidget>> keptOnTop;
  bool openUrlResult = true;

  WorkAreaPixels ReadWorkArea() override { return area; }
  double TwipsPerPixel() override { return twipsPerPixel; }
  bool OpenUrl(const QString& address) override {
    openedUrls.push_back(address);
    return openUrlResult;
  }
  void KeepOnTop(QWidget* window) override { keptOnTop.emplace_back(window); }
};

class MemorySettings : public SettingsStore {
 public:
  QMap<QString, QString> values;  // "Section/Key" -> text
  bool failWrites = false;

  QString ReadText(const QString& section, const QString& key, const QString& fallback) override {
    return values.value(section + '/' + key, fallback);
  }
  bool WriteText(const QString& section, const QString& key, const QString& value) override {
    if (failWrites) return false;
    values.insert(section + '/' + key, value);
    return true;
  }
};

// The printer dialog played by the test: each answer gets the printer the dialog
// was opened with, may change it as a user would (printer or output file,
// settings) and returns whether the user confirmed. No answer left: the user
// cancels. Fonts and the face for Arial are the system's unless set.
class ScriptedPrinter : public PrinterService {
 public:
  std::deque<std::function<bool(QPrinter&)>> answers;
  QStringList installed;
  std::optional<QStringList> fonts;
  std::optional<QString> arialFace;
  int dialogsShown = 0;

  bool AskPrinter(QPrinter& printer, QWidget*) override {
    ++dialogsShown;
    if (answers.empty()) return false;
    auto answer = std::move(answers.front());
    answers.pop_front();
    return answer(printer);
  }
  QStringList InstalledPrinters() override { return installed; }
  QStringList FontFamilies() override { return fonts ? *fonts : system_.FontFamilies(); }
  QString ArialFace() override { return arialFace ? *arialFace : system_.ArialFace(); }

 private:
  QtPrinterService system_;
};

// One of each, bundled the way a window takes them.
struct ScriptedPlatform {
  ScriptedDialogs dialogs;
  FakeDesktop desktop;
  MemorySettings settings;
  ScriptedPrinter printer;
  Platform platform() { return Platform{&dialogs, &desktop, &settings, &printer}; }
};

}  // namespace vantrel::testing
