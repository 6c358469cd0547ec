// Conversion speed: a batch of 1,000 .FIG files into a folder through the built
// program, `convert --to msi` beside `export edx h` on the same inputs, so the two
// figures come from one run on one machine; `convert --to edx` of N files beside
// its peers; and the parts of one conversion.
#include <benchmark/benchmark.h>

#include "BatchFixture.h"
#include "cli/CliCommon.h"
#include "core/formats/Interchange.h"

namespace {

using vantrel::bench::Batch;
using vantrel::bench::RunProgramBatch;

void BM_Batch1000_ExportEdx(benchmark::State& state) {
  RunProgramBatch(state, {QStringLiteral("export"), QStringLiteral("edx"), QStringLiteral("h")});
}
BENCHMARK(BM_Batch1000_ExportEdx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Batch1000_ConvertTo(benchmark::State& state, const char* format) {
  RunProgramBatch(state, {QStringLiteral("convert"), QStringLiteral("--to"), QLatin1String(format)});
}
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, msi, "msi")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, edx, "edx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Batch1000_ConvertTo, fig, "fig")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// `convert --to edx` of N files into a fresh folder beside a Python script writing
// the same files and a C program writing the same bytes with one flush. Goals at
// 1,000 files: x_python at most 0.5, x_c_floor at most 1.5.
void BM_ConvertBatchVsPeers(benchmark::State& state) {
  vantrel::bench::RunBatchVsPeers(state,
                                  {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("edx")},
                                  QStringLiteral(VANTREL_PEERS "/convert_edx.py"));
}
BENCHMARK(BM_ConvertBatchVsPeers)
    ->ArgName("files")
    ->Apply(vantrel::bench::BatchSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The parts: each writer on a loaded document, and each reader on its own output.
void BM_Writer(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern = vantrel::bench::LoadFirstInput();
  auto format = static_cast<vantrel::PatternFormat>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::WritePattern(format, pattern.doc, {}));
  state.SetLabel(std::string(vantrel::FormatName(format)));
}
BENCHMARK(BM_Writer)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_Reader(benchmark::State& state) {
  vantrel::cli::LoadedPattern pattern = vantrel::bench::LoadFirstInput();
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

int main(int argc, char** argv) { return vantrel::bench::RunBatchBenchmarks(argc, argv); }
