// Loading a .FIG (read + dB texts + value lists) and the statistics pass.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "core/ops/Statistics.h"

namespace {

std::string ReadExample(const char* name) {
  std::ifstream in(std::string(VANTREL_EXAMPLES) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void BM_LoadFigFromMemory(benchmark::State& state) {
  std::string bytes = ReadExample("KVXR-directional.fig");
  vantrel::PatternDocument doc;
  vantrel::ValuesListState list;
  for (auto _ : state) {
    auto out = vantrel::LoadPatternBytes(doc, "KVXR-directional.fig", bytes);
    vantrel::ShowLoadedPattern(list, doc, out.kind);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LoadFigFromMemory);

void BM_LoadFigFromDisk(benchmark::State& state) {
  std::string path = std::string(VANTREL_EXAMPLES) + "/KVXR-directional.fig";
  vantrel::PatternDocument doc;
  vantrel::ValuesListState list;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto out = vantrel::LoadPatternBytes(doc, path, bytes);
    vantrel::ShowLoadedPattern(list, doc, out.kind);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LoadFigFromDisk);

void BM_ComputeStatistics(benchmark::State& state) {
  vantrel::PatternDocument doc;
  vantrel::LoadPatternBytes(doc, "a.fig", ReadExample("KVXR-directional.fig"));
  for (auto _ : state) {
    auto s = vantrel::ComputeStatistics(doc.HorizontalField);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ComputeStatistics);

}  // namespace

BENCHMARK_MAIN();
