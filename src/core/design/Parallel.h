#pragma once
// Work shared out over a few threads kept for the purpose, for sums whose points
// are independent of each other: each point is computed the same way whichever
// thread takes it, so the result never depends on how many threads there are.
#include <cstddef>
#include <functional>

namespace vantrel {

// The threads that share a job, the calling one among them: the machine's, at
// most eight.
std::size_t ParallelThreads();

// Runs fn(part) for every part in [0, parts) and returns when all are done. The
// calling thread takes parts too; the others are started on first use and then
// wait for the next job. A job started while another runs, or from inside one,
// runs on its calling thread alone.
void ForEachPart(std::size_t parts, const std::function<void(std::size_t)>& fn);

// The parts to split `work` into (points times their cost, roughly a sine each):
// one below a few thousand, where starting threads costs more than it saves, or on
// a machine of one thread; else more parts than threads, so that a thread held up
// elsewhere leaves its share to the others.
inline std::size_t PartsFor(std::size_t work) {
  return work < 4096 || ParallelThreads() < 2 ? 1 : 4 * ParallelThreads();
}

// Runs fn(part, begin, end) on `parts` contiguous ranges of [0, count), as
// ForEachPart does.
template <typename Fn>
void ForEachRange(std::size_t count, std::size_t parts, Fn fn) {
  const auto begin = [&](std::size_t part) { return count * part / parts; };
  if (parts <= 1)
    fn(std::size_t{0}, std::size_t{0}, count);
  else
    ForEachPart(parts, [&](std::size_t part) { fn(part, begin(part), begin(part + 1)); });
}

}  // namespace vantrel
