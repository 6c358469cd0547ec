#pragma once
// Paired runs of whole processes: our command and its peers (a Python script, a
// minimal C program) take turns on the same inputs, each round in the same
// order, so that a busy moment of the machine falls on both. Reported per side:
// the median wall time of a run; per peer: the median of our time over its time
// in the same round, with the lowest and highest ratio as the spread.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::bench {

struct PeerSide {
  PeerSide(std::string name_, QString program_, QStringList arguments_, std::function<void()> before_ = {},
           QStringList environment_ = {})
      : name(std::move(name_)),
        program(std::move(program_)),
        arguments(std::move(arguments_)),
        before(std::move(before_)),
        environment(std::move(environment_)) {}

  std::string name;  // the counters' prefix
  QString program;
  QStringList arguments;
  std::function<void()> before;  // untimed, before each run (a fresh output folder)
  QStringList environment;       // "NAME=value" set for the run, on top of ours
};

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Wall milliseconds of one run, or a negative number when it failed.
inline double TimeProcess(const PeerSide& side) {
  if (side.before) side.before();
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  if (!side.environment.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : side.environment)
      env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
  }
  QElapsedTimer timer;
  timer.start();
  p.start(side.program, side.arguments);
  const bool finished = p.waitForFinished(600000);
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  return ms;
}

// sides[0] is ours. `perUnit` divides the medians for a per-file figure as well.
inline void RunPaired(benchmark::State& state, const std::vector<PeerSide>& sides, int rounds,
                      int perUnit = 1) {
  std::vector<std::vector<double>> times(sides.size());
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r)
      for (std::size_t s = 0; s < sides.size(); ++s) {
        const double ms = TimeProcess(sides[s]);
        if (ms < 0) {
          state.SkipWithError((sides[s].name + " failed").c_str());
          return;
        }
        times[s].push_back(ms);
      }
    state.SetIterationTime(Median(times[0]) / 1e3);
  }
  for (std::size_t s = 0; s < sides.size(); ++s) {
    state.counters[sides[s].name + "_ms"] = Median(times[s]);
    if (perUnit > 1) state.counters[sides[s].name + "_us_per_file"] = Median(times[s]) * 1e3 / perUnit;
    if (s == 0) continue;
    std::vector<double> ratios;
    for (std::size_t r = 0; r < times[0].size(); ++r) ratios.push_back(times[0][r] / times[s][r]);
    state.counters["x_" + sides[s].name] = Median(ratios);
    state.counters["x_" + sides[s].name + "_lo"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_" + sides[s].name + "_hi"] = *std::max_element(ratios.begin(), ratios.end());
  }
}

}  // namespace vantrel::bench
