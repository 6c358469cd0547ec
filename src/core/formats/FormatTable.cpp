#include "core/formats/FormatTable.h"

#include <algorithm>

#include "core/formats/AntFormat.h"
#include "core/formats/CsvFormat.h"
#include "core/formats/EdxFormat.h"
#include "core/formats/FormatText.h"
#include "core/formats/MsiFormat.h"
#include "core/formats/NsmaFormat.h"
#include "core/formats/OwnFormats.h"

namespace vantrel {
namespace {

template <PatternKind Kind>
PatternRead ReadOwn(PatternDocument& doc, std::string_view path, std::string_view bytes,
                    const ReadOptions& options) {
  PatternRead read;
  if (options.as) {
    read.error = "--as is for other makers' formats; a .FIG or .PAT file says which component is which";
    return read;
  }
  read.outcome = LoadPatternBytes(doc, Kind, path, bytes);
  return read;
}

SourceResult MsiSource(std::string_view bytes, const ReadOptions&) { return ReadMsi(bytes); }
SourceResult NsmaSource(std::string_view bytes, const ReadOptions&) { return ReadNsma(bytes); }
SourceResult EdxSource(std::string_view bytes, const ReadOptions&) { return ReadEdx(bytes); }
SourceResult AntSource(std::string_view bytes, const ReadOptions&) { return ReadAnt(bytes); }
SourceResult CsvSource(std::string_view bytes, const ReadOptions& options) {
  return ReadCsv(bytes, options.csvColumn, options.csvValues);
}

// Another maker's file: its cuts, then placed on the whole degrees of the document.
template <SourceResult (*Source)(std::string_view, const ReadOptions&)>
PatternRead ReadOther(PatternDocument& doc, std::string_view, std::string_view bytes,
                      const ReadOptions& options) {
  PatternRead read;
  SourceResult src = Source(bytes, options);
  if (!src.Ok()) {
    read.error = src.error;
    return read;
  }
  read.notes = PlaceOnDocument(src.source, options.as, doc, read.error, options.elevationFrom);
  if (!read.Ok()) return read;
  read.outcome.kind = PatternKind::Other;
  read.outcome.windowCaption = PatternCaption(doc);
  read.outcome.commentsCaption = "Comments: " + doc.HeaderFields[field::Comments];
  read.outcome.enablePatternMenus =
      !ComponentIsEmpty(doc, Component::Horizontal) || !ComponentIsEmpty(doc, Component::Vertical);
  read.outcome.otherMakersFormat = true;
  read.source = std::move(src.source);
  return read;
}

WriteResult FigWriter(const PatternDocument& doc, const WriteOptions&) { return WriteFig(doc); }
// The viewer's exports, one component each, bytes as the Save menu writes them.
template <ExportFormat Export>
WriteResult ExportWriter(const PatternDocument& doc, const WriteOptions& options) {
  return ExportPattern(Export, doc, options.component.value_or(Component::Horizontal));
}
WriteResult PatWriter(const PatternDocument& doc, const WriteOptions& options) {
  return WritePat(doc, options.component.value_or(Component::Horizontal));
}

std::string Code(std::string_view text) { return "`" + std::string(text) + "`"; }

}  // namespace

const std::vector<FormatEntry>& PatternFormatTable() {
  static const std::vector<FormatEntry> table = {
      {.format = PatternFormat::Fig,
       .name = "fig",
       .title = "FIG",
       .longTitle = "Our pattern file",
       .endings = {".fig"},
       .writtenEnding = ".fig",
       .readSummary = "yes, as the viewer reads it",
       .writeSummary = "header, both components, trailer; reads back exactly",
       .read = ReadOwn<PatternKind::Fig>,
       .write = FigWriter,
       .components = ComponentsHeld::Both,
       .aFile = "a .FIG file",
       .readBackAs = PatternFormat::Fig},
      {.format = PatternFormat::Pat,
       .name = "pat",
       .title = "PAT",
       .longTitle = "Our horizontal pattern",
       .endings = {".pat"},
       .writtenEnding = ".pat",
       .readSummary = "yes, as the viewer reads it",
       .writeSummary = "360 values of one component; reads back exactly",
       .read = ReadOwn<PatternKind::Pat>,
       .write = PatWriter,
       .aFile = "a .PAT file",
       .readBackAs = PatternFormat::Pat},
      {.format = PatternFormat::Msi,
       .name = "msi",
       .aliases = {"pln"},
       .title = "MSI Planet",
       .longTitle = "MSI Planet",
       .endings = {".msi", ".pln"},
       .writtenEnding = ".msi",
       .readSummary =
           "NAME, MAKE, FREQUENCY, GAIN (dBd unless `dBi`), COMMENT; HORIZONTAL attenuation in dB; "
           "VERTICAL elevation cut",
       .writeSummary =
           "HORIZONTAL as attenuation with 2 decimals; VERTICAL 0..359 from the elevation cut (100 "
           "dB where the cut does not reach), else 0 dB everywhere; other keys only when plain "
           "ASCII; plain ASCII",
       .read = ReadOther<MsiSource>,
       .write = WriteMsi,
       .supportsFile = LooksLikeMsi,
       .readSource = MsiSource,
       .elevationCuts = true,
       .aFile = "an MSI file",
       .readBackAs = PatternFormat::Msi},
      {.format = PatternFormat::Adf,
       .name = "adf",
       .aliases = {"nsma"},
       .title = "NSMA",
       .longTitle = "NSMA WG16.99.050",
       .endings = {".adf"},
       .writtenEnding = ".adf",
       .readSummary = "AZ (or H) cuts by polarisation: H/H horizontal, V/V vertical, C/C the one pattern; EL "
                      "(or V) elevation cuts, -180..180; GUNITS DBR, DBI, DBD or LIN anywhere in the file",
       .writeSummary =
           "AZ H/H and V/V cuts (C/C for a composite), -180..180, dB relative with 2 decimals; one "
           "EL cut a polarisation over the angles it covers, POLARI in every cut (C/C when it has "
           "none); plain ASCII",
       .read = ReadOther<NsmaSource>,
       .write = WriteNsma,
       .supportsFile = LooksLikeNsma,
       .readSource = NsmaSource,
       .components = ComponentsHeld::BothOrOne,
       .elevationCuts = true,
       .aFile = "an NSMA file",
       .readBackAs = PatternFormat::Adf},
      {.format = PatternFormat::Edx,
       .name = "edx",
       .title = "EDX",
       .longTitle = "EDX",
       .writtenEnding = ".pat",
       .readSummary = "relative field (kind 1) or relative dB (2), commas or blanks, steps up to 45°; a file "
                      "that ends after its azimuth table (as the viewer's EDX export writes it) is a "
                      "horizontal pattern; elevation slices ascending or descending, -90..90 at azimuths "
                      "-360..360",
       .writeSummary =
           "relative field with 4 decimals (0.0001 at the least), `999`, up to 360 elevation slices "
           "(whole degrees, one an azimuth 0..360), else `0, 0`; `,` in the name as `;`; plain "
           "ASCII",
       .read = ReadOther<EdxSource>,
       .write = WriteEdx,
       .supportsFile = LooksLikeEdx,
       .sharesEndingOf = PatternFormat::Pat,
       .readSource = EdxSource,
       .elevationCuts = true,
       .aFile = "an EDX file",
       .readBackAs = PatternFormat::Edx},
      {.format = PatternFormat::Csv,
       .name = "csv",
       .title = "CSV",
       .longTitle = "CSV",
       .endings = {".csv"},
       .writtenEnding = ".csv",
       .readSummary =
           "`,` `;` or tab (detected), optional header row, `#` comments, decimal comma with `;` (a "
           "`,` file whose rows look split by decimal commas, or hold a whole number and bare "
           "digits in columns 2 and 3, is refused with that hint); `--column N` or a header name; "
           "`--values` field, db or attenuation",
       .writeSummary =
           "the header row `azimuth,relative_field`, then lines with 4 decimals, every `--step N` "
           "degrees, CRLF",
       .read = ReadOther<CsvSource>,
       .write = WriteTvStudyCsv,
       .supportsFile = LooksLikeCsv,
       .readSource = CsvSource,
       .aFile = "a CSV file",
       .readBackAs = PatternFormat::Csv},
      {.format = PatternFormat::Ant,
       .name = "ant",
       .title = "Radio Mobile",
       .longTitle = "Radio Mobile V3",
       .endings = {".ant"},
       .writtenEnding = ".ant",
       .readSummary =
           "720 values in dB, one a line (decimal point or comma): azimuth 0..359, then the vertical "
           "plane from +90 through the horizon in front, straight down and the horizon behind; 360 "
           "values are an azimuth pattern alone; values all 0 and above are attenuation; the "
           "crossing rule (lines 1 and 451, 181 and 631) is checked",
       .writeSummary =
           "720 values in dB relative with 2 decimals; the vertical plane from the elevation cut "
           "(-100 dB where it does not reach), else flat at the azimuth values in front and behind",
       .read = ReadOther<AntSource>,
       .write = WriteAnt,
       .supportsFile = LooksLikeAnt,
       .readSource = AntSource,
       .elevationCuts = true,
       .aFile = "a Radio Mobile file",
       .readBackAs = PatternFormat::Ant},
      // The viewer's designed exports: written as they always were, never read as
      // such (the CSV and EDX ones are read back as CSV and EDX files).
      {.format = PatternFormat::ProbeText,
       .name = "probe",
       .title = "probe text",
       .longTitle = "Probe text",
       .writtenEnding = ".txt",
       .writeSummary = "two title lines, then azimuth and value as they stand (362 lines)",
       .write = ExportWriter<ExportFormat::ProbeText>,
       .writtenBy = WrittenBy::Export,
       .aFile = "a probe text file",
       .exportAs = ExportFormat::ProbeText},
      {.format = PatternFormat::ComStudy,
       .name = "comstudy",
       .title = "ComStudy",
       .longTitle = "ComStudy",
       .writtenEnding = ".pat",
       .writeSummary = "RMS and power factor of the normalised pattern, then every fifth value (74 lines)",
       .write = ExportWriter<ExportFormat::ComStudy>,
       .writtenBy = WrittenBy::Export,
       .aFile = "a ComStudy file",
       .exportAs = ExportFormat::ComStudy},
      {.format = PatternFormat::CsvExport,
       .name = "csv",
       .title = "CSV",
       .longTitle = "CSV export",
       .writtenEnding = ".csv",
       .writeSummary = "a title line, then azimuth, value as it stands and gain in dB (361 lines)",
       .write = ExportWriter<ExportFormat::Spreadsheet>,
       .writtenBy = WrittenBy::Export,
       .aFile = "a CSV export",
       .readBackAs = PatternFormat::Csv,
       .exportAs = ExportFormat::Spreadsheet},
      {.format = PatternFormat::EdxExport,
       .name = "edx",
       .title = "EDX",
       .longTitle = "EDX export",
       .writtenEnding = ".pat",
       .writeSummary = "a naming line, then azimuth and normalised value (361 lines)",
       .write = ExportWriter<ExportFormat::Edx>,
       .writtenBy = WrittenBy::Export,
       .aFile = "an EDX export",
       .readBackAs = PatternFormat::Edx,
       .exportAs = ExportFormat::Edx},
  };
  return table;
}

const FormatEntry& FormatEntryOf(PatternFormat format) {
  const auto& table = PatternFormatTable();
  auto it =
      std::find_if(table.begin(), table.end(), [format](const FormatEntry& e) { return e.format == format; });
  return it != table.end() ? *it : table.front();
}

std::string JoinWithOr(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

std::string FormatNameList() {
  std::vector<std::string> names;
  for (const FormatEntry& e : PatternFormatTable())
    if (e.ForConvert()) names.emplace_back(e.name);
  return JoinWithOr(names);
}

std::string FormatEndingList() {
  std::vector<std::string> endings;
  for (const FormatEntry& e : PatternFormatTable())
    for (std::string_view ending : e.endings) endings.emplace_back(ending);
  return JoinWithOr(endings);
}

std::string FormatTableMarkdown() {
  std::string out = "| Format | Ending | Read | Written |\n|---|---|---|---|\n";
  for (const FormatEntry& e : PatternFormatTable()) {
    if (!e.ForConvert()) continue;
    std::string endings;
    for (std::string_view ending : e.endings) endings += (endings.empty() ? "" : ", ") + Code(ending);
    if (endings.empty())
      endings = Code(e.writtenEnding) + " with " + Code("--from/--to " + std::string(e.name));
    out += "| " + std::string(e.longTitle) + " | " + endings + " | " + std::string(e.readSummary) + " | " +
           std::string(e.writeSummary) + " |\n";
  }
  return out;
}

std::optional<PatternFormat> FormatFromName(std::string_view name) {
  std::string n = formats::Upper(name);
  for (const FormatEntry& e : PatternFormatTable()) {
    if (!e.ForConvert()) continue;
    if (formats::Upper(e.name) == n) return e.format;
    for (std::string_view alias : e.aliases)
      if (formats::Upper(alias) == n) return e.format;
  }
  return std::nullopt;
}

std::optional<PatternFormat> FormatFromPath(std::string_view path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  std::string ending = formats::Upper(path.substr(dot));
  for (const FormatEntry& e : PatternFormatTable())
    for (std::string_view candidate : e.endings)
      if (formats::Upper(candidate) == ending) return e.format;
  return std::nullopt;
}

std::string_view FormatName(PatternFormat format) { return FormatEntryOf(format).name; }
std::string_view FormatExtension(PatternFormat format) { return FormatEntryOf(format).writtenEnding; }
std::string_view FormatTitle(PatternFormat format) { return FormatEntryOf(format).title; }

}  // namespace vantrel
