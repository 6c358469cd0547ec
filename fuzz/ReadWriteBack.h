#pragma once
// What every reader's fuzz target does with its input: read it as one of the other
// makers' formats and, when that succeeds, write the document in every format and
// read each written file back. Nothing may crash, hang or read out of bounds, and
// a file a writer made must read back: a writer refuses what its format cannot hold.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/formats/FormatTable.h"
#include "core/formats/Interchange.h"

namespace vantrel::fuzz {

inline void ReadWriteBack(PatternFormat format, std::string_view bytes) {
  ReadOptions options;
  // The first byte picks the CSV options and the step, so the corpus reaches all of them.
  unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  options.csvValues = static_cast<CsvValues>(pick % 3);
  if (pick & 4) options.csvColumn = "3";
  if (pick & 8) options.as = Component::Vertical;
  PatternDocument doc;
  PatternRead read = ReadPatternBytes(doc, "x", bytes, format, options);
  if (!read.Ok()) return;
  WriteOptions write;
  write.source = read.source ? &*read.source : nullptr;
  write.csvStep = 1 + pick % 7;
  // Every writer `convert` uses, from the format table. The viewer's exports keep
  // the bytes they always had and promise no reading back.
  for (const FormatEntry& row : PatternFormatTable()) {
    if (!row.ForConvert() || !row.readBackAs) continue;
    WriteResult out = WritePattern(row.format, doc, write);
    if (!out.Ok()) continue;
    PatternDocument again;
    PatternRead back = ReadPatternBytes(again, "x", out.bytes, *row.readBackAs, {});
    if (!back.Ok()) {
      std::fprintf(stderr, "the written %s file does not read back: %s\n", std::string(row.longTitle).c_str(),
                   back.error.c_str());
      std::abort();
    }
  }
}

}  // namespace vantrel::fuzz
