// Synthesis and the 3D grid beside reading one file, which they should take well
// under the time of: 64 panels, 64 bays, a 1-degree grid from two cuts. In the
// process, beside the load of one file; and as commands, each paired with `vantrel
// info` of a file, which is what an engineer runs to read one.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PeerRun.h"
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

// The two cuts of the example with an elevation cut, read once.
const vantrel::Cuts3d& ExampleCuts() {
  static const vantrel::Cuts3d cuts = [] {
    vantrel::cli::LoadedPattern p;
    QString reason;
    if (!vantrel::cli::LoadPatternFile(QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi"), {}, p,
                                       reason))
      std::abort();
    std::string error;
    std::optional<vantrel::Cuts3d> c = vantrel::CutsOf(p.doc, error);
    if (!c) std::abort();
    return *c;
  }();
  return cuts;
}

void BM_Grid3dOneDegree(benchmark::State& state) {
  const vantrel::Cuts3d& cuts = ExampleCuts();
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::Pattern3dGrid(cuts, 1, vantrel::Method3d::Product));
}
BENCHMARK(BM_Grid3dOneDegree)->Unit(benchmark::kMicrosecond);

// The same grid as the text of `convert --to csv3d`: 65,160 rows, some 2 MB.
void BM_Grid3dOneDegreeCsv(benchmark::State& state) {
  const vantrel::Cuts3d& cuts = ExampleCuts();
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::Pattern3dCsv(cuts, 1, vantrel::Method3d::Product));
}
BENCHMARK(BM_Grid3dOneDegreeCsv)->Unit(benchmark::kMicrosecond);

// The design files of 64 panels and 64 bays, written once into a folder that lasts
// for the run.
const QTemporaryDir& DesignFolder() {
  static QTemporaryDir dir;
  static const bool written = [] {
    QString panels = QStringLiteral("{\"frequencyMHz\": 98.7, \"element\": \"cardioid\", \"panels\": [");
    for (int i = 0; i < 64; ++i)
      panels += QStringLiteral("%1{\"azimuth\": %2, \"radius\": 1.2, \"phase\": %3}")
                    .arg(i ? QStringLiteral(", ") : QString())
                    .arg(i * 360.0 / 64)
                    .arg(i * 7);
    panels += QStringLiteral("]}");
    const QString bays = QStringLiteral("{\"bays\": 64, \"spacing\": 0.9, \"tilt\": 0.75}");
    for (const auto& [name, text] :
         {std::pair{QStringLiteral("panels.json"), panels}, std::pair{QStringLiteral("bays.json"), bays}}) {
      QFile f(dir.filePath(name));
      if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) return false;
    }
    return true;
  }();
  if (!written) std::abort();
  return dir;
}

// Each command beside `vantrel info` of a file, in turns: x_info is the command's
// time over the reading's.
void DesignCommandVsInfo(benchmark::State& state, const QStringList& command) {
  const QString exe = QStringLiteral(VANTREL_EXE);
  vantrel::bench::RunPaired(
      state,
      {{"command", exe, command, {}},
       {"info", exe, {QStringLiteral("info"), QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi")}, {}}},
      21);
}

void BM_Synth64PanelsCommandVsInfo(benchmark::State& state) {
  const QTemporaryDir& dir = DesignFolder();
  DesignCommandVsInfo(state, {QStringLiteral("synth"), QStringLiteral("azimuth"), dir.filePath("panels.json"),
                              QStringLiteral("-o"), dir.filePath("panels.fig")});
}
BENCHMARK(BM_Synth64PanelsCommandVsInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_Synth64BaysCommandVsInfo(benchmark::State& state) {
  const QTemporaryDir& dir = DesignFolder();
  DesignCommandVsInfo(state, {QStringLiteral("synth"), QStringLiteral("elevation"), dir.filePath("bays.json"),
                              QStringLiteral("-o"), dir.filePath("bays.adf")});
}
BENCHMARK(BM_Synth64BaysCommandVsInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_Grid3dCommandVsInfo(benchmark::State& state) {
  const QTemporaryDir& dir = DesignFolder();
  DesignCommandVsInfo(state, {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("csv3d"),
                              QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi"), QStringLiteral("-o"),
                              dir.filePath("grid.csv")});
}
BENCHMARK(BM_Grid3dCommandVsInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
