// Synthesis and the 3D grid beside reading one file, which they should take well
// under the time of: 64 panels, 64 bays, a 1-degree grid from two cuts.
#include <benchmark/benchmark.h>

#include "cli/CliCommon.h"
#include "core/design/Pattern3d.h"
#include "core/design/Synthesis.h"

namespace {

void BM_DesignReadOneFile(benchmark::State& state) {
  const QString file = QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi");
  for (auto _ : state) {
    vantrel::cli::LoadedPattern p;
    QString reason;
    if (!vantrel::cli::LoadPatternFile(file, {}, p, reason)) std::abort();
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_DesignReadOneFile)->Unit(benchmark::kMicrosecond);

void BM_Synth64Panels(benchmark::State& state) {
  vantrel::AzimuthDesign d;
  d.frequencyMHz = 98.7;
  d.horizontal = vantrel::CardioidElement();
  for (int i = 0; i < 64; ++i) d.panels.push_back({i * 360.0 / 64, 1.2, 1, i * 7.0});
  for (auto _ : state) {
    vantrel::PatternDocument doc;
    std::string error;
    benchmark::DoNotOptimize(vantrel::SynthesiseAzimuth(d, doc, error));
  }
}
BENCHMARK(BM_Synth64Panels)->Unit(benchmark::kMicrosecond);

void BM_Synth64Bays(benchmark::State& state) {
  vantrel::ElevationDesign d;
  d.spacing = 0.9;
  d.tilt = 0.75;
  d.bays.assign(64, vantrel::Bay{});
  for (auto _ : state) {
    vantrel::ElevationCut cut;
    std::string error;
    benchmark::DoNotOptimize(vantrel::SynthesiseElevation(d, cut, error));
  }
}
BENCHMARK(BM_Synth64Bays)->Unit(benchmark::kMicrosecond);

void BM_Grid3dOneDegree(benchmark::State& state) {
  vantrel::cli::LoadedPattern p;
  QString reason;
  if (!vantrel::cli::LoadPatternFile(QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi"), {}, p, reason))
    std::abort();
  std::string error;
  std::optional<vantrel::Cuts3d> cuts = vantrel::CutsOf(p.doc, error);
  if (!cuts) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::Pattern3dCsv(*cuts, 1, vantrel::Method3d::Product));
}
BENCHMARK(BM_Grid3dOneDegree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
