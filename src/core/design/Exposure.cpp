/*
 * Estimates power density at points along the ground from a tower and sets the peak against limits
 * that depend on frequency. ExposureTable calls ExposureAt for each row and again on a finer grid,
 * and ExposureAt gets each polarisation's relative field from NormalisedCutField. The caller
 * passes the limits in; they affect the percentages, not the densities.
 */
#include "core/design/Exposure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/formats/Elevation.h"

namespace vantrel {

std::optional<ExposureLimits> MpeLimits(double f) {
  // mW/cm^2 in the table; uW/cm^2 here.
  auto uw = [](double general, double occupational) {
    return ExposureLimits{general * 1000, occupational * 1000};
  };
  // Written as negations so that a NaN frequency also gives no limits.
  if (!(f >= 0.3) || !(f <= 100000)) return std::nullopt;
  if (f < 1.34) return uw(100, 100);
  if (f < 3) return uw(180 / (f * f), 100);
  if (f < 30) return uw(180 / (f * f), 900 / (f * f));
  if (f < 300) return uw(0.2, 1.0);
  if (f < 1500) return uw(f / 1500, f / 300);
  return uw(1.0, 5.0);
}

double NormalisedCutField(const ElevationCut& cut, double depression) {
  double top = 0;
  for (const ElevationPoint& p : cut.points)
    if (std::fabs(p.depression) <= 90 && std::isfinite(p.field)) top = std::max(top, p.field);
  // Also keeps an empty or all-zero cut from dividing by zero.
  if (!(top > 0)) return 0;
  bool held = false;
  double f = FieldAtDepressionOrEnd(cut, depression, held) / top;
  return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0;
}

ExposurePoint ExposureAt(const ExposureInput& in, double distance) {
  ExposurePoint p;
  p.distance = distance;
  // Negative when the centre is below 2 m, which makes the depression negative too.
  const double dz = in.heightM - kExposureHeightAboveGround;
  p.depression = std::atan2(dz, distance) * 180 / std::numbers::pi;
  if (in.horizontalCut) p.fieldH = NormalisedCutField(*in.horizontalCut, p.depression);
  if (in.verticalCut) p.fieldV = NormalisedCutField(*in.verticalCut, p.depression);
  double r2 = dz * dz + distance * distance;
  // Right under a centre of radiation 2 m up there is no far field to estimate;
  // half a metre keeps the figure finite and far above any limit.
  r2 = std::max(r2, 0.25);
  double erpW = 1000 * (in.erpHorizontalKw * p.fieldH * p.fieldH + in.erpVerticalKw * p.fieldV * p.fieldV);
  // With 1 kW horizontal only, no cuts, reflection 1.6, height 32 m and distance 40 m, r2 is 2500
  // and this gives about 0.134 W/m^2.
  double wm2 = in.reflection * in.reflection * 1.64 * erpW / (4 * std::numbers::pi * r2);
  p.density = wm2 * 100;  // 1 W/m^2 = 100 uW/cm^2
  return p;
}

ExposureResult ExposureTable(const ExposureInput& in, const ExposureLimits& limits, double step, double to) {
  ExposureResult r;
  r.limits = limits;
  // The small addend keeps the last row when division falls just short: 0.3 / 0.1 comes out below
  // 3. `step` must be positive and `to` not negative, or front() below has no row.
  const auto rows = static_cast<long>(std::floor(to / step + 1e-9));
  for (long i = 0; i <= rows; ++i) r.rows.push_back(ExposureAt(in, static_cast<double>(i) * step));
  const double fine = std::min(step / 10, 0.1);
  const auto points = static_cast<long>(std::floor(to / fine + 1e-9));
  r.maximum = r.rows.front();
  for (long i = 1; i <= points; ++i) {
    ExposurePoint p = ExposureAt(in, static_cast<double>(i) * fine);
    if (p.density > r.maximum.density) r.maximum = p;
  }
  // Rows can lie off the fine grid: step 1.25 searches every 0.1 m and skips 1.25.
  for (const ExposurePoint& p : r.rows)
    if (p.density > r.maximum.density) r.maximum = p;
  r.percentGeneral = 100 * r.maximum.density / limits.general;
  r.percentOccupational = 100 * r.maximum.density / limits.occupational;
  return r;
}

}  // namespace vantrel
