// Start-up cost of the command line, whole processes as a script starts them:
// `vantrel --version`, `info --json` on one .FIG and on 1,000 .FIG files in one
// call, and `render` of one sheet to PNG. Each iteration starts the built program.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "PeerRun.h"

namespace {

constexpr int kFiles = 1000;
const char* const kExample = VANTREL_EXAMPLES "/KVXR-directional.fig";

const QStringList& ThousandFigFiles() {
  static QTemporaryDir dir;
  static QStringList paths = [] {
    QFile example(QString::fromLatin1(kExample));
    example.open(QIODevice::ReadOnly);
    const QByteArray bytes = example.readAll();
    QStringList out;
    for (int i = 0; i < kFiles; ++i) {
      QString path = dir.filePath(QStringLiteral("p%1.fig").arg(i, 4, 10, QLatin1Char('0')));
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(bytes);
      out << path;
    }
    return out;
  }();
  return paths;
}

void RunProgram(benchmark::State& state, const QStringList& arguments) {
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VANTREL_EXE), arguments);
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      state.SkipWithError("vantrel failed");
      break;
    }
  }
}

void BM_Version(benchmark::State& state) { RunProgram(state, {QStringLiteral("--version")}); }
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfoJsonOneFile(benchmark::State& state) {
  RunProgram(state, {QStringLiteral("info"), QStringLiteral("--json"), QString::fromLatin1(kExample)});
}
BENCHMARK(BM_InfoJsonOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfoJsonThousandFiles(benchmark::State& state) {
  QStringList arguments{QStringLiteral("info"), QStringLiteral("--json")};
  arguments += ThousandFigFiles();
  RunProgram(state, arguments);
}
BENCHMARK(BM_InfoJsonThousandFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPng(benchmark::State& state) {
  QTemporaryDir dir;
  RunProgram(state, {QStringLiteral("render"), QString::fromLatin1(kExample), QStringLiteral("-o"),
                     dir.filePath(QStringLiteral("sheet.png"))});
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Paired with their floors, a program that writes the same bytes (`echo` for the
// version line, `cat` of the file for `info`), with the same run left to the
// command-line module (VANTREL_NO_FRONT_END=1: x_module), and, when
// VANTREL_BASELINE_EXE names another build of vantrel, that build. Goals: x_floor at
// most 2 for --version and 2.5 for info.
void RunAgainstFloor(benchmark::State& state, const QStringList& arguments,
                     const vantrel::bench::PeerSide& floor) {
  std::vector<vantrel::bench::PeerSide> sides{
      {"vantrel", QStringLiteral(VANTREL_EXE), arguments, {}},
      floor,
      {"module", QStringLiteral(VANTREL_EXE), arguments, {}, {QStringLiteral("VANTREL_NO_FRONT_END=1")}}};
  const QString baseline = qEnvironmentVariable("VANTREL_BASELINE_EXE");
  if (!baseline.isEmpty()) sides.push_back({"baseline", baseline, arguments, {}});
  vantrel::bench::RunPaired(state, sides, 60);
}

void BM_Version_VsFloor(benchmark::State& state) {
  QProcess version;
  version.start(QStringLiteral(VANTREL_EXE), {QStringLiteral("--version")});
  version.waitForFinished(60000);
  const QString line = QString::fromUtf8(version.readAllStandardOutput()).trimmed();
  RunAgainstFloor(state, {QStringLiteral("--version")}, {"floor", QStringLiteral("echo"), {line}, {}});
}
BENCHMARK(BM_Version_VsFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_InfoOneFile_VsFloor(benchmark::State& state) {
  RunAgainstFloor(state, {QStringLiteral("info"), QString::fromLatin1(kExample)},
                  {"floor", QStringLiteral("cat"), {QString::fromLatin1(kExample)}, {}});
}
BENCHMARK(BM_InfoOneFile_VsFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
