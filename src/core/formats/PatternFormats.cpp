/*
 * Maps pattern formats to and from the texts that stand for them: command-line names, file endings
 * and display titles. The two lookups compare in upper case and return nothing for an unknown
 * text; the other three switch over the enum and return views of string literals, which stay
 * valid. A new format needs an entry in each switch and, where it applies, in both lookups.
 */
#include "core/formats/PatternFormats.h"

#include <string>

#include "core/formats/FormatText.h"

namespace vantrel {

std::optional<PatternFormat> FormatFromName(std::string_view name) {
  std::string n = formats::Upper(name);
  if (n == "FIG") return PatternFormat::Fig;
  if (n == "PAT") return PatternFormat::Pat;
  if (n == "MSI" || n == "PLN") return PatternFormat::Msi;
  if (n == "ADF" || n == "NSMA") return PatternFormat::Adf;
  if (n == "EDX") return PatternFormat::Edx;
  if (n == "CSV") return PatternFormat::Csv;
  return std::nullopt;
}

std::optional<PatternFormat> FormatFromPath(std::string_view path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: in "a.fig/readme" the dot is at 1 and the
  // slash at 5, so there is no ending.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  std::string ending = formats::Upper(path.substr(dot + 1));
  if (ending == "FIG") return PatternFormat::Fig;
  if (ending == "PAT") return PatternFormat::Pat;
  if (ending == "MSI" || ending == "PLN") return PatternFormat::Msi;
  if (ending == "ADF") return PatternFormat::Adf;
  if (ending == "CSV") return PatternFormat::Csv;
  return std::nullopt;
}

std::string_view FormatName(PatternFormat format) {
  switch (format) {
    case PatternFormat::Fig: return "fig";
    case PatternFormat::Pat: return "pat";
    case PatternFormat::Msi: return "msi";
    case PatternFormat::Adf: return "adf";
    case PatternFormat::Edx: return "edx";
    case PatternFormat::Csv: return "csv";
  }
  // Reached only when the value is none of the enumerators.
  return "";
}

std::string_view FormatExtension(PatternFormat format) {
  switch (format) {
    case PatternFormat::Fig: return ".fig";
    case PatternFormat::Pat: return ".pat";
    case PatternFormat::Msi: return ".msi";
    case PatternFormat::Adf: return ".adf";
    // Not reversible: FormatFromPath turns this ending into Pat.
    case PatternFormat::Edx: return ".pat";
    case PatternFormat::Csv: return ".csv";
  }
  return "";
}

std::string_view FormatTitle(PatternFormat format) {
  switch (format) {
    case PatternFormat::Fig: return "FIG";
    case PatternFormat::Pat: return "PAT";
    case PatternFormat::Msi: return "MSI Planet";
    case PatternFormat::Adf: return "NSMA";
    case PatternFormat::Edx: return "EDX";
    case PatternFormat::Csv: return "CSV";
  }
  return "";
}

}  // namespace vantrel
