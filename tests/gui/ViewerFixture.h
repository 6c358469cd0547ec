#pragma once
// A main window on scripted platform services, and helpers to find its parts by
// name and to run its start-up without waiting for the timers.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "ScriptedPlatform.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"

namespace vantrel::testing {

inline QString ExamplePath(const char* name) {
  return QStringLiteral(VANTREL_EXAMPLES "/") + QString::fromLatin1(name);
}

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

class ViewerTest : public ::testing::Test {
 protected:
  ScriptedPlatform p;
  std::unique_ptr<app::MainWindow> w;

  void SetUp() override { w = std::make_unique<app::MainWindow>(p.platform()); }
  void TearDown() override {
    if (w) w->close();
    w.reset();
  }

  // The three start-up timers' handlers in their order, without the waits.
  void Start(const QString& commandLine = {}) {
    w->CommandLine = commandLine;
    w->Sizer->Timer1_Timer();
    w->Sizer->Timer2_Timer();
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
};

}  // namespace vantrel::testing
