// Comma-separated pattern tables. Reading takes what spreadsheets and other tools
// write: ",", ";" or tab between columns, an optional header row, "#" comment
// lines, a decimal comma with ";". Writing gives the plain "azimuth,relative
// field" lines TVStudy-style importers expect.
#include "core/formats/CsvFormat.h"

#include <algorithm>
#include <cmath>

#include "core/formats/FormatText.h"
#include "core/formats/Resample.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

std::string_view Unquoted(std::string_view f) {
  if (f.size() >= 2 && (f.front() == '"' || f.front() == '\'') && f.back() == f.front())
    return Trim(f.substr(1, f.size() - 2));
  return f;
}

bool CsvNumber(std::string_view text, bool decimalComma, double& value) {
  text = Unquoted(text);
  if (!decimalComma) return ParseNumber(text, value);
  std::string t(text);
  for (char& c : t)
    if (c == ',') c = '.';
  return ParseNumber(t, value);
}

const char* ValueMeaning(CsvValues values) {
  switch (values) {
    case CsvValues::Field: return "relative field";
    case CsvValues::Db: return "dB";
    case CsvValues::Attenuation: return "attenuation in dB";
  }
  return "";
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal commas in a comma-separated file split each fractional value in two, so
// "1,0,915" reads silently as azimuth 1, field 0. Such a file shows itself when
// the rows that have one more field than the header (or, without one, than the
// first row) predicts all end in a field of bare digits, and the other rows are
// as predicted. Empty when the file does not look like that.
template <typename NextRow>
std::string DecimalCommaError(std::string_view bytes, bool header, NextRow nextRow) {
  LineReader lines(bytes);
  TextLine row;
  if (!nextRow(lines, row)) return {};
  auto fieldCount = [](std::string_view t) {
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), ',')) + 1;
  };
  std::size_t predicted = fieldCount(row.text);
  int predictedBy = row.number;
  int firstWide = 0;
  std::string_view wideText;
  bool any = false;
  while (nextRow(lines, row)) {
    any = true;
    std::size_t count = fieldCount(row.text);
    if (count == predicted && !header) continue;
    if (count != predicted + 1) return {};
    std::string_view last = Trim(row.text.substr(row.text.rfind(',') + 1));
    if (!AllDigits(last)) return {};
    if (!firstWide) {
      firstWide = row.number;
      wideText = row.text;
    }
  }
  if (!any || !firstWide) return {};
  return AtLine(firstWide, Shown(wideText) + " has one more field than " +
                               (header ? std::string("the header") : "line " + std::to_string(predictedBy)) +
                               ": the values seem to use a decimal comma; separate the columns with ';' to "
                               "read decimal commas");
}

// The same fault when every row has the fraction: "1,0,9999" throughout, so no
// row is wider than another. It shows as a whole number in the value column and
// bare digits beside it on most rows. A file whose header names a third column,
// or a chosen --column, says the columns are meant.
template <typename NextRow>
std::string SplitFractionError(std::string_view bytes, bool header, NextRow nextRow) {
  LineReader lines(bytes);
  TextLine row;
  if (header && !nextRow(lines, row)) return {};
  auto whole = [](std::string_view t) {
    t = Trim(t);
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    return AllDigits(t);
  };
  long rows = 0, split = 0;
  int firstSplit = 0;
  std::string_view splitText;
  while (nextRow(lines, row)) {
    ++rows;
    std::vector<std::string_view> fields = SplitFields(row.text, ',');
    if (fields.size() < 3 || !whole(fields[1]) || !AllDigits(Trim(fields[2]))) continue;
    if (++split == 1) {
      firstSplit = row.number;
      splitText = row.text;
    }
  }
  if (split < 2 || 2 * split <= rows) return {};
  return AtLine(firstSplit, Shown(splitText) + " holds a whole number in column 2 and digits beside it, as " +
                                std::to_string(split) + " of " + std::to_string(rows) +
                                " rows do: the values seem to use a decimal comma; separate the columns with "
                                "';' to read decimal commas (or choose the value column with --column)");
}

}  // namespace

bool LooksLikeCsv(std::string_view bytes) {
  // Rows of an azimuth and a value split by ',', ';' or a tab, after any header
  // row and "#" comments: two such rows in the first three.
  LineReader lines(bytes);
  TextLine line;
  int rows = 0, numeric = 0;
  while (rows < 3 && lines.NextFilled(line)) {
    std::string_view t = Trim(line.text);
    if (t.front() == '#') continue;
    ++rows;
    char separator = t.find(';') != std::string_view::npos    ? ';'
                     : t.find('\t') != std::string_view::npos ? '\t'
                     : t.find(',') != std::string_view::npos  ? ','
                                                              : 0;
    if (!separator) return false;
    std::vector<std::string_view> fields = SplitFields(t, separator);
    double a = 0, v = 0;
    if (fields.size() >= 2 && CsvNumber(fields[0], separator == ';', a) &&
        CsvNumber(fields[1], separator == ';', v))
      ++numeric;
  }
  return numeric >= 2;
}

SourceResult ReadCsv(std::string_view bytes, std::string_view column, CsvValues values) {
  SourceResult r;
  PatternSource& src = r.source;
  src.format = PatternFormat::Csv;
  // Lines that are neither blank nor "#" comments.
  auto nextRow = [](LineReader& reader, TextLine& row) {
    while (reader.NextFilled(row))
      if (row.text.front() != '#') return true;
    return false;
  };
  LineReader lines(bytes);
  TextLine firstRow;
  if (!nextRow(lines, firstRow)) {
    r.error = "empty file: no azimuth and value lines";
    return r;
  }
  std::string_view firstLine = firstRow.text;
  char separator = firstLine.find(';') != std::string_view::npos    ? ';'
                   : firstLine.find('\t') != std::string_view::npos ? '\t'
                   : firstLine.find(',') != std::string_view::npos  ? ','
                                                                    : 0;
  if (!separator) {
    r.error = AtLine(firstRow.number,
                     "expected azimuth and value separated by ',', ';' or a tab, found " + Shown(firstLine));
    return r;
  }
  // A comma inside numbers only where it cannot be the separator.
  bool decimalComma = separator == ';';

  std::vector<std::string_view> first = SplitFields(firstLine, separator);
  double probe;
  bool header = !CsvNumber(first[0], decimalComma, probe);
  std::size_t valueColumn = 1;  // 0-based
  if (!column.empty()) {
    double n;
    if (ParseNumber(column, n)) {
      long whole = 0;
      if (!ParseCount(column, 2, 1000, whole)) {
        r.error = "--column " + std::string(column) +
                  ": the value column is a number from 2 up (column 1 holds the azimuth)";
        return r;
      }
      valueColumn = static_cast<std::size_t>(whole) - 1;
    } else {
      if (!header) {
        r.error = "--column " + std::string(column) + ": the file has no header row to find that name in";
        return r;
      }
      std::size_t k = 0;
      for (; k < first.size(); ++k)
        if (Upper(Unquoted(first[k])) == Upper(column)) break;
      if (k == first.size() || k == 0) {
        r.error = AtLine(firstRow.number,
                         "no value column named " + Shown(column) + " in the header " + Shown(firstLine));
        return r;
      }
      valueColumn = k;
    }
  }

  if (separator == ',') {
    std::string error = DecimalCommaError(bytes, header, nextRow);
    if (error.empty() && column.empty() && (!header || first.size() <= 2))
      error = SplitFractionError(bytes, header, nextRow);
    if (!error.empty()) {
      r.error = std::move(error);
      return r;
    }
  }

  CutBuilder builder("azimuth");
  int lastRow = firstRow.number;
  TextLine row = firstRow;
  for (bool have = header ? nextRow(lines, row) : true; have; have = nextRow(lines, row)) {
    std::vector<std::string_view> fields = SplitFields(row.text, separator);
    int n = row.number;
    lastRow = n;
    if (fields.size() <= valueColumn) {
      r.error = AtLine(n, "expected at least " + std::to_string(valueColumn + 1) + " columns separated by '" +
                              (separator == '\t' ? std::string("tab") : std::string(1, separator)) +
                              "', found " + Shown(row.text));
      return r;
    }
    double azimuth = 0, value = 0;
    if (!CsvNumber(fields[0], decimalComma, azimuth)) {
      r.error = AtLine(n, Shown(fields[0]) + " in column 1 is not an azimuth");
      return r;
    }
    if (!CsvNumber(fields[valueColumn], decimalComma, value)) {
      r.error = AtLine(n, Shown(fields[valueColumn]) + " in column " + std::to_string(valueColumn + 1) +
                              " is not a number (expected " + ValueMeaning(values) + ")");
      return r;
    }
    double fieldValue = value;
    if (values == CsvValues::Field && value < 0) {
      r.error =
          AtLine(n, "relative field " + NumberText(value) + " is below 0 (use --values db for dB values)");
      return r;
    }
    if (values == CsvValues::Db) fieldValue = FieldFromDb(value);
    if (values == CsvValues::Attenuation) fieldValue = FieldFromDb(-value);
    if (!std::isfinite(fieldValue)) {
      r.error = NotFiniteField(
          n, std::string(values == CsvValues::Db ? "" : "attenuation ") + NumberText(value) + " dB",
          "column " + std::to_string(valueColumn + 1));
      return r;
    }
    if (!builder.Add(azimuth, fieldValue, n, r.error)) return r;
  }
  if (builder.Size() == 0) {
    r.error = AtLine(firstRow.number, "only a header row, no azimuth and value lines");
    return r;
  }
  if (!builder.CheckAzimuths(0, lastRow, r.error)) return r;
  PatternCut cut = builder.Take();
  cut.label = "azimuth table";
  cut.line = firstRow.number;
  src.cuts.push_back(std::move(cut));
  return r;
}

WriteResult WriteTvStudyCsv(const PatternDocument& doc, const WriteOptions& options) {
  WriteResult out;
  Component component = options.component.value_or(Component::Horizontal);
  if (!ComponentWritable(doc, component, out)) return out;
  if (!(options.csvStep > 0 && options.csvStep <= 360)) {
    out.error = "the step must lie above 0 and at most 360 degrees";
    return out;
  }
  const auto& f = ComponentField(doc, component);
  std::span<const double> values(f.data(), 360);
  // Our one CSV (RFC 4180): a header row, which general readers (pandas, R,
  // spreadsheets) take as the names, ',' between cells, '.' decimals, CRLF.
  std::string text = "azimuth,relative_field\r\n";
  // Room for the lines of the usual steps; a very fine step grows the text as it goes.
  text.reserve(text.size() + static_cast<std::size_t>(std::min(360 / options.csvStep + 1, 4000.0)) * 16);
  // Steps are counted, not summed, so that 0.1 steps end exactly where they should.
  for (long k = 0;; ++k) {
    double azimuth = static_cast<double>(k) * options.csvStep;
    if (azimuth >= 360 - 1e-9) break;
    text += AngleText(std::round(azimuth * 1000) / 1000) + "," + Fixed(FieldAtAzimuth(values, azimuth), 4) +
            "\r\n";
  }
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
