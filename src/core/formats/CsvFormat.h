#pragma once
// Comma-separated pattern tables (.csv, or a .txt table by its content): azimuth
// and value columns. Its row in the format table is PatternFormat::Csv; the
// viewer's designed spreadsheet export is the write-only row
// PatternFormat::CsvExport (core/export/Export.h).
#include <string_view>

#include "core/export/WriteResult.h"
#include "core/formats/Interchange.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// The azimuth column and the value column `column` (a number or a header name),
// read as `values` say.
SourceResult ReadCsv(std::string_view bytes, std::string_view column, CsvValues values);
// "azimuth,relative field" lines with 4 decimals, every csvStep degrees.
WriteResult WriteTvStudyCsv(const PatternDocument& doc, const WriteOptions& options);
// Rows of two or more numbers, after an optional header row and comments.
bool LooksLikeCsv(std::string_view bytes);

}  // namespace vantrel
