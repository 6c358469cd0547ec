// `vantrel plot --db A B -o x.html`, a whole process as a script starts it, paired
// with its peers on the same two patterns: gnuplot's HTML canvas drawing the same
// chart (when gnuplot is installed) and, when VANTREL_BASELINE_EXE names another
// build of vantrel, that build, for a before-and-after figure in one run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PeerRun.h"

namespace {

const char* const kA = VANTREL_EXAMPLES "/KVXR-directional.fig";
const char* const kB = VANTREL_EXAMPLES "/WQMB-facemount.fig";

void BM_PlotHtml(benchmark::State& state) {
  QTemporaryDir dir;
  const QStringList plot{QStringLiteral("plot"),  QStringLiteral("--db"),
                         QString::fromLatin1(kA), QString::fromLatin1(kB),
                         QStringLiteral("-o"),    dir.filePath(QStringLiteral("ours.html"))};
  std::vector<vantrel::bench::PeerSide> sides{{"vantrel", QStringLiteral(VANTREL_EXE), plot, {}}};
  const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
  if (!gnuplot.isEmpty()) {
    // gnuplot reads the patterns as angle,value text, written by our converter once.
    QProcess convert;
    convert.start(QStringLiteral(VANTREL_EXE),
                  {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("csv"),
                   QString::fromLatin1(kA), QString::fromLatin1(kB), QStringLiteral("-d"), dir.path()});
    convert.waitForFinished(60000);
    const QString script = QStringLiteral("a='%1'; b='%2'; out='%3'")
                               .arg(dir.filePath(QStringLiteral("KVXR-directional.csv")),
                                    dir.filePath(QStringLiteral("WQMB-facemount.csv")),
                                    dir.filePath(QStringLiteral("gnuplot.html")));
    sides.push_back({"gnuplot",
                     gnuplot,
                     {QStringLiteral("-e"), script, QStringLiteral(VANTREL_PEERS "/plot_canvas.gp")},
                     {}});
  }
  const QString baseline = qEnvironmentVariable("VANTREL_BASELINE_EXE");
  if (!baseline.isEmpty()) {
    QStringList args = plot;
    args.last() = dir.filePath(QStringLiteral("baseline.html"));
    sides.push_back({"baseline", baseline, args, {}});
  }
  vantrel::bench::RunPaired(state, sides, 40);
}
BENCHMARK(BM_PlotHtml)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
