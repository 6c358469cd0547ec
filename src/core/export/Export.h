#pragma once
// The four export formats as pure functions from the document to the file's bytes.
// Opening the save dialog, asking for confirmation and writing the bytes to disk
// happen at the edge (the viewer's commands, the command line, src/files/SafeWrite).
#include <string>
#include <string_view>
#include <vector>

#include "core/export/WriteResult.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

enum class Component { Horizontal, Vertical };
enum class ExportFormat { ProbeText, ComStudy, Spreadsheet, Edx };

// The component's field array: HorizontalField or VerticalField.
const std::array<double, 461>& ComponentField(const PatternDocument& doc, Component component);

// Each export is a whole file in Windows-1252 with CR LF after every line, or why
// none can be written.

// Two title lines, then azimuth and value as they stand (362 lines).
WriteResult ExportProbeText(const PatternDocument& doc, Component component);
// RMS and power factor of the normalised pattern, then every fifth value (74 lines).
WriteResult ExportComStudy(const PatternDocument& doc, Component component);
// A title line, then azimuth, value as it stands and gain in dB (361 lines).
WriteResult ExportSpreadsheet(const PatternDocument& doc, Component component);
// A naming line, then azimuth and normalised value (361 lines).
WriteResult ExportEdx(const PatternDocument& doc, Component component);
// The export's writer. Their words, titles and the commands that write them are
// the write-only rows of the format table (core/formats/FormatTable.h).
WriteResult ExportPattern(ExportFormat format, const PatternDocument& doc, Component component);

// The gain written for a value of 0 or below, which has no logarithm: the gain of
// 1e-24, the same stand-in the values list uses for an exact zero. Finite, so
// every spreadsheet reads it as a number.
inline constexpr double kSpreadsheetGainFloorDb = -480.0;
// The gain column's value for one field value.
double SpreadsheetGainDb(double value);

// The sentence given when a component cannot be normalised to a maximum of 1
// (ComStudy and EDX): its maximum is 0 or below.
std::string UnnormalisableMessage(Component component);

}  // namespace vantrel
