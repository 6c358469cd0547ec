#pragma once
// Putting a cut's points onto the whole degrees 0..359 of our document.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/formats/PatternSource.h"

namespace vantrel {

struct WholeDegrees {
  std::array<double, 360> field{};
  // False when every whole degree was given exactly and nothing else was given:
  // the values are then the file's own.
  bool resampled = false;
  std::string how;   // "72 points, 5-degree steps, -180..180 degrees" when resampled
  std::string note;  // set when one direction was given twice with two values
};

// `points` ascend within 0..360 or -180..180 (the readers check this). Azimuths are
// turned into 0..359; a value at 360 (or -180 beside 180) stands for the same
// direction as its partner and the first one written is kept. Every other whole
// degree is interpolated linearly in field, across the 0/360 seam as well.
WholeDegrees ResampleToWholeDegrees(std::span<const PatternPoint> points);

// The field at any azimuth of a whole-degree pattern, linear in field between
// neighbouring degrees (359 and 0 are neighbours).
double FieldAtAzimuth(std::span<const double> field360, double azimuth);

}  // namespace vantrel
