#include "cli/ProgressLine.h"

#include <cstdio>
#include <string>

namespace vantrel::cli {

ProgressLine::ProgressLine(qsizetype total, bool shown, const char* verb)
    : total_(total), shown_(shown), verb_(verb) {}

void ProgressLine::Update(qsizetype done, qsizetype failed) {
  done_ = done;
  if (!shown_) return;
  if (done >= total_) return;  // Finish draws the last count
  if (width_ > 0 && sinceDraw_.elapsed() < 100) return;
  Draw(done, failed);
}

void ProgressLine::Draw(qsizetype done, qsizetype failed) {
  std::string line = std::string("vantrel: ") + verb_ + " " + std::to_string(done - failed) + " of " +
                     std::to_string(total_) + " files";
  if (failed) line += ", " + std::to_string(failed) + " failed";
  int width = static_cast<int>(line.size());
  std::fprintf(stderr, "\r%s%*s", line.c_str(), width_ > width ? width_ - width : 0, "");
  std::fflush(stderr);
  width_ = width;
  sinceDraw_.start();
}

void ProgressLine::Clear() {
  if (!shown_ || width_ == 0) return;
  std::fprintf(stderr, "\r%*s\r", width_, "");
  width_ = 0;
}

void ProgressLine::Finish(qsizetype failed) {
  if (!shown_) return;
  Draw(done_, failed);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace vantrel::cli
