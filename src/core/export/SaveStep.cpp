/*
 * Supplies the wording and file names around an export, and for the normalising formats the
 * question asked first. The suffix chosen by SaveStepFor is what DefaultExportName appends.
 * ConfirmExport runs the same ComputeNormalised as the ComStudy and EDX writers, so the power
 * factor it shows, or its refusal, agrees with theirs for the same document and component. Nothing
 * is written to disk and no state is kept.
 */
#include "core/export/SaveStep.h"

#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"

namespace vantrel {

SaveStepParameters SaveStepFor(ExportFormat format, Component component) {
  const bool h = component == Component::Horizontal;
  switch (format) {
    case ExportFormat::ProbeText:
      return {h ? "Save Horizontal Text File" : "Save Vertical Text File", "Probe Text File (*.txt)", "*.txt",
              h ? "h.txt" : "v.txt"};
    case ExportFormat::Spreadsheet:
      return {h ? "Save Horizontal CSV File" : "Save Vertical CSV File", "Comma Delimited Text (*.csv)",
              "*.csv", h ? "h.csv" : "v.csv"};
    case ExportFormat::Edx:
      return {h ? "Save Horizontal EDX File" : "Save Vertical EDX File", "EDX Pattern File (*.pat)", "*.pat",
              h ? "h.pat" : "v.pat"};
    case ExportFormat::ComStudy:
      return {h ? "Save Horizontal ComStudy File" : "Save Vertical ComStudy File",
              "ComStudy Pattern File (*.pat)", "*.pat", h ? "h.pat" : "v.pat"};
  }
  return {};
}

// Leaves characters inside the fields alone: "AB/1" keeps its slash until PlainFileName replaces
// it.
std::string DefaultExportName(const PatternDocument& doc, std::string_view nameSuffix) {
  return TrimBlanks(doc.HeaderFields[field::CallSign]) + TrimBlanks(doc.HeaderFields[field::FigureNumber]) +
         std::string(nameSuffix);
}

std::string PlainFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Unsigned, because where char is signed a UTF-8 byte from 0x80 up would be negative and pass
    // for a control below 0x20.
    const auto c = static_cast<unsigned char>(name[i]);
    // 0xC2 also leads printable characters such as U+00A9 (C2 A9), hence the range test on the
    // second byte.
    const bool c1 = c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (c1) {
      out += '_';  // U+0080..U+009F, the C1 controls, as two bytes of UTF-8
      ++i;
    } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
      out += '_';
    } else {
      out += name[i];
    }
  }
  if (!out.empty() && out[0] == '.') out[0] = '_';  // never a hidden file, never "." or ".."
  return out;
}

bool ExportNeedsConfirmation(ExportFormat format) {
  return format == ExportFormat::ComStudy || format == ExportFormat::Edx;
}

std::string_view ConfirmationCaption(ExportFormat format) {
  switch (format) {
    case ExportFormat::ComStudy: return "ComStudy Save";
    case ExportFormat::Edx: return "EDX Save";
    default: return {};
  }
}

std::string ConfirmationText(double powerFactor) {
  return "The pattern will be saved with a maximum field value of 1.000 and a Power Factor=" +
         HashFormatText(powerFactor) + ". Do you want to continue ?";
}

ExportConfirmation ConfirmExport(ExportFormat format, const PatternDocument& doc, Component component) {
  ExportConfirmation c;
  // The caption is set before the outcome is known, so an error box has its title too.
  c.caption = std::string(ConfirmationCaption(format));
  auto normalised = ComputeNormalised(ComponentField(doc, component));
  if (!normalised)
    c.error = UnnormalisableMessage(component);
  else
    c.text = ConfirmationText(normalised->PowerFactor);
  return c;
}

}  // namespace vantrel
