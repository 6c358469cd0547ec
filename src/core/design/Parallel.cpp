#include "core/design/Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

class Pool {
 public:
  void Run(std::size_t parts, const std::function<void(std::size_t)>& fn) {
    std::unique_lock<std::mutex> one(running_, std::try_to_lock);
    if (!one || parts < 2) {
      for (std::size_t k = 0; k < parts; ++k) fn(k);
      return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &fn;
    parts_ = parts;
    next_ = 0;
    unfinished_ = parts;
    ++generation_;
    lock.unlock();
    // Threads are started only once a job needs them, and each starts work as soon
    // as it runs; one that cannot be started leaves its share to the others.
    while (threads_.size() + 1 < std::min(parts, ParallelThreads())) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    wake_.notify_all();
    lock.lock();
    TakeParts(lock);
    done_.wait(lock, [this] { return unfinished_ == 0; });
    job_ = nullptr;
  }

 private:
  // Runs parts of the current job until none is left untaken; `lock` holds mutex_.
  void TakeParts(std::unique_lock<std::mutex>& lock) {
    while (next_ < parts_) {
      const std::size_t k = next_++;
      const std::function<void(std::size_t)>& fn = *job_;
      lock.unlock();
      fn(k);
      lock.lock();
      if (--unfinished_ == 0) done_.notify_all();
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      TakeParts(lock);
    }
  }

  std::mutex running_;  // one job at a time
  std::mutex mutex_;    // the fields below
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t parts_ = 0, next_ = 0, unfinished_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<std::thread> threads_;  // only the thread holding running_ adds to it
};

}  // namespace

std::size_t ParallelThreads() {
  static const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  return threads;
}

void ForEachPart(std::size_t parts, const std::function<void(std::size_t)>& fn) {
  // Never destroyed: its threads wait for work until the process ends, and no
  // exit has to join them.
  static Pool* const pool = new Pool;
  pool->Run(parts, fn);
}

}  // namespace vantrel
