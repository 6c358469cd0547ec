// Export speed: a batch of 1,000 .FIG files into a folder, once through the built
// program (process start-up included) and once through the same command code
// in this process, and single exports.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BatchFixture.h"
#include "PeerRun.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "core/export/Export.h"
#include "files/SafeWrite.h"

namespace {

using vantrel::bench::Batch;
using vantrel::bench::BatchFixture;
using vantrel::bench::CheckOutput;
using vantrel::bench::kBatch;

void BM_Batch1000Fig_Process(benchmark::State& state) {
  vantrel::bench::RunProgramBatch(state,
                                  {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")});
}
BENCHMARK(BM_Batch1000Fig_Process)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Batch1000Fig_InProcess(benchmark::State& state) {
  BatchFixture& batch = Batch();
  QString out;
  for (auto _ : state) {
    state.PauseTiming();
    out = batch.FreshOutput();
    QStringList args = QStringList{QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")} +
                       batch.Inputs() + QStringList{QStringLiteral("-d"), out};
    state.ResumeTiming();
    if (vantrel::cli::RunExport(args) != 0) state.SkipWithError("export failed");
  }
  CheckOutput(state, out);
  state.counters["files/s"] = benchmark::Counter(kBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Batch1000Fig_InProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same batch over the files the previous iteration wrote: every write replaces.
void BM_Batch1000Fig_InProcessReplacing(benchmark::State& state) {
  BatchFixture& batch = Batch();
  QString out = batch.FreshOutput();
  QStringList args = QStringList{QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")} +
                     batch.Inputs() + QStringList{QStringLiteral("-d"), out};
  vantrel::cli::RunExport(args);
  for (auto _ : state)
    if (vantrel::cli::RunExport(args) != 0) state.SkipWithError("export failed");
  CheckOutput(state, out);
}
BENCHMARK(BM_Batch1000Fig_InProcessReplacing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One file through the program: process start-up, load, export, safe write.
void BM_SingleExport_Process(benchmark::State& state) {
  BatchFixture& batch = Batch();
  QString out = batch.FreshOutput() + QStringLiteral("/one.pat");
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral(VANTREL_EXE),
            {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h"), batch.Inputs().first(),
             QStringLiteral("-o"), out});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) state.SkipWithError("vantrel export failed");
  }
}
BENCHMARK(BM_SingleExport_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of one export: each writer on a loaded document, and the safe write.
void BM_Writer(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern = vantrel::bench::LoadFirstInput();
  auto format = static_cast<vantrel::ExportFormat>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vantrel::ExportPattern(format, pattern.doc, vantrel::Component::Horizontal));
}
BENCHMARK(BM_Writer)->ArgName("format")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_LoadFig(benchmark::State& state) {
  for (auto _ : state) {
    vantrel::cli::LoadedPattern pattern;
    QString reason;
    benchmark::DoNotOptimize(vantrel::cli::LoadPatternFile(Batch().Inputs().first(), {}, pattern, reason));
  }
}
BENCHMARK(BM_LoadFig)->Unit(benchmark::kMicrosecond);

void BM_SafeWrite(benchmark::State& state) {
  QString out = Batch().FreshOutput() + QStringLiteral("/one.pat");
  QByteArray bytes(5400, 'x');
  for (auto _ : state)
    if (!vantrel::WriteFileSafely(out, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_SafeWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// N copies of the example with their own figure numbers, and the EDX files our
// export makes of them (what the C floor copies).
struct SizedBatch {
  QTemporaryDir dir;
  QStringList inputs;
  QString reference, out;
  explicit SizedBatch(int n) {
    QFile example(QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig"));
    example.open(QIODevice::ReadOnly);
    const QByteArray bytes = example.readAll();
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    for (int i = 0; i < n; ++i) {
      const QString path = dir.filePath(QStringLiteral("in/p%1.FIG").arg(i, 5, 10, QLatin1Char('0')));
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(QByteArray(bytes).replace("4417-A", QByteArray::number(10000 + i)));
      inputs << path;
    }
    reference = dir.filePath(QStringLiteral("reference"));
    out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(reference);
    QProcess p;
    p.start(QStringLiteral(VANTREL_EXE),
            QStringList{QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")} + inputs +
                QStringList{QStringLiteral("-d"), reference});
    p.waitForFinished(600000);
  }
  void Fresh() const {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
  }
};

// `export edx h` of N files into a fresh folder beside a Python script writing the
// same files and a C program writing the same bytes with one flush. Goals at
// 1,000 files: x_python at most 0.5, x_c_floor at most 1.5.
void BM_ExportBatchVsPeers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SizedBatch batch(n);
  auto fresh = [&batch] { batch.Fresh(); };
  const QStringList to{QStringLiteral("-d"), batch.out};
  vantrel::bench::RunPaired(
      state,
      {{"vantrel", QStringLiteral(VANTREL_EXE),
        QStringList{QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")} + batch.inputs + to,
        fresh},
       {"python", QStringLiteral("python3"),
        QStringList{QStringLiteral(VANTREL_PEERS "/export_edx.py")} + batch.inputs + to, fresh},
       {"c_floor", QStringLiteral(VANTREL_WRITE_FLUSH_ONCE), {batch.reference, batch.out}, fresh}},
      n >= 10000 ? 3 : 7, n);
}
BENCHMARK(BM_ExportBatchVsPeers)
    ->ArgName("files")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return vantrel::bench::RunBatchBenchmarks(argc, argv); }
