#pragma once
// The batch the export and convert benchmarks share: 1,000 copies of an example in a
// temporary folder, one batch through the built program into a fresh folder, and
// their main().
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "cli/CliCommon.h"

namespace vantrel::bench {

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

inline BatchFixture& Batch() {
  static BatchFixture fixture;
  return fixture;
}

// The first file of the batch, loaded as the commands load it.
inline cli::LoadedPattern LoadFirstInput() {
  cli::LoadedPattern pattern;
  QString reason;
  cli::LoadPatternFile(Batch().Inputs().first(), {}, pattern, reason);
  return pattern;
}

inline void CheckOutput(benchmark::State& state, const QString& out) {
  if (QDir(out).entryList(QDir::Files).size() != kBatch) state.SkipWithError("not every file was written");
}

// `vantrel COMMAND... INPUTS... -d OUT` as a process, each iteration into a fresh folder.
inline void RunProgramBatch(benchmark::State& state, const QStringList& command) {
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
  CheckOutput(state, out);
  state.counters["files/s"] = benchmark::Counter(kBatch * state.iterations(), benchmark::Counter::kIsRate);
}

// main(): the batch benchmarks run the program and need no GUI; an argument they
// do not know is refused.
inline int RunBatchBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vantrel::bench
