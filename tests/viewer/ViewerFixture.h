#pragma once
// A main window on scripted platform services, and helpers to find its parts by
// name and to run its start-up without waiting for the timers.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "app/MainWindowTestView.h"
#include "app/ScrollBar16.h"
#include "app/SheetSurface.h"
#include "app/SplashWindow.h"

namespace vantrel::testing {

// Processes events until `done` holds or `ms` have passed; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return done();
}

// A control of `window` by its object name.
template <class T>
T* Control(const QObject* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A main window `w` and its parts: controls found by object name, state read
// through the window's test view.
class MainWindowParts {
 protected:
  std::unique_ptr<app::MainWindow> w;

  // The window's document, view and window state and figures derived from them.
  app::MainWindowTestView State() const { return app::MainWindowTestView(*w); }

  // A control of the main window by its object name: the client area's controls
  // first, then the window's own children (menus, actions, Timer1, other windows).
  template <class T>
  T* Part(const char* name) const {
    const QString n = QString::fromLatin1(name);
    T* found = w->centralWidget()->findChild<T*>(n);
    if (!found) found = w->findChild<T*>(n, Qt::FindDirectChildrenOnly);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A window the main window owns, by object name; null when there is none.
  template <class T = QWidget>
  T* OwnedWindow(const char* name) const {
    return w->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }
  list::ValuesListWindow* Scroller() const { return OwnedWindow<list::ValuesListWindow>("scroller"); }
  app::SheetSurface* Picture1() const { return Part<app::SheetSurface>("Picture1"); }
  app::ScrollBar16* VScroll1() const { return Part<app::ScrollBar16>("VScroll1"); }
  app::ScrollBar16* HScroll1() const { return Part<app::ScrollBar16>("HScroll1"); }
  QFrame* Picture3() const { return Part<QFrame>("Picture3"); }
  QLabel* Label1() const { return Part<QLabel>("Label1"); }
  QLabel* Label3() const { return Part<QLabel>("Label3"); }
  app::SplashWindow* Splash() const { return State().Splash(); }
  template <class T>
  T* SplashPart(const char* name) const {
    T* found = Splash()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

class ViewerTest : public ::testing::Test, public MainWindowParts {
 protected:
  ScriptedPlatform p;

  void SetUp() override { w = std::make_unique<app::MainWindow>(p.platform()); }
  void TearDown() override {
    if (w) w->close();
    w.reset();
  }

  // The three start-up timers' handlers in their order, without the waits.
  void Start(const QString& commandLine = {}) {
    w->SetCommandLine(commandLine);
    Splash()->Timer1_Timer();
    Splash()->Timer2_Timer();
    w->StartupTimer();
  }
  // Runs the load command on `path` as the open dialog's answer.
  void LoadThroughDialog(const QString& path) {
    p.dialogs.openAnswers.push_back(path);
    w->LoadCommand();
  }

  QAction* Action(const char* name) {
    auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  bool Enabled(const char* name) { return Action(name)->isEnabled(); }
  void Trigger(const char* name) { Action(name)->trigger(); }

  // A path the load command must refuse, given on the command line or in the dialog.
  struct RefusedPath {
    const char* what;
    QString path;
    bool fromCommandLine;
    QString reason;
  };
  // Loads `c.path` into a started window: one warning naming the path and the
  // reason, and the window stays collapsed with nothing loaded.
  void ExpectRefused(const RefusedPath& c) {
    SCOPED_TRACE(c.what);
    p.dialogs.messages.clear();
    if (c.fromCommandLine) {
      State().ArrangeWindow().Text1 = c.path.toStdString();
      w->LoadCommand();
    } else {
      LoadThroughDialog(c.path);
    }
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    const MessageRequest& m = p.dialogs.messages.front();
    EXPECT_EQ(m.caption, "Open Kesto Pattern");
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(c.path))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(c.reason)) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QLatin1Char('.')) && !m.text.endsWith(QLatin1String("..")))
        << m.text.toStdString();
    EXPECT_EQ(m.icon, MessageIcon::Warning);
    EXPECT_EQ(State().Form().height, State().ChromeHeight());
    EXPECT_EQ(State().Form().width, 3535);
    EXPECT_FALSE(Enabled("Zom"));
  }
};

// A started window with the KVXR example loaded through the open dialog, and a
// temporary folder for what the test writes.
class LoadedExampleTest : public ViewerTest {
 protected:
  QTemporaryDir dir;

  void SetUp() override {
    ViewerTest::SetUp();
    Start();
    LoadThroughDialog(Example("KVXR-directional.fig"));
  }
};

}  // namespace vantrel::testing
