#include "app/RunViewer.h"

#include <QEvent>
#include <QTimer>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/SheetSurface.h"
#include "app/ViewerBranding.h"
#include "qt/QtPlatform.h"

namespace vantrel::app {
namespace {

// For the start-up benchmark alone (bench/bench_viewer.cpp), never for users: with
// VANTREL_EXIT_AFTER_FIRST_SHEET=1 the program ends, without its shutdown, as soon as
// the first drawn sheet has been painted, so that the benchmark reads the process's
// CPU time up to that moment.
class ExitAfterFirstSheet : public QObject {
 public:
  explicit ExitAfterFirstSheet(SheetSurface* sheet) : QObject(sheet), sheet_(sheet) {
    sheet->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == sheet_ && event->type() == QEvent::Paint && !sheet_->IsCleared() && !ending_) {
      ending_ = true;
      // Ended from the event loop, once the painted window has been flushed.
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return false;
  }

 private:
  SheetSurface* sheet_;
  bool ending_ = false;
};

}  // namespace

QString CommandLinePath(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

int RunViewer(QApplication& app, const QStringList& arguments) {
  app.setWindowIcon(AppIcon());
  MainWindow window(QtPlatform());
  if (qEnvironmentVariableIntValue("VANTREL_EXIT_AFTER_FIRST_SHEET") == 1)
    new ExitAfterFirstSheet(window.findChild<SheetSurface*>(QStringLiteral("Picture1")));
  window.SetCommandLine(CommandLinePath(arguments));
  QObject::connect(&window, &MainWindow::shutDown, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  return app.exec();
}

}  // namespace vantrel::app
