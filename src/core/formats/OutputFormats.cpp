/*
 * Keeps one row per output format and answers lookups by walking the rows in order. A row counts
 * when it shares a bit with the caller's command set, and the first match wins, so a format that
 * only other commands write is not found. The same filter and order produce the joined lists of
 * names and endings.
 */
#include "core/formats/OutputFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace vantrel {
namespace {

constexpr unsigned kPictures = kRenderOutput | kPlotOutput;

// Row order matters: for the table command "a.csv" fits both Csv and Lms, and Csv wins by standing
// first. Row 0 is also what OutputFormatInfo falls back to.
constexpr std::array<OutputFormatEntry, 8> kOutputFormats{{
    {OutputFormat::Png, "png", ".png", "", true, kPictures, "PNG picture"},
    {OutputFormat::Svg, "svg", ".svg", "", false, kPictures, "SVG drawing"},
    {OutputFormat::Pdf, "pdf", ".pdf", "", true, kPictures | kReportOutput, "PDF document"},
    {OutputFormat::Jsonl, "jsonl", ".jsonl", "", false, kRenderOutput, "drawing recording (JSON lines)"},
    {OutputFormat::Html, "html", ".html", ".htm", false, kPlotOutput | kReportOutput, "HTML page"},
    {OutputFormat::Text, "text", ".txt", "", false, kTableOutput, "aligned text"},
    {OutputFormat::Csv, "csv", ".csv", "", false, kTableOutput, "CSV"},
    // Written as CSV, told from the table's CSV by --format only.
    {OutputFormat::Lms, "lms", ".csv", "", false, kTableOutput, "online antenna table (CSV)"},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWith(std::string_view path, std::string_view ending) {
  // An empty ending would fit any path, so rows without a second ending must fail here. The path
  // must also be longer than the ending: ".png" alone names no format.
  return !ending.empty() && path.size() > ending.size() &&
         SameLetters(path.substr(path.size() - ending.size()), ending);
}

std::string Joined(const std::vector<std::string>& words, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only the gap before the final word takes `last`: three words give "text, csv or lms", two
    // give "pdf or html", one gets no separator.
    if (i > 0) out += i + 1 == words.size() ? std::string(last) : std::string(", ");
    out += words[i];
  }
  return out;
}

}  // namespace

std::span<const OutputFormatEntry> OutputFormatTable() { return kOutputFormats; }

const OutputFormatEntry& OutputFormatInfo(OutputFormat format) {
  for (const OutputFormatEntry& e : kOutputFormats)
    if (e.format == format) return e;
  return kOutputFormats[0];
}

std::optional<OutputFormat> OutputFormatNamed(std::string_view name, unsigned command) {
  for (const OutputFormatEntry& e : kOutputFormats)
    if ((e.commands & command) != 0 && SameLetters(name, e.name)) return e.format;
  return std::nullopt;
}

std::optional<OutputFormat> OutputFormatForPath(std::string_view path, unsigned command) {
  for (const OutputFormatEntry& e : kOutputFormats)
    if ((e.commands & command) != 0 && (EndsWith(path, e.ending) || EndsWith(path, e.alsoEnding)))
      return e.format;
  return std::nullopt;
}

std::string OutputFormatNames(unsigned command, std::string_view last) {
  std::vector<std::string> names;
  for (const OutputFormatEntry& e : kOutputFormats)
    if ((e.commands & command) != 0) names.emplace_back(e.name);
  return Joined(names, last);
}

std::string OutputEndings(unsigned command) {
  std::vector<std::string> endings;
  // Csv and Lms share ".csv", so the table command gets ".txt or .csv" without a repeat.
  for (const OutputFormatEntry& e : kOutputFormats)
    if ((e.commands & command) != 0 && !e.ending.empty() &&
        std::find(endings.begin(), endings.end(), e.ending) == endings.end())
      endings.emplace_back(e.ending);
  return Joined(endings, " or ");
}

}  // namespace vantrel
