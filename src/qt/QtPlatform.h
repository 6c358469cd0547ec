#pragma once
// Qt implementations of the platform services.
#include <QPointer>
#include <QWidget>

#include "qt/Platform.h"

namespace vantrel {

class QtDialogs : public Dialogs {
 public:
  QString AskOpenPath(const OpenFileRequest& request) override;
  QString AskSavePath(const SaveFileRequest& request) override;
  QString InputBox(const QString& prompt, const QString& title, const QString& proposed) override;
  MessageAnswer MessageBox(const MessageRequest& request) override;
  void SetOwner(QWidget* owner) override { owner_ = owner; }

 private:
  QWidget* Owner() const;
  QPointer<QWidget> owner_;
};

class QtDesktop : public Desktop {
 public:
  WorkAreaPixels ReadWorkArea() override;
  double TwipsPerPixel() override;
  bool OpenUrl(const QString& address) override;
  void KeepOnTop(QWidget* window) override;
};

// QSettings under organization and application "Vantrel" in the user's scope.
class QtSettingsStore : public SettingsStore {
 public:
  QString ReadText(const QString& section, const QString& key, const QString& fallback) override;
  bool WriteText(const QString& section, const QString& key, const QString& value) override;
};

}  // namespace vantrel
