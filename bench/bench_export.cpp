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

// `export edx h` of N files into a fresh folder beside a Python script writing the
// same files and a C program writing the same bytes with one flush. Goals at
// 1,000 files: x_python at most 0.5, x_c_floor at most 1.5.
void BM_ExportBatchVsPeers(benchmark::State& state) {
  vantrel::bench::RunBatchVsPeers(state,
                                  {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")},
                                  QStringLiteral(VANTREL_PEERS "/export_edx.py"));
}
BENCHMARK(BM_ExportBatchVsPeers)
    ->ArgName("files")
    ->Apply(vantrel::bench::BatchSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return vantrel::bench::RunBatchBenchmarks(argc, argv); }
