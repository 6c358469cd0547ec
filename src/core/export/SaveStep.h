#pragma once
// What the save step of every export needs besides the file's bytes: the dialog's
// title and filter, the proposed file name, and for the normalising formats the
// confirmation box. Shared by the viewer's menu commands and the command line.
#include <optional>
#include <string>
#include <string_view>

#include "core/export/Export.h"

namespace vantrel {

struct SaveStepParameters {
  std::string_view title;              // "Save Horizontal Text File"
  std::string_view filterDescription;  // "Probe Text File (*.txt)"
  std::string_view filterPattern;      // "*.txt"
  std::string_view nameSuffix;         // "h.txt"
};

SaveStepParameters SaveStepFor(ExportFormat format, Component component);

// Call sign and figure number, each with blanks removed at both ends, then the
// suffix: "AB177h.txt", or "h.txt" when both are empty.
std::string DefaultExportName(const PatternDocument& doc, std::string_view nameSuffix);
// A name made from file contents used as a file name without a dialog: folder
// separators and control characters (C0, DEL and the C1 controls U+0080..U+009F)
// become "_", and so does a leading ".", so a call sign such as "AB/1" or ".."
// can never lead outside the folder the name is meant for nor make a hidden file.
std::string PlainFileName(std::string_view name);

// ComStudy and EDX normalise the pattern and ask first; probe text and CSV do not.
bool ExportNeedsConfirmation(ExportFormat format);
// "ComStudy Save" or "EDX Save" (empty for the other formats).
std::string_view ConfirmationCaption(ExportFormat format);
// "The pattern will be saved with a maximum field value of 1.000 and a Power
// Factor=3.967. Do you want to continue ?"
std::string ConfirmationText(double powerFactor);

// The confirmation box of a normalising export, or the sentence saying why the
// component cannot be exported (WriteResult::error holds it; bytes stay empty).
struct ExportConfirmation {
  std::string caption;
  std::string text;
  std::string error;
  bool Ok() const { return error.empty(); }
};
ExportConfirmation ConfirmExport(ExportFormat format, const PatternDocument& doc, Component component);

}  // namespace vantrel
