#pragma once
// Qt implementations of the platform services.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "qt/Platform.h"

class QInputDialog;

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

// Fills the input box: title, prompt and proposed answer, and a width at which the
// title is not cut.
void PrepareInputDialog(QInputDialog& dialog, const QString& prompt, const QString& title,
                        const QString& proposed);

// The work area as the program may fill it: `available` (logical pixels, as Qt
// reports it for a screen of geometry `screen` at the logical DPIs given), rounded
// inward wherever Qt's rounding at a device pixel ratio other than 1 could put a
// window's device pixels beyond it, and re-expressed for the whole twips per pixel
// that go with it, so a window fitted to the area in twips lies inside it.
WorkAreaPixels WorkAreaInside(const QRect& available, const QRect& screen, double devicePixelRatio,
                              double logicalDpiX, double logicalDpiY);

// Where a dialog whose frame is `size` goes inside `area` at the same time as
// another window (frame `other`, buttons `otherButtons`, all in screen pixels).
// In this order: `preferred` or beside the other window, at full size, clear of it;
// a corner of the area where the dialog's own buttons (`buttons`, relative to its
// frame's top-left at full size, kept at the bottom right) are not under the other
// window and the dialog covers none of the other's buttons; smaller, down to
// `minimum`, in the largest space beside the other window; a corner where at
// least the other's buttons stay free; else `preferred`. Returns the frame.
QRect PlaceClearOf(const QSize& size, const QSize& minimum, const QRect& buttons, const QRect& other,
                   const QList<QRect>& otherButtons, const QRect& area, const QPoint& preferred);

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
