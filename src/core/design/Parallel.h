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

// The part-th of `parts` contiguous ranges of [0, count): its first index.
inline std::size_t PartBegin(std::size_t count, std::size_t parts, std::size_t part) {
  return count * part / parts;
}

}  // namespace vantrel
