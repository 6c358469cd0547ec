#pragma once
// EDX (.pat, shared with our own .PAT): 'name',gain,kind; "azimuth, value" lines
// ended by 999; then "slices, points" and the elevation slices. Its row in the
// format table is PatternFormat::Edx; the viewer's designed EDX export is the
// write-only row PatternFormat::EdxExport (core/export/Export.h).
#include <string_view>

#include "core/export/WriteResult.h"
#include "core/formats/Interchange.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// The azimuth table and the elevation slices, relative field (kind 1) or dB (2).
SourceResult ReadEdx(std::string_view bytes);
// Relative field with 4 decimals, up to 360 elevation slices at whole degrees.
WriteResult WriteEdx(const PatternDocument& doc, const WriteOptions& options);
// A quoted name, a gain and a kind on line 1, the azimuth table ended by 999: what
// tells an EDX .pat from ours.
bool LooksLikeEdx(std::string_view bytes);

}  // namespace vantrel
