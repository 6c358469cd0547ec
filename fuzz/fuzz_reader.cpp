// libFuzzer target: any bytes, read as a .FIG, a .PAT and an unknown ending, then
// the operations that follow a load; and read as each of the other makers'
// formats, placed on a document and written out again in every format. Nothing
// may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/formats/Interchange.h"
#include "core/formats/PatternReader.h"
#include "core/model/NumberText.h"
#include "core/list/ValuesList.h"
#include "core/ops/DocumentOps.h"
#include "core/ops/Statistics.h"

namespace {

void ReadOtherFormats(std::string_view bytes) {
  using vantrel::PatternFormat;
  vantrel::ReadOptions options;
  // The first byte picks the CSV options, so the corpus reaches all of them.
  unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  options.csvValues = static_cast<vantrel::CsvValues>(pick % 3);
  if (pick & 4) options.csvColumn = "3";
  if (pick & 8) options.as = vantrel::Component::Vertical;
  for (PatternFormat format :
       {PatternFormat::Msi, PatternFormat::Adf, PatternFormat::Edx, PatternFormat::Csv}) {
    vantrel::PatternDocument doc;
    vantrel::PatternRead read = vantrel::ReadPatternBytes(doc, "x", bytes, format, options);
    if (!read.Ok()) continue;
    vantrel::WriteOptions write;
    write.source = read.source ? &*read.source : nullptr;
    write.csvStep = 1 + pick % 7;
    for (PatternFormat to : {PatternFormat::Fig, PatternFormat::Pat, PatternFormat::Msi, PatternFormat::Adf,
                             PatternFormat::Edx, PatternFormat::Csv}) {
      vantrel::WriteResult out = vantrel::WritePattern(to, doc, write);
      if (!out.Ok()) continue;
      vantrel::PatternDocument again;
      (void)vantrel::ReadPatternBytes(again, "x", out.bytes, to, {});
    }
  }
}

}  // namespace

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
  ReadOtherFormats(bytes);
  return 0;
}
