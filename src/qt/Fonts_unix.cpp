#include "qt/Fonts.h"

namespace vantrel {

// fontconfig serves every platform plugin Qt has here, the offscreen one included.
void PrepareFontFolder() {}

}  // namespace vantrel
