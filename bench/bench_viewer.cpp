// The viewer: from creating the main window to the first sheet painted on screen
// (the start-up timers of 4, 100 and 40 ms included), and one redraw at the
// default zoom and at the largest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "app/MainWindow.h"
#include "app/MainWindowTestView.h"
#include "app/SheetSurface.h"
#include "qt/QtPlatform.h"

namespace {

const QString kExample = QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig");

// Notes the first paint of the sheet surface once a sheet is drawn on it.
class SheetPaintWatch : public QObject {
 public:
  explicit SheetPaintWatch(vantrel::app::MainWindow& w)
      : sheet_(w.centralWidget()->findChild<vantrel::app::SheetSurface*>(QStringLiteral("Picture1"))) {
    sheet_->installEventFilter(this);
  }
  bool painted = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == sheet_ && e->type() == QEvent::Paint && !sheet_->IsCleared()) painted = true;
    return false;
  }

 private:
  vantrel::app::SheetSurface* sheet_;
};

void BM_StartToFirstSheet(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    vantrel::app::MainWindow w(vantrel::QtPlatform());
    w.SetCommandLine(kExample);
    SheetPaintWatch watch(w);
    while (!watch.painted && t.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::usleep(200);
    }
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    w.close();
  }
}
BENCHMARK(BM_StartToFirstSheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RedrawSheet(benchmark::State& state) {
  vantrel::app::MainWindow w(vantrel::QtPlatform());
  w.SetCommandLine(kExample);
  const vantrel::app::MainWindowTestView view(w);
  view.Splash()->Timer1_Timer();
  view.Splash()->Timer2_Timer();
  w.StartupTimer();
  const double zoom = state.range(0) / 100.0;
  for (auto _ : state) {
    view.ArrangeView().ZoomFactor = zoom;
    w.RedrawSheet();
  }
  w.close();
}
BENCHMARK(BM_RedrawSheet)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The saved zoom goes to a folder of its own, not the user's settings.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
