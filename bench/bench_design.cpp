// Synthesis and the 3D grid beside reading one file, which they should take well
// under the time of: 64 panels, 64 bays, a 1-degree grid from two cuts. In the
// process, each job taking turns with the load of one file; and as commands, each
// taking turns with `vantrel info` of a file, which is what an engineer runs to
// read one. Both report the medians of the two sides with their lowest and
// highest, and the median of the job's time over the read's in the same round
// (x_read, x_info) with its lowest and highest.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "PeerRun.h"
#include "cli/CliCommon.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/design/Pattern3d.h"
#include "core/design/Synthesis.h"

namespace {

using vantrel::bench::Median;

const QString& ElevationExample() {
  static const QString file = QStringLiteral(VANTREL_EXAMPLES "/elevation-tilt2.msi");
  return file;
}

void ReadOneFile(const QString& file) {
  vantrel::cli::LoadedPattern p;
  QString reason;
  if (!vantrel::cli::LoadPatternFile(file, {}, p, reason)) std::abort();
  benchmark::DoNotOptimize(p);
}

// Microseconds a call of `fn`, over as many calls as fill a millisecond (three at
// least).
double MicrosecondsPerCall(const std::function<void()>& fn) {
  QElapsedTimer timer;
  timer.start();
  int calls = 0;
  do {
    fn();
    ++calls;
  } while (calls < 3 || timer.nsecsElapsed() < 1000000);
  return static_cast<double>(timer.nsecsElapsed()) / 1e3 / calls;
}

// Adds name_<unit>, name_min and name_max for `times`.
void Spread(benchmark::State& state, const std::string& name, const std::string& unit,
            const std::vector<double>& times) {
  state.counters[name + "_" + unit] = Median(times);
  state.counters[name + "_min"] = *std::min_element(times.begin(), times.end());
  state.counters[name + "_max"] = *std::max_element(times.begin(), times.end());
}

void Ratios(benchmark::State& state, const std::string& name, const std::vector<double>& ours,
            const std::vector<double>& theirs) {
  std::vector<double> r;
  for (std::size_t i = 0; i < ours.size(); ++i) r.push_back(ours[i] / theirs[i]);
  state.counters[name] = Median(r);
  state.counters[name + "_lo"] = *std::min_element(r.begin(), r.end());
  state.counters[name + "_hi"] = *std::max_element(r.begin(), r.end());
}

// The job in turns with the load of one file, 21 rounds.
void BesideRead(benchmark::State& state, const std::function<void()>& job) {
  std::vector<double> jobs, reads;
  job();  // the threads the job shares its work with are started once, not timed
  for (auto _ : state) {
    for (int r = 0; r < 21; ++r) {
      jobs.push_back(MicrosecondsPerCall(job));
      reads.push_back(MicrosecondsPerCall([] { ReadOneFile(ElevationExample()); }));
    }
    state.SetIterationTime(Median(jobs) / 1e6);
  }
  Spread(state, "job", "us", jobs);
  Spread(state, "read", "us", reads);
  Ratios(state, "x_read", jobs, reads);
}

vantrel::AzimuthDesign SixtyFourPanels() {
  vantrel::AzimuthDesign d;
  d.frequencyMHz = 98.7;
  d.horizontal = vantrel::CardioidElement();
  for (int i = 0; i < 64; ++i) d.panels.push_back({i * 360.0 / 64, 1.2, 1, i * 7.0});
  return d;
}

vantrel::ElevationDesign SixtyFourBays() {
  vantrel::ElevationDesign d;
  d.spacing = 0.9;
  d.tilt = 0.75;
  d.bays.assign(64, vantrel::Bay{});
  return d;
}

void BM_Synth64Panels(benchmark::State& state) {
  const vantrel::AzimuthDesign d = SixtyFourPanels();
  BesideRead(state, [&] {
    vantrel::PatternDocument doc;
    std::string error;
    benchmark::DoNotOptimize(vantrel::SynthesiseAzimuth(d, doc, error));
  });
}
BENCHMARK(BM_Synth64Panels)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

void BM_Synth64Bays(benchmark::State& state) {
  const vantrel::ElevationDesign d = SixtyFourBays();
  BesideRead(state, [&] {
    vantrel::ElevationCut cut;
    std::string error;
    benchmark::DoNotOptimize(vantrel::SynthesiseElevation(d, cut, error));
  });
}
BENCHMARK(BM_Synth64Bays)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

// The cut and the figures `synth elevation` prints: tilt, widths, null, horizon
// field and the directivity over all 18,001 points.
void BM_Synth64BaysWithFigures(benchmark::State& state) {
  const vantrel::ElevationDesign d = SixtyFourBays();
  BesideRead(state, [&] {
    vantrel::ElevationCut cut;
    std::string error;
    if (!vantrel::SynthesiseElevation(d, cut, error)) std::abort();
    benchmark::DoNotOptimize(vantrel::AnalyseElevation(cut));
    benchmark::DoNotOptimize(vantrel::VerticalDirectivity(cut));
  });
}
BENCHMARK(BM_Synth64BaysWithFigures)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

// The two cuts of an example with an elevation cut, read once.
vantrel::Cuts3d CutsOfExample(const QString& file) {
  vantrel::cli::LoadedPattern p;
  QString reason;
  if (!vantrel::cli::LoadPatternFile(file, {}, p, reason)) std::abort();
  std::string error;
  std::optional<vantrel::Cuts3d> c = vantrel::CutsOf(p.doc, error);
  if (!c) std::abort();
  return *c;
}

void BM_Grid3dOneDegree(benchmark::State& state) {
  const vantrel::Cuts3d cuts = CutsOfExample(ElevationExample());
  BesideRead(state,
             [&] { benchmark::DoNotOptimize(vantrel::Pattern3dGrid(cuts, 1, vantrel::Method3d::Product)); });
}
BENCHMARK(BM_Grid3dOneDegree)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

// The same grid as the text of `convert --to csv3d`: 65,160 lines, some 1.9 MB. The
// example is omnidirectional, so its rows differ only in their azimuth; a panel's
// rows all differ.
void BM_Grid3dOneDegreeCsv(benchmark::State& state) {
  const vantrel::Cuts3d cuts = CutsOfExample(ElevationExample());
  BesideRead(state,
             [&] { benchmark::DoNotOptimize(vantrel::Pattern3dCsv(cuts, 1, vantrel::Method3d::Product)); });
}
BENCHMARK(BM_Grid3dOneDegreeCsv)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

void BM_Grid3dOneDegreeCsvPanel(benchmark::State& state) {
  const vantrel::Cuts3d cuts = CutsOfExample(QStringLiteral(VANTREL_EXAMPLES "/panel.msi"));
  BesideRead(state,
             [&] { benchmark::DoNotOptimize(vantrel::Pattern3dCsv(cuts, 1, vantrel::Method3d::Product)); });
}
BENCHMARK(BM_Grid3dOneDegreeCsvPanel)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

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

// The command in turns with `vantrel info` of a file, 21 rounds.
void DesignCommandVsInfo(benchmark::State& state, const QStringList& command) {
  const QString exe = QStringLiteral(VANTREL_EXE);
  const vantrel::bench::PeerSide sides[] = {{"command", exe, command, {}},
                                            {"info", exe, {QStringLiteral("info"), ElevationExample()}, {}}};
  std::vector<double> commands, infos;
  for (auto _ : state) {
    for (int r = 0; r < 21; ++r) {
      const double c = vantrel::bench::TimeProcess(sides[0]), i = vantrel::bench::TimeProcess(sides[1]);
      if (c < 0 || i < 0) {
        state.SkipWithError(c < 0 ? "the command failed" : "info failed");
        return;
      }
      commands.push_back(c);
      infos.push_back(i);
    }
    state.SetIterationTime(Median(commands) / 1e3);
  }
  Spread(state, "command", "ms", commands);
  Spread(state, "info", "ms", infos);
  Ratios(state, "x_info", commands, infos);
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
                              ElevationExample(), QStringLiteral("-o"), dir.filePath("grid.csv")});
}
BENCHMARK(BM_Grid3dCommandVsInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
