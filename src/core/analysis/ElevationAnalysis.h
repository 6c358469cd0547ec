#pragma once
// The figures of one elevation cut: where the main beam points, how wide it is,
// its first null below and how well that null is filled, and the field toward the
// horizon. Angles are depression angles (below the horizon positive); only the
// half plane in front (-90..90) counts.
#include <optional>
#include <string>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

struct ElevationNull {
  double depression = 0;          // a point of the cut (the middle of a run of equal values)
  std::optional<double> depthDb;  // dB below the maximum; none for a field of 0
  double fillPercent = 0;         // the field there as a percentage of the maximum
};

struct ElevationFigures {
  double maximum = 0;
  double maximumDepression = 0;  // the point holding the maximum (the middle of a run)
  // Depression of the maximum, refined by the parabola through the highest
  // point and its neighbours.
  double beamTilt = 0;
  std::optional<double> halfPowerBeamwidth;  // none when the field never falls to max/sqrt(2) both ways
  std::optional<ElevationNull> firstNull;    // none when the field below the beam has no such minimum
  std::optional<double> horizonField;        // field at 0 over the maximum; none outside the cut
};

// Nothing for a cut without a point in front, a maximum of 0 or below, or a value
// that is not a finite number.
std::optional<ElevationFigures> AnalyseElevation(const ElevationCut& cut);

// The lines of `vantrel info`'s elevation table: a heading and a row per cut.
std::vector<std::string> ElevationTableLines(const std::vector<ElevationCut>& cuts);

}  // namespace vantrel
