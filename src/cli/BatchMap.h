#pragma once
// Runs fn on every element of a sequence on the pool's threads and returns when all
// are done: QtConcurrent::blockingMap, with what it guarantees spelled out for the
// thread sanitizer. Qt waits in its own futex locks, which an uninstrumented Qt hides
// from the sanitizer, so the edges are declared here: everything before the call
// happens before each element's work, and each element's work before the return.
// Nothing orders two elements, so two of them touching the same data are still reported.
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#if defined(__SANITIZE_THREAD__)
#define VANTREL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VANTREL_TSAN 1
#endif
#endif
#ifdef VANTREL_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace vantrel::cli {

template <typename Sequence, typename Fn>
void BlockingMap(QThreadPool& pool, Sequence& sequence, Fn fn) {
#ifdef VANTREL_TSAN
  char before = 0, after = 0;
  __tsan_release(&before);
  QtConcurrent::blockingMap(&pool, sequence, [&](auto& element) {
    __tsan_acquire(&before);
    fn(element);
    __tsan_release(&after);
  });
  __tsan_acquire(&after);
#else
  QtConcurrent::blockingMap(&pool, sequence, fn);
#endif
}

}  // namespace vantrel::cli
