// libFuzzer target: any bytes, read as a .FIG, a .PAT and an unknown ending, then
// the operations that follow a load. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/PatternReader.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vantrel::PatternDocument doc;
  vantrel::ValuesListState list;
  for (const char* path : {"x.fig", "x.pat", "x.txt"}) {
    vantrel::LoadPatternBytes(doc, list, path, bytes);
    (void)vantrel::BuildCommentsText(doc);
    (void)vantrel::ComputeNormalised(doc.HorizontalField);
  }
  vantrel::RotatePattern(doc, list, doc.HeaderFields[0]);
  vantrel::ScalePattern(doc, list, vantrel::ScaleMode::Rms);
  list.RebuildCopy();
  list.ScrollTo(350);
  return 0;
}
