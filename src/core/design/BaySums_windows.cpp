#include "core/design/BaySums.h"

namespace vantrel {

// Wider vectors would need the stack aligned beyond what this system's compilers
// promise.
BaySumsFn BaySums() { return BaySumsTwoWide; }

}  // namespace vantrel
