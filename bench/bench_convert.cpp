// Conversion speed: a batch of 1,000 .FIG files into a folder through the built
// program, `convert --to msi` beside `export edx h` on the same inputs, so the two
// figures come from one run on one machine; and the parts of one conversion.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/CliCommon.h"
#include "core/formats/Interchange.h"

namespace {

constexpr int kBatch = 1000;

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

void RunBatch(benchmark::State& state, const QStringList& command) {
  BatchFixture& batch = Batch();
  QString out;
  for (auto _ : state) {
    state.PauseTiming();
    out = batch.FreshOutput();
    QStringList args = command + batch.Inputs() + QStringList{QStringLiteral("-d"), out};
    state.ResumeTiming();
    QProcess p;
    p.start(QStringLiteral(VANTREL_EXE), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) state.SkipWithError("vantrel failed");
  }
  if (QDir(out).entryList(QDir::Files).size() != kBatch) state.SkipWithError("not every file was written");
  state.counters["files/s"] = benchmark::Counter(kBatch * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Batch1000_ExportEdx(benchmark::State& state) {
  RunBatch(state, {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")});
}
BENCHMARK(BM_Batch1000_ExportEdx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Batch1000_ConvertTo(benchmark::State& state, const char* format) {
  RunBatch(state, {QStringLiteral("convert"), QStringLiteral("--to"), QLatin1String(format)});
}
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, msi, "msi")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, edx, "edx")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, fig, "fig")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The parts: each writer on a loaded document, and each reader on its own output.
void BM_Writer(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern;
  QString reason;
  vantrel::cli::LoadPatternFile(Batch().Inputs().first(), {}, pattern, reason);
  auto format = static_cast<vantrel::PatternFormat>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::WritePattern(format, pattern.doc, {}));
  state.SetLabel(std::string(vantrel::FormatName(format)));
}
BENCHMARK(BM_Writer)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_Reader(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern;
  QString reason;
  vantrel::cli::LoadPatternFile(Batch().Inputs().first(), {}, pattern, reason);
  auto format = static_cast<vantrel::PatternFormat>(state.range(0));
  std::string bytes = vantrel::WritePattern(format, pattern.doc, {}).bytes;
  for (auto _ : state) {
    vantrel::PatternDocument doc;
    benchmark::DoNotOptimize(vantrel::ReadPatternBytes(doc, "x", bytes, format, {}));
  }
  state.SetLabel(std::string(vantrel::FormatName(format)));
}
BENCHMARK(BM_Reader)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
