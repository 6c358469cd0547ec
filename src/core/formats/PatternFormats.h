#pragma once
// The pattern file formats Vantrel reads and writes, their names on the command
// line and their usual endings, as the format table (FormatTable.h) gives them.
#include <optional>
#include <string_view>

namespace vantrel {

enum class PatternFormat {
  Fig,  // our own: header, both components, mounting trailer
  Pat,  // our own: the horizontal component alone
  Msi,  // MSI Planet (.msi, .pln)
  Adf,  // NSMA WG16.99.050 (.adf)
  Edx,  // EDX (.pat: never taken from the ending)
  Csv,  // azimuth and value columns
  Ant,  // Radio Mobile V3: 360 azimuth then 360 elevation values in dB
  // Written only, by `vantrel export` and the viewer's Save menu: one component each.
  ProbeText,  // two title lines, then azimuth and value as they stand
  ComStudy,   // RMS and power factor, then every fifth normalised value
  CsvExport,  // a title line, then azimuth, value and gain in dB
  EdxExport,  // the EDX naming line, then the normalised azimuth table alone
};

// "fig", "pat", "msi" (or "pln"), "adf" (or "nsma"), "edx", "csv"; any case.
std::optional<PatternFormat> FormatFromName(std::string_view name);
// The format an ending stands for: .fig, .pat, .msi, .pln, .adf, .csv. An EDX
// file shares .pat with our own files, so .pat always means ours.
std::optional<PatternFormat> FormatFromPath(std::string_view path);
// The command-line name: "fig", "pat", "msi", "adf", "edx", "csv".
std::string_view FormatName(PatternFormat format);
// The ending written files get, with its dot: ".fig", ".pat", ".msi", ".adf", ".pat", ".csv".
std::string_view FormatExtension(PatternFormat format);
// "MSI Planet", "NSMA", ... for messages and `info`.
std::string_view FormatTitle(PatternFormat format);

}  // namespace vantrel
