// libFuzzer target: any bytes read as an NSMA file, then written in every format and
// read back.
#include <cstddef>
#include <cstdint>

#include "ReadWriteBack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::fuzz::ReadWriteBack(vantrel::PatternFormat::Adf,
                               std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
