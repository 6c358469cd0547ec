#pragma once
// Runs fn(0) .. fn(count - 1) on a few threads. Each call must touch only its own
// slot of shared data; the order of the calls is unspecified.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vantrel::cli {

template <typename Fn>
void ParallelFor(std::size_t count, std::size_t threads, Fn&& fn) {
  threads = std::min(threads, count);
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) fn(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) fn(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace vantrel::cli
