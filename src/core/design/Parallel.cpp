#include "core/design/Parallel.h"

#include <algorithm>
#include <atomic>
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
    // A flag rather than a lock: a job started from inside one, on the same thread,
    // only finds it set.
    if (parts < 2 || running_.exchange(true, std::memory_order_acquire)) {
      for (std::size_t k = 0; k < parts; ++k) fn(k);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      job_ = &fn;
      parts_ = parts;
      next_ = 0;
      unfinished_ = parts;
      ++generation_;
      wanted_ = std::max(wanted_, std::min(parts, ParallelThreads()) - 1);
    }
    wake_.notify_all();
    StartThread();
    TakeParts(fn, parts);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return unfinished_ == 0 && joined_ == 0; });
      job_ = nullptr;
    }
    running_.store(false, std::memory_order_release);
  }

 private:
  // Runs parts of the job until none is left untaken.
  void TakeParts(const std::function<void(std::size_t)>& fn, std::size_t parts) {
    for (std::size_t k; (k = next_.fetch_add(1)) < parts;) {
      fn(k);
      if (unfinished_.fetch_sub(1) == 1) {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_all();
      }
    }
  }

  // Threads are started only once a job needs them, one at a time: each new thread
  // starts the next before it takes its share, so the calling thread sets to work
  // after starting one. One that cannot be started leaves its share to the others.
  void StartThread() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (started_ >= wanted_) return;
      ++started_;
    }
    try {
      std::thread t([this] {
        StartThread();
        Work();
      });
      const std::lock_guard<std::mutex> lock(mutex_);
      threads_.push_back(std::move(t));
    } catch (const std::system_error&) {
      const std::lock_guard<std::mutex> lock(mutex_);
      wanted_ = --started_;
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (!job_) continue;  // woken late: that job is done
      // The job cannot end, nor the next begin, while a thread has joined it.
      const std::function<void(std::size_t)>& fn = *job_;
      const std::size_t parts = parts_;
      ++joined_;
      lock.unlock();
      TakeParts(fn, parts);
      lock.lock();
      if (--joined_ == 0) done_.notify_all();
    }
  }

  std::atomic<bool> running_{false};  // one job at a time
  std::mutex mutex_;                  // the fields below but the atomic ones
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t parts_ = 0, joined_ = 0;
  std::size_t wanted_ = 0, started_ = 0;  // threads besides the calling one
  std::atomic<std::size_t> next_{0}, unfinished_{0};
  std::uint64_t generation_ = 0;
  std::vector<std::thread> threads_;  // never joined: they live as long as the process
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
