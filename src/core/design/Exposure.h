#pragma once
// RF exposure near a tower by the far-field estimate of FCC OET Bulletin 65, set
// against the maximum permissible exposure of 47 CFR 1.1310.
#include <optional>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

inline constexpr double kExposureHeightAboveGround = 2;  // metres: a person's head

struct ExposureLimits {
  double general = 0;       // general population / uncontrolled, uW/cm^2
  double occupational = 0;  // occupational / controlled, uW/cm^2
};
// None outside 0.3 MHz .. 100 GHz, where the table gives no limit.
std::optional<ExposureLimits> MpeLimits(double frequencyMHz);

struct ExposureInput {
  double erpHorizontalKw = 0;
  double erpVerticalKw = 0;
  double heightM = 0;  // centre of radiation above the ground
  double reflection = 1.6;
  // Relative field toward a depression (degrees), normalised to 1; none: 1 everywhere.
  const ElevationCut* horizontalCut = nullptr;
  const ElevationCut* verticalCut = nullptr;
};

struct ExposurePoint {
  double distance = 0;    // from the tower base along the ground, m
  double depression = 0;  // from the centre of radiation, degrees
  double fieldH = 1, fieldV = 1;
  double density = 0;  // uW/cm^2
};

// S = r^2 x 1.64 x ERP x F^2 / (4 pi R^2) at 2 m above the ground, `distance`
// metres from the base; R from the centre of radiation.
ExposurePoint ExposureAt(const ExposureInput& in, double distance);

struct ExposureResult {
  ExposureLimits limits;
  std::vector<ExposurePoint> rows;  // every step from the base
  // The largest density from the base to the last row, searched ten times finer
  // than the rows (at most every 0.1 m), so a peak between rows is not missed.
  ExposurePoint maximum;
  double percentGeneral = 0, percentOccupational = 0;  // of the maximum
  bool Exceeded() const { return percentGeneral > 100; }
};
ExposureResult ExposureTable(const ExposureInput& in, const ExposureLimits& limits, double step, double to);

// The cut's field at `depression` over its maximum in front.
double NormalisedCutField(const ElevationCut& cut, double depression);

}  // namespace vantrel
