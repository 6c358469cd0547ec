#include "core/formats/FormatTable.h"

#include <algorithm>

#include "core/formats/FormatText.h"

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
  read.outcome.enablePatternMenus = doc.VerticalField[0] > 0;
  read.source = std::move(src.source);
  return read;
}

WriteResult FigWriter(const PatternDocument& doc, const WriteOptions&) { return WriteFig(doc); }
WriteResult PatWriter(const PatternDocument& doc, const WriteOptions& options) {
  return WritePat(doc, options.component.value_or(Component::Horizontal));
}

std::string Code(std::string_view text) { return "`" + std::string(text) + "`"; }

}  // namespace

const std::vector<FormatEntry>& PatternFormatTable() {
  static const std::vector<FormatEntry> table = {
      {PatternFormat::Fig,
       "fig",
       {},
       "FIG",
       "Our pattern file",
       {".fig"},
       ".fig",
       "yes, as the viewer reads it",
       "header, both components, trailer; reads back exactly",
       ReadOwn<PatternKind::Fig>,
       FigWriter},
      {PatternFormat::Pat,
       "pat",
       {},
       "PAT",
       "Our horizontal pattern",
       {".pat"},
       ".pat",
       "yes, as the viewer reads it",
       "360 values of one component; reads back exactly",
       ReadOwn<PatternKind::Pat>,
       PatWriter},
      {PatternFormat::Msi,
       "msi",
       {"pln"},
       "MSI Planet",
       "MSI Planet",
       {".msi", ".pln"},
       ".msi",
       "NAME, MAKE, FREQUENCY, GAIN (dBd unless `dBi`), COMMENT; HORIZONTAL attenuation in dB; VERTICAL "
       "elevation cut",
       "HORIZONTAL as attenuation with 2 decimals; VERTICAL 0..359 from the elevation cut (100 dB where "
       "the cut does not reach), else 0 dB everywhere; other keys only when plain ASCII; plain ASCII",
       ReadOther<MsiSource>,
       WriteMsi,
       LooksLikeMsi},
      {PatternFormat::Adf,
       "adf",
       {"nsma"},
       "NSMA",
       "NSMA WG16.99.050",
       {".adf"},
       ".adf",
       "AZ (or H) cuts by polarisation: H/H horizontal, V/V vertical, C/C the one pattern; EL (or V) "
       "elevation cuts, -180..180; GUNITS DBR, DBI, DBD or LIN anywhere in the file",
       "AZ H/H and V/V cuts (C/C for a composite), -180..180, dB relative with 2 decimals; one EL cut a "
       "polarisation over the angles it covers, POLARI in every cut (C/C when it has none); plain ASCII",
       ReadOther<NsmaSource>,
       WriteNsma,
       LooksLikeNsma},
      {PatternFormat::Edx,
       "edx",
       {},
       "EDX",
       "EDX",
       {},
       ".pat",
       "relative field (kind 1) or relative dB (2), commas or blanks, steps up to 45°; a file that ends "
       "after "
       "its azimuth table (as the viewer's EDX export writes it) is a horizontal pattern; elevation slices "
       "ascending or descending, -90..90 at azimuths -360..360",
       "relative field with 4 decimals (0.0001 at the least), `999`, up to 360 elevation slices (whole "
       "degrees, one an azimuth "
       "0..360), else `0, 0`; `,` in the name as `;`; plain ASCII",
       ReadOther<EdxSource>,
       WriteEdx,
       LooksLikeEdx},
      {PatternFormat::Csv,
       "csv",
       {},
       "CSV",
       "CSV",
       {".csv"},
       ".csv",
       "`,` `;` or tab (detected), optional header row, `#` comments, decimal comma with `;` (a `,` file "
       "whose "
       "rows look split by decimal commas, or hold a whole number and bare digits in columns 2 and 3, is "
       "refused with that hint); "
       "`--column N` or a header name; `--values` field, db or attenuation",
       "the header row `azimuth,relative_field`, then lines with 4 decimals, every `--step N` degrees, "
       "CRLF",
       ReadOther<CsvSource>,
       WriteTvStudyCsv,
       LooksLikeCsv},
      {PatternFormat::Ant,
       "ant",
       {},
       "Radio Mobile",
       "Radio Mobile V3",
       {".ant"},
       ".ant",
       "720 values in dB, one a line (decimal point or comma): azimuth 0..359, then the vertical plane "
       "from +90 through the horizon in front, straight down and the horizon behind; 360 values are an "
       "azimuth pattern alone; values all 0 and above are attenuation; the crossing rule (lines 1 and "
       "451, 181 and 631) is checked",
       "720 values in dB relative with 2 decimals; the vertical plane from the elevation cut (-100 dB "
       "where it does not reach), else flat at the azimuth values in front and behind",
       ReadOther<AntSource>,
       WriteAnt,
       LooksLikeAnt},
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
  for (const FormatEntry& e : PatternFormatTable()) names.emplace_back(e.name);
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
