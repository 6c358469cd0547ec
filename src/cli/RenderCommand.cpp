#include <cstdio>

#include "cli/Commands.h"

namespace vantrel::cli {

int RunRender(const QStringList&) {
  std::fputs("vantrel: render is not built yet\n", stderr);
  return 2;
}

}  // namespace vantrel::cli
