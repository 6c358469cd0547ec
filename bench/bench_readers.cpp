// `vantrel info` over the shapes of input that cost a reader most: millions of lines
// that each add a note or a list entry, the most points a cut may hold, and the
// most cuts and slices a file may hold, all under the 16 MB input limit. Each run
// is the whole program, so the time is what a user waits; `peak_MB` is the
// largest resident size of the program (getrusage's maxrss of the child). Linux
// counts the spawning process's own peak into a child's maxrss, so the inputs are
// made in a process of their own and this one stays small.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Just under the input limit of 16 MB.
constexpr std::size_t kNearLimit = 16'000'000;

std::string Repeat(const std::string& line, std::size_t bytes) {
  std::string out;
  out.reserve(bytes);
  while (out.size() + line.size() <= bytes) out += line;
  return out;
}

std::string Fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string MsiTail() { return "HORIZONTAL 1\n0 0\n"; }

std::string Rows(int count, double step, int decimals, const std::string& value) {
  std::string out;
  for (int i = 0; i < count; ++i) out += Fixed(i * step, decimals) + value;
  return out;
}

struct Shape {
  const char* name;
  const char* format;  // --from
  std::string (*bytes)();
};

const Shape kShapes[] = {
    {"msi_8M_unused_key_lines", "msi",
     [] { return "NAME P\n" + Repeat("A\n", kNearLimit - 32) + MsiTail(); }},
    {"msi_blank_lines", "msi", [] { return "NAME P\n" + Repeat("\n", kNearLimit - 32) + MsiTail(); }},
    {"csv_100k_ascending_points", "csv", [] { return Rows(100000, 0.0036, 4, ",1\n"); }},
    {"csv_1M_ascending_points_refused", "csv", [] { return Rows(1000000, 0.00036, 5, ",1\n"); }},
    {"csv_comment_lines", "csv", [] { return Repeat("#\n", kNearLimit - 16) + "0,1\n"; }},
    {"csv_decimal_comma_scan_refused", "csv",
     [] {
       std::string rows = "azimuth,field\n";
       for (int i = 0; rows.size() < kNearLimit - 32; ++i) rows += std::to_string(i % 360) + ",0,5\n";
       return rows;
     }},
    {"nsma_9999_cuts", "nsma",
     [] {
       std::string nsma = "REVNUM:,NSMA WG16.99.050\nGUNITS:,DBI/DBR\n";
       for (int c = 0; c < 9999; ++c) nsma += "PATCUT:,AZ\nPOLARI:,H/H\nNUPOIN:,1\n0,0\n";
       return nsma + "ENDFIL:,EOF\n";
     }},
    {"nsma_100k_points", "nsma",
     [] {
       return "REVNUM:,NSMA WG16.99.050\nPATCUT:,AZ\nPOLARI:,H/H\nNUPOIN:,100000\n" +
              Rows(100000, 0.0036, 4, ",-1.5\n") + "ENDFIL:,EOF\n";
     }},
    {"edx_360_slices_of_3600_points", "edx",
     [] {
       std::string edx =
           "'P',0,1\n0, 1\n45, 1\n90, 1\n135, 1\n180, 1\n225, 1\n270, 1\n315, 1\n999\n360, 3600\n";
       for (int s = 0; s < 360; ++s) {
         edx += std::to_string(s) + "\n";
         for (int p = 0; p < 3600; ++p) edx += Fixed(-90 + p * 0.05, 2) + ", 1\n";
       }
       return edx;
     }},
    {"edx_blank_lines", "edx",
     [] { return "'P',0,1\n" + Repeat("\n", kNearLimit - 64) + "0,1\n90,1\n180,1\n270,1\n"; }},
};

// Runs `vantrel info --from FORMAT FILE` and returns its peak resident size in MB.
double RunInfo(const std::string& format, const std::string& path) {
  std::vector<std::string> args = {VANTREL_EXE, "info", "--from", format, path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, VANTREL_EXE, &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) std::abort();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadWorstShape(benchmark::State& state, const Shape& shape, const std::string& path) {
  double peak = 0;
  for (auto _ : state) peak = std::max(peak, RunInfo(shape.format, path));
  state.counters["peak_MB"] = peak;
  state.counters["input_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantrel-bench-readers-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  pid_t maker = fork();
  if (maker == 0) {
    for (const Shape& s : kShapes) std::ofstream(dir / s.name, std::ios::binary) << s.bytes();
    _exit(0);
  }
  int status = 0;
  if (maker < 0 || waitpid(maker, &status, 0) != maker || status != 0) std::abort();
  for (const Shape& s : kShapes)
    benchmark::RegisterBenchmark(s.name, BM_ReadWorstShape, s, (dir / s.name).string())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
