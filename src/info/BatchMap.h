#pragma once
// Runs fn on every element of a sequence on `threads` threads, the calling one
// among them, and returns when all are done. Each thread takes the next element
// not yet taken, so a slow element holds up only its own thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <thread>
#include <vector>

#include "core/design/Parallel.h"

namespace vantrel {

// The threads a command shares its files out on: as many as a computation's.
inline int WorkerThreads() { return static_cast<int>(ParallelThreads()); }

template <typename Sequence, typename Fn>
void BlockingMap(int threads, Sequence& sequence, Fn fn) {
  const auto begin = std::begin(sequence);
  const auto count = static_cast<std::size_t>(std::distance(begin, std::end(sequence)));
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
      fn(*(begin + static_cast<std::ptrdiff_t>(i)));
  };
  const std::size_t helpers = std::min(count, static_cast<std::size_t>(std::max(threads, 1))) - 1;
  std::vector<std::jthread> others;
  others.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) others.emplace_back(work);
  work();
}

}  // namespace vantrel
