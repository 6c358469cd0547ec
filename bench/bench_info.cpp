// Where one file of `vantrel info --json FILE...` goes: reading and loading it,
// building its JSON object, and writing that object as one compact line.
#include <benchmark/benchmark.h>

#include <QJsonDocument>

#include "cli/CliCommon.h"
#include "cli/InfoJson.h"

namespace {

const QString kExample = QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig");

vantrel::cli::LoadedPattern Load() {
  vantrel::cli::LoadedPattern p;
  QString reason;
  if (!vantrel::cli::LoadPatternFile(kExample, {}, p, reason)) std::abort();
  return p;
}

void BM_InfoLoadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Load());
}
BENCHMARK(BM_InfoLoadFile)->Unit(benchmark::kMicrosecond);

void BM_InfoBuildJsonObject(benchmark::State& state) {
  const vantrel::cli::LoadedPattern loaded = Load();
  for (auto _ : state) {
    vantrel::cli::LoadedPattern p = loaded;
    benchmark::DoNotOptimize(vantrel::cli::InfoJson(p));
  }
}
BENCHMARK(BM_InfoBuildJsonObject)->Unit(benchmark::kMicrosecond);

void BM_InfoWriteJsonLine(benchmark::State& state) {
  vantrel::cli::LoadedPattern p = Load();
  const QJsonDocument json(vantrel::cli::InfoJson(p));
  for (auto _ : state) benchmark::DoNotOptimize(json.toJson(QJsonDocument::Compact));
}
BENCHMARK(BM_InfoWriteJsonLine)->Unit(benchmark::kMicrosecond);

void BM_InfoWholeFile(benchmark::State& state) {
  for (auto _ : state) {
    vantrel::cli::LoadedPattern p = Load();
    benchmark::DoNotOptimize(QJsonDocument(vantrel::cli::InfoJson(p)).toJson(QJsonDocument::Compact));
  }
}
BENCHMARK(BM_InfoWholeFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
