#include "app/RunViewer.h"

#include <cstdio>

namespace vantrel::app {

int RunViewer(QApplication&) {
  std::fputs("vantrel: the viewer is not built yet\n", stderr);
  return 1;
}

}  // namespace vantrel::app
