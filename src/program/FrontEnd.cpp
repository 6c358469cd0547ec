#include "program/FrontEnd.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "Version.h"
#include "core/formats/PatternReader.h"
#include "info/BatchMap.h"
#include "info/InfoText.h"
#include "info/ShownText.h"
#include "program/FrontEndSystem.h"

namespace vantrel {
namespace {

bool Is(const char* word, const char* name) { return std::strcmp(word, name) == 0; }

// The whole output, `pieces` one after the other with `between` between each two, and
// the end of the run as the module ends it: a failed write is said once, "vantrel:
// standard output: cannot write: <reason>", and the run fails.
int WriteWhole(const std::vector<std::string>& pieces, const std::string& between = {}) {
  int error = 0;
  auto keep = [&error] {
    if (error == 0) error = errno != 0 ? errno : EIO;
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    errno = 0;
    if (i > 0 && std::fwrite(between.data(), 1, between.size(), stdout) != between.size()) keep();
    errno = 0;
    if (std::fwrite(pieces[i].data(), 1, pieces[i].size(), stdout) != pieces[i].size()) keep();
  }
  errno = 0;
  if (std::fflush(stdout) != 0) keep();
  errno = 0;
  if (std::ferror(stdout)) keep();
  if (error == 0) return 0;
  std::clearerr(stdout);
  const std::string line =
      "vantrel: standard output: cannot write: " + VisibleBytes(ValidUtf8(StreamErrorText(error))) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;
}

// `vantrel info [--json] FILE...` with nothing else on its command line, every file
// read and described here or none.
std::optional<int> RunPlainInfo(const std::vector<std::string>& arguments) {
  bool json = false;
  std::vector<const std::string*> files;
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--json")
      json = true;
    else if (word.empty() || word[0] == '-')
      return std::nullopt;
    else
      files.push_back(&word);
  }
  if (files.empty() || !TakeModuleLocale()) return std::nullopt;
  const InfoLayout layout = files.size() == 1 ? InfoLayout::Single
                            : json            ? InfoLayout::JsonLines
                                              : InfoLayout::Blocks;
  std::vector<std::string> described(files.size());
  std::vector<std::size_t> indices(files.size());
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  std::atomic<bool> handOver{false};
  BlockingMap(WorkerThreads(), indices, [&](std::size_t i) {
    if (handOver.load(std::memory_order_relaxed)) return;
    const std::string& file = *files[i];
    std::string bytes, reason;
    LoadedPattern p;
    // What the module would say something of on stderr, or in a note, it says itself.
    if (!ReadPlainFile(file, static_cast<std::size_t>(kMaxPatternFileBytes), bytes) ||
        !LoadPatternBytes(file, bytes, {}, p, reason, {}, json ? DbTexts::Build : DbTexts::Skip) ||
        !p.outcome.damageNote.empty() || !p.notes.empty()) {
      handOver = true;
      return;
    }
    described[i] = json ? InfoJsonText(p, file, layout) : InfoText(p, file);
  });
  if (handOver) return std::nullopt;
  return WriteWhole(described, layout == InfoLayout::Blocks ? "\n" : "");
}

}  // namespace

std::optional<int> RunFrontEnd(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  if (const char* skip = std::getenv("VANTREL_NO_FRONT_END"); skip && *skip) return std::nullopt;
  if (Is(argv[1], "--version") || Is(argv[1], "-v"))
    return WriteWhole({std::string("vantrel ") + kVersion + "\n"});
  if (!Is(argv[1], "info")) return std::nullopt;
  const std::optional<std::vector<std::string>> arguments = PlainArguments(argc, argv);
  if (!arguments) return std::nullopt;
  return RunPlainInfo(*arguments);
}

}  // namespace vantrel
