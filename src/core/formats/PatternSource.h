#pragma once
// What a reader of another maker's format hands on: the file's descriptive fields
// and its pattern cuts, each a list of angles with relative field values, before
// they are placed on the whole degrees of our document.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/PatternFormats.h"

namespace vantrel {

// An azimuth cut is a pattern round the horizon; an elevation cut is one in a
// vertical plane (MSI VERTICAL, EDX elevation slices, NSMA EL cuts). Our vertical
// component is the vertically polarised azimuth pattern, never an elevation cut.
enum class CutPlane { Azimuth, Elevation, Other };
enum class CutPolarisation { Unknown, Horizontal, Vertical, Other };

struct PatternPoint {
  double angle = 0;  // degrees as written
  double field = 0;  // relative field (linear, 1 = the file's maximum or reference)
};

struct PatternCut {
  CutPlane plane = CutPlane::Azimuth;
  CutPolarisation polarisation = CutPolarisation::Unknown;
  std::string label;                 // how the file names it: "HORIZONTAL", "AZ H/H", ...
  int line = 0;                      // where it starts in the file
  double sliceAzimuth = 0;           // EDX elevation slices: the azimuth of the slice
  std::vector<PatternPoint> points;  // angles ascending, as the file has them
};

struct PatternSource {
  PatternFormat format = PatternFormat::Msi;
  std::string name;  // antenna name or model (UTF-8)
  std::string maker;
  std::string frequency;  // MHz, as text
  std::string comment;
  std::optional<double> gain;      // maximum gain as the file states it
  std::string gainUnit;            // "dBd" or "dBi"
  std::vector<std::string> notes;  // what the reader chose or passed over
  // Further descriptive lines as written (MSI: H_WIDTH, TILT, vendor keys, ...),
  // handed back when the same format is written again.
  std::vector<std::pair<std::string, std::string>> extra;
  std::vector<PatternCut> cuts;
};

}  // namespace vantrel
