// Export speed: a batch of 1,000 .FIG files into a folder, once through the built
// program (process start-up included) and once through the same command code
// in this process, and single exports.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "core/export/Export.h"
#include "qt/SafeWrite.h"

namespace {

constexpr int kBatch = 1000;

// 1,000 copies of an example, each with its own figure number so that every
// export gets its own default name.
class BatchFixture {
 public:
  BatchFixture() {
    QFile example(QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig"));
    example.open(QIODevice::ReadOnly);
    QByteArray bytes = example.readAll();
    qsizetype headerEnd = bytes.indexOf('\n');
    QList<QByteArray> header = bytes.left(headerEnd).split('~');
    QByteArray rest = bytes.mid(headerEnd);
    QDir(dir_.path()).mkdir(QStringLiteral("in"));
    for (int i = 0; i < kBatch; ++i) {
      header[2] = QByteArray::number(10000 + i);
      QString path = dir_.filePath(QStringLiteral("in/p%1.FIG").arg(i, 4, 10, QLatin1Char('0')));
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(header.join('~') + rest);
      inputs_ << path;
    }
  }
  const QStringList& Inputs() const { return inputs_; }
  // A fresh, empty output folder.
  QString FreshOutput() {
    QString out = dir_.filePath(QStringLiteral("out"));
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    return out;
  }

 private:
  QTemporaryDir dir_;
  QStringList inputs_;
};

BatchFixture& Batch() {
  static BatchFixture fixture;
  return fixture;
}

void CheckOutput(benchmark::State& state, const QString& out) {
  if (QDir(out).entryList(QDir::Files).size() != kBatch) state.SkipWithError("not every file was written");
}

void BM_Batch1000Fig_Process(benchmark::State& state) {
  BatchFixture& batch = Batch();
  QString out;
  for (auto _ : state) {
    state.PauseTiming();
    out = batch.FreshOutput();
    QStringList args = QStringList{QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")} +
                       batch.Inputs() + QStringList{QStringLiteral("-d"), out};
    state.ResumeTiming();
    QProcess p;
    p.start(QStringLiteral(VANTREL_EXE), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) state.SkipWithError("vantrel export failed");
  }
  CheckOutput(state, out);
  state.counters["files/s"] = benchmark::Counter(kBatch * state.iterations(), benchmark::Counter::kIsRate);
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
    p.start(QStringLiteral(VANTREL_EXE), {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h"),
                                          batch.Inputs().first(), QStringLiteral("-o"), out});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) state.SkipWithError("vantrel export failed");
  }
}
BENCHMARK(BM_SingleExport_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of one export: each writer on a loaded document, and the safe write.
void BM_Writer(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern;
  QString reason;
  vantrel::cli::LoadPatternFile(Batch().Inputs().first(), {}, pattern, reason);
  auto format = static_cast<vantrel::ExportFormat>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::ExportPattern(format, pattern.doc, vantrel::Component::Horizontal));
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
  QString error;
  for (auto _ : state)
    if (!vantrel::WriteFileSafely(out, bytes, &error)) state.SkipWithError("write failed");
}
BENCHMARK(BM_SafeWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
