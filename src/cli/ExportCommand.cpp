#include <cstdio>

#include "cli/Commands.h"

namespace vantrel::cli {

int RunExport(const QStringList&) {
  std::fputs("vantrel: export is not built yet\n", stderr);
  return 2;
}

}  // namespace vantrel::cli
