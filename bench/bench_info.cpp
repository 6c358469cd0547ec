// Where one file of `vantrel info --json FILE...` goes: reading and loading it,
// writing its JSON object as one compact line; and 1,000 files through the
// program beside a Python script doing the same (bench/peers/info_json.py).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BatchFixture.h"
#include "PeerRun.h"
#include "cli/CliCommon.h"
#include "info/InfoText.h"

namespace {

const QString kExample = QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig");

vantrel::LoadedPattern Load() {
  vantrel::LoadedPattern p;
  QString reason;
  if (!vantrel::cli::LoadPatternFile(kExample, {}, p, reason)) std::abort();
  return p;
}

void BM_InfoLoadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Load());
}
BENCHMARK(BM_InfoLoadFile)->Unit(benchmark::kMicrosecond);

void BM_InfoWriteJsonLine(benchmark::State& state) {
  const vantrel::LoadedPattern loaded = Load();
  for (auto _ : state) {
    vantrel::LoadedPattern p = loaded;
    vantrel::JsonWriter w(false);
    vantrel::InfoJson(w, p, kExample.toStdString());
    benchmark::DoNotOptimize(w.Take());
  }
}
BENCHMARK(BM_InfoWriteJsonLine)->Unit(benchmark::kMicrosecond);

void BM_InfoWholeFile(benchmark::State& state) {
  for (auto _ : state) {
    vantrel::LoadedPattern p = Load();
    vantrel::JsonWriter w(false);
    vantrel::InfoJson(w, p, kExample.toStdString());
    benchmark::DoNotOptimize(w.Take());
  }
}
BENCHMARK(BM_InfoWholeFile)->Unit(benchmark::kMicrosecond);

// Goal: x_python at most 0.25.
void BM_InfoJson1000_VsPython(benchmark::State& state) {
  const QStringList& files = vantrel::bench::Batch().Inputs();
  vantrel::bench::RunPaired(state,
                            {{"vantrel",
                              QStringLiteral(VANTREL_EXE),
                              QStringList{QStringLiteral("info"), QStringLiteral("--json")} + files,
                              {}},
                             {"python",
                              QStringLiteral("python3"),
                              QStringList{QStringLiteral(VANTREL_PEERS "/info_json.py")} + files,
                              {}}},
                            7, vantrel::bench::kBatch);
}
BENCHMARK(BM_InfoJson1000_VsPython)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Against the floor of reading every file and writing bytes out (cat), the same run
// left to the command-line module (VANTREL_NO_FRONT_END=1: x_module), and, when
// VANTREL_BASELINE_EXE names another build of vantrel, that build. Goal: x_floor at
// most 1.3.
void BM_InfoJson1000_VsFloor(benchmark::State& state) {
  const QStringList& files = vantrel::bench::Batch().Inputs();
  const QStringList info = QStringList{QStringLiteral("info"), QStringLiteral("--json")} + files;
  std::vector<vantrel::bench::PeerSide> sides{
      {"vantrel", QStringLiteral(VANTREL_EXE), info, {}},
      {"floor", QStringLiteral("cat"), files, {}},
      {"module", QStringLiteral(VANTREL_EXE), info, {}, {QStringLiteral("VANTREL_NO_FRONT_END=1")}}};
  const QString baseline = qEnvironmentVariable("VANTREL_BASELINE_EXE");
  if (!baseline.isEmpty()) sides.push_back({"baseline", baseline, info, {}});
  vantrel::bench::RunPaired(state, sides, 11, vantrel::bench::kBatch);
}
BENCHMARK(BM_InfoJson1000_VsFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return vantrel::bench::RunBatchBenchmarks(argc, argv); }
