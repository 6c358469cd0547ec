#pragma once
// How a step of the Qt layers that can fail reports back (reading a pattern file,
// a safe write, a render): ok, or failed with the one sentence that says why. The
// sentence is the user's message, so callers print or pass it on as it is.
#include <QString>
#include <utility>

namespace vantrel {

struct [[nodiscard]] Status {
  bool ok = true;
  QString error;  // empty when ok

  static Status Failed(QString why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace vantrel
