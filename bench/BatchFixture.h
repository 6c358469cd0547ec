#pragma once
// The batch the export and convert benchmarks share: 1,000 copies of an example in a
// temporary folder, one batch through the built program into a fresh folder, the
// batches of N files run beside their peers, and their main().
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>

#include "PeerRun.h"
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

// N copies of the example with their own figure numbers, and what `command` makes
// of them (what the C floor copies).
struct SizedBatch {
  QTemporaryDir dir;
  QStringList inputs;
  QString reference, out;
  bool made = false;
  SizedBatch(int n, const QStringList& command) {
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
    p.start(QStringLiteral(VANTREL_EXE), command + inputs + QStringList{QStringLiteral("-d"), reference});
    made = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           QDir(reference).entryList(QDir::Files).size() == n;
  }
  // An empty output folder, and nothing of an earlier run left unwritten: the Python
  // peer flushes nothing, and its files would otherwise reach the disk in the next
  // side's flush and be timed there.
  void Fresh() const {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    ::sync();
  }
  // True when `folder` holds the reference's files, byte for byte, and no others.
  bool SameAsReference(const QString& folder) const {
    const QStringList names = QDir(reference).entryList(QDir::Files);
    if (QDir(folder).entryList(QDir::Files) != names) return false;
    for (const QString& name : names) {
      QFile a(QDir(reference).filePath(name)), b(QDir(folder).filePath(name));
      if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        return false;
    }
    return true;
  }
};

// The batch sizes of the paired runs: 10, 100 and 1,000 files, and 10,000 only when
// VANTREL_BENCH_10000 is set (one such run takes minutes).
inline void BatchSizes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100, 1000}) b->Arg(n);
  if (std::getenv("VANTREL_BENCH_10000")) b->Arg(10000);
}

// `vantrel COMMAND... INPUTS... -d OUT` over state.range(0) files beside the Python
// script `peer` (same arguments) and the C floor; each side writes into a fresh
// folder. The peer must write the same bytes as ours, or the figure says nothing.
inline void RunBatchVsPeers(benchmark::State& state, const QStringList& command, const QString& peer) {
  const int n = static_cast<int>(state.range(0));
  SizedBatch batch(n, command);
  auto fresh = [&batch] { batch.Fresh(); };
  const QStringList to{QStringLiteral("-d"), batch.out};
  const PeerSide python{"python", QStringLiteral("python3"), QStringList{peer} + batch.inputs + to, fresh};
  const char* unfit = !batch.made ? "vantrel failed"
                      : TimeProcess(python) < 0 || !batch.SameAsReference(batch.out)
                          ? "the python peer writes other bytes"
                          : nullptr;
  if (unfit) {
    state.SkipWithError(unfit);  // before the loop: the loop does not run
    return;
  }
  RunPaired(state,
            {{"vantrel", QStringLiteral(VANTREL_EXE), command + batch.inputs + to, fresh},
             python,
             {"c_floor", QStringLiteral(VANTREL_WRITE_FLUSH_ONCE), {batch.reference, batch.out}, fresh}},
            // The rounds at up to 1,000 files are many: one round's ratio ranges over
            // half its median on a shared machine.
            n >= 10000 ? 3 : 31, n);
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
