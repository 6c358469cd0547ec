#include "program/StandardStreams.h"

namespace vantrel {

// The streams carry bytes as they are here.
void UseBinaryStandardStreams() {}

}  // namespace vantrel
