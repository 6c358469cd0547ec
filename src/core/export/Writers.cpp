#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/export/Export.h"
#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"

namespace vantrel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines are gathered as UTF-8 and turned into the file's code page once at the end;
// only the EDX naming line can hold anything beyond ASCII.
class LineWriter {
 public:
  explicit LineWriter(std::size_t expectedBytes) { text_.reserve(expectedBytes); }
  LineWriter& operator<<(std::string_view part) {
    text_ += part;
    return *this;
  }
  void EndLine() { text_ += kLineEnd; }
  // FixedText(value, decimals), without a string of its own.
  LineWriter& Fixed(double value, int decimals) {
    AppendFixedText(text_, value, decimals);
    return *this;
  }
  WriteResult Finish() {
    // ASCII is already its own Windows-1252: the text goes as it is, uncopied.
    if (std::all_of(text_.begin(), text_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return WriteResult{std::move(text_), {}, {}};
    return WriteResult{EncodeWindows1252(text_), {}, {}};
  }

 private:
  std::string text_;
};

// Blank-signed number text and one trailing blank: " 45 ", " .707 ", " 1E-09 ".
std::string PrintForm(double value) { return BlankSignedText(value) + ' '; }

// The EDX name stands between single quotes, and the format has no way to escape a
// quote inside them: a "'" from the call sign would end the name early, so it
// becomes "_".
std::string EdxNameField(std::string name) {
  std::replace(name.begin(), name.end(), '\'', '_');
  return name;
}

std::string_view ComponentLetter(Component component) {
  return component == Component::Horizontal ? " h  " : " v  ";
}

}  // namespace

const std::array<double, 461>& ComponentField(const PatternDocument& doc, Component component) {
  return component == Component::Horizontal ? doc.HorizontalField : doc.VerticalField;
}

std::string UnnormalisableMessage(Component component) {
  return std::string("The ") + (component == Component::Horizontal ? "horizontal" : "vertical") +
         " pattern has no value above 0, so it cannot be normalised to a maximum of 1 and "
         "nothing was saved.";
}

double SpreadsheetGainDb(double value) {
  if (!(value > 0)) return kSpreadsheetGainFloorDb;
  return 20.0 * std::log10(value);
}

WriteResult ExportProbeText(const PatternDocument& doc, Component component) {
  const auto& f = ComponentField(doc, component);
  LineWriter out(362 * 32);
  out << (component == Component::Horizontal ? "Horizontal Polarization" : "Vertical Polarization");
  out.EndLine();
  out << "Azimith  Field";
  out.EndLine();
  for (int a = 0; a < kAzimuths; ++a) {
    out << PrintForm(a) << "   " << PrintForm(f[static_cast<std::size_t>(a)]);
    out.EndLine();
  }
  return out.Finish();
}

WriteResult ExportComStudy(const PatternDocument& doc, Component component) {
  auto normalised = ComputeNormalised(ComponentField(doc, component));
  if (!normalised) return WriteResult{{}, UnnormalisableMessage(component), {}};
  LineWriter out(74 * 8);
  out << "Pattern RMS=" << HashFormatText(normalised->rms);
  out.EndLine();
  out << "Power Factor=" << HashFormatText(normalised->PowerFactor);
  out.EndLine();
  for (std::size_t a = 0; a < 360; a += 5) {
    out << FixedText(normalised->n[a], 3);
    out.EndLine();
  }
  return out.Finish();
}

WriteResult ExportSpreadsheet(const PatternDocument& doc, Component component) {
  const auto& f = ComponentField(doc, component);
  LineWriter out(361 * 28);
  out << "'Azmuth', 'Field Value', 'dB Gain'";
  out.EndLine();
  for (int a = 0; a < kAzimuths; ++a) {
    double v = f[static_cast<std::size_t>(a)];
    out << std::to_string(a) << ", " << FixedText(v, 3) << ", " << FixedText(SpreadsheetGainDb(v), 6);
    out.EndLine();
  }
  return out.Finish();
}

WriteResult ExportEdx(const PatternDocument& doc, Component component) {
  auto normalised = ComputeNormalised(ComponentField(doc, component));
  if (!normalised) return WriteResult{{}, UnnormalisableMessage(component), {}};
  LineWriter out(361 * 16);
  out << "'"
      << EdxNameField(TrimBlanks(doc.HeaderFields[field::CallSign]) +
                      TrimBlanks(doc.HeaderFields[field::FigureNumber]))
      << ComponentLetter(component) << "',1.00,1";
  out.EndLine();
  for (int a = 0; a < kAzimuths; ++a) {
    // The azimuth right-aligned in three places, then five blanks.
    char lead[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::to_chars(lead + (a < 10 ? 2 : a < 100 ? 1 : 0), lead + 3, a);
    out << std::string_view(lead, sizeof lead);
    out.Fixed(normalised->n[static_cast<std::size_t>(a)], 3).EndLine();
  }
  return out.Finish();
}

WriteResult ExportPattern(ExportFormat format, const PatternDocument& doc, Component component) {
  switch (format) {
    case ExportFormat::ProbeText: return ExportProbeText(doc, component);
    case ExportFormat::ComStudy: return ExportComStudy(doc, component);
    case ExportFormat::Spreadsheet: return ExportSpreadsheet(doc, component);
    case ExportFormat::Edx: return ExportEdx(doc, component);
  }
  return WriteResult{{}, "Unknown export format.", {}};
}

}  // namespace vantrel
