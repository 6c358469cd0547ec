// The viewer: from creating the main window to the first sheet painted on screen
// (the start-up timers of 4, 100 and 40 ms included), and one redraw at the
// default zoom and at the largest. Then the whole program as a user starts it,
// `vantrel FILE` up to its first painted sheet, by the CPU time it takes, paired
// with the least Qt Widgets program that shows a main window with a menu bar.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "PeerRun.h"
#include "app/MainWindow.h"
#include "app/MainWindowTestView.h"
#include "app/SheetSurface.h"
#include "qt/QtPlatform.h"

extern char** environ;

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

// ---- whole processes ------------------------------------------------------------------

// The platform the programs are started on: the one this benchmark was given, the
// X server of DISPLAY when none was, else offscreen. On X as on a desktop, with a
// session bus (without one Qt tries to start a bus for every program):
//   dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_viewer
// Read before main() makes this process offscreen.
std::string& ChildPlatform() {
  static std::string platform;
  return platform;
}

struct ProcessCost {
  double cpuMs = -1;  // user + system
  double wallMs = 0;
};

// Starts `argv` in `folder` with `environment` and waits for it; its CPU time from
// the kernel's accounting of the child.
ProcessCost RunForCpu(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                      const std::string& folder) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  QElapsedTimer wall;
  wall.start();
  pid_t pid = 0;
  ProcessCost cost;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0) {
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    // A program that never paints its sheet is stopped and counts as failed.
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0 && wall.elapsed() < 20000) QThread::usleep(500);
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    } else if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      cost.wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
      auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
      cost.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

// The environment of this process with the platform set and the viewer's settings
// in a folder of their own.
std::vector<std::string> ChildEnvironment(const QString& configFolder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("XDG_CONFIG_HOME=")) continue;
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=" + ChildPlatform());
  env.push_back("XDG_CONFIG_HOME=" + configFolder.toStdString());
  env.push_back("VANTREL_EXIT_AFTER_FIRST_SHEET=1");
  return env;
}

struct Side {
  std::string name;  // the counters' prefix
  std::vector<std::string> argv;
  std::vector<double> cpu, wall;
};

void ReportRatio(benchmark::State& state, const std::string& name, const Side& of, const Side& over) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < of.cpu.size(); ++r)
    ratios.push_back(over.cpu[r] > 0 ? of.cpu[r] / over.cpu[r] : 0);
  state.counters[name] = vantrel::bench::Median(ratios);
  state.counters[name + "_lo"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters[name + "_hi"] = *std::max_element(ratios.begin(), ratios.end());
}

// Rounds in turn: `vantrel FILE` until its first sheet is painted, then the window
// until its first paint (and, when VANTREL_BASELINE_EXE names another build of
// vantrel, that build until its first sheet). Reported: the median CPU milliseconds
// of each, the median of the viewer's over the window's in the same round
// (x_window) with the lowest and highest, the same for the other build
// (baseline_x_window) and the median wall time of each for the record. Goal:
// x_window at most 1.5. The start-up timers only wait, so CPU time leaves them out.
void BM_ProcessToFirstSheet_VsWindow(benchmark::State& state) {
  QTemporaryDir home;
  const std::string folder = home.path().toStdString();
  const std::vector<std::string> env = ChildEnvironment(home.filePath(QStringLiteral("config")));
  std::vector<Side> sides{{"vantrel", {VANTREL_EXE, kExample.toStdString()}, {}, {}},
                          {"window", {VANTREL_FIRST_PAINT_WINDOW}, {}, {}}};
  const std::string baseline = qEnvironmentVariable("VANTREL_BASELINE_EXE").toStdString();
  if (!baseline.empty()) sides.push_back({"baseline", {baseline, kExample.toStdString()}, {}, {}});
  const int rounds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r)
      for (Side& side : sides) {
        const ProcessCost cost = RunForCpu(side.argv, env, folder);
        if (cost.cpuMs < 0) {
          state.SkipWithError((side.name + " failed").c_str());
          return;
        }
        side.cpu.push_back(cost.cpuMs);
        side.wall.push_back(cost.wallMs);
      }
    state.SetIterationTime(vantrel::bench::Median(sides[0].cpu) / 1e3);
  }
  state.SetLabel(ChildPlatform());
  for (const Side& side : sides) {
    state.counters[side.name + "_cpu_ms"] = vantrel::bench::Median(side.cpu);
    state.counters[side.name + "_wall_ms"] = vantrel::bench::Median(side.wall);
  }
  ReportRatio(state, "x_window", sides[0], sides[1]);
  if (sides.size() > 2) ReportRatio(state, "baseline_x_window", sides[2], sides[1]);
}
BENCHMARK(BM_ProcessToFirstSheet_VsWindow)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ChildPlatform() = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  if (ChildPlatform().empty()) ChildPlatform() = qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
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
