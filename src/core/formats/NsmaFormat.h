#pragma once
// NSMA WG16.99.050 (.adf): "KEY:,value" records, then cuts of PATCUT, POLARI,
// NUPOIN, FSTLST and their "angle,value" lines, ENDFIL:,EOF at the end. Its row in
// the format table is PatternFormat::Adf.
#include <string_view>

#include "core/export/WriteResult.h"
#include "core/formats/Interchange.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

// Every cut with its plane and polarisation, in the units GUNITS gives.
SourceResult ReadNsma(std::string_view bytes);
// AZ H/H and V/V cuts (C/C for a composite) and one EL cut a polarisation, each
// with its POLARI record, in dB relative with 2 decimals.
WriteResult WriteNsma(const PatternDocument& doc, const WriteOptions& options);
// A REVNUM or other NSMA record first.
bool LooksLikeNsma(std::string_view bytes);

}  // namespace vantrel
