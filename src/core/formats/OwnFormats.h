#pragma once
// Our own .FIG (header, both components, mounting trailer) and .PAT (the
// horizontal component alone) files. They are read exactly as the viewer reads
// them (LoadPatternBytes, PatternReader.h); these writers make files that read
// back to the document they came from. Their rows in the format table are
// PatternFormat::Fig and PatternFormat::Pat.
#include "core/export/Export.h"
#include "core/export/WriteResult.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

WriteResult WriteFig(const PatternDocument& doc);
WriteResult WritePat(const PatternDocument& doc, Component component);

}  // namespace vantrel
