// libFuzzer target: any bytes, read as a .FIG, a .PAT and an unknown ending, then
// the operations that follow a load; and read as each of the other makers'
// formats, placed on a document and written out again in every format. Nothing
// may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReadWriteBack.h"
#include "core/formats/OwnFormats.h"
#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vantrel::PatternDocument doc;
  vantrel::ValuesListState list;
  for (const char* path : {"x.fig", "x.pat", "x.txt"}) {
    vantrel::LoadOutcome out = vantrel::LoadPatternBytes(doc, path, bytes);
    vantrel::ShowLoadedPattern(list, doc, out.kind);
    (void)vantrel::BuildCommentsText(doc);
    (void)vantrel::ComputeNormalised(doc.HorizontalField);
  }
  vantrel::RotatePattern(doc, vantrel::ReadNumber(doc.HeaderFields[0]));
  vantrel::ShowRotatedPattern(list, doc);
  vantrel::ScalePattern(doc, vantrel::ScaleMode::Rms);
  vantrel::ShowScaledPattern(list, doc);
  list.RebuildCopy();
  list.ScrollTo(350);
  (void)vantrel::WriteFig(doc);
  for (vantrel::PatternFormat format :
       {vantrel::PatternFormat::Msi, vantrel::PatternFormat::Adf, vantrel::PatternFormat::Edx,
        vantrel::PatternFormat::Csv, vantrel::PatternFormat::Ant})
    vantrel::fuzz::ReadWriteBack(format, bytes);
  return 0;
}
