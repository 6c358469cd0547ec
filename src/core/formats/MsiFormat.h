#pragma once
// MSI Planet (.msi, .pln): keyword lines (NAME, MAKE, FREQUENCY, GAIN, COMMENT, ...), then
// HORIZONTAL n and VERTICAL n sections of "angle attenuation" lines in dB. Its row
// in the format table is PatternFormat::Msi.
#include <string_view>

#include "core/export/WriteResult.h"
#include "core/formats/Interchange.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// The file's keywords and its HORIZONTAL (azimuth) and VERTICAL (elevation) cuts;
// any damage is an error naming the line.
SourceResult ReadMsi(std::string_view bytes);
// HORIZONTAL from the chosen component, VERTICAL from the elevation cut (100 dB
// where it does not reach) or 0 dB everywhere; keys of an MSI input carried over
// when they stay plain ASCII.
WriteResult WriteMsi(const PatternDocument& doc, const WriteOptions& options);
// A keyword line and a HORIZONTAL or VERTICAL section header near the top.
bool LooksLikeMsi(std::string_view bytes);

}  // namespace vantrel
