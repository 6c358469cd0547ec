#pragma once
// A one-line progress count on stderr for long batches, redrawn in place. It is
// shown only when asked for (a terminal), so pipes and logs never see it.
#include <QElapsedTimer>
#include <QtGlobal>

#include "cli/Terminal.h"

namespace vantrel::cli {

class ProgressLine {
 public:
  // `verb` names the work in the count: "exported 3 of 10 files".
  ProgressLine(qsizetype total, bool shown, const char* verb = "exported");
  // After each input; redraws at most ten times a second.
  void Update(qsizetype done, qsizetype failed);
  // Blanks the line so an error line can be printed in its place.
  void Clear();
  // The last count, left standing with a line end.
  void Finish(qsizetype failed);

 private:
  void Draw(qsizetype done, qsizetype failed);

  qsizetype total_;
  bool shown_;
  const char* verb_;
  qsizetype done_ = 0;
  int width_ = 0;  // characters of the line on screen, 0 when none
  QElapsedTimer sinceDraw_;
};

}  // namespace vantrel::cli
