#pragma once
// The pattern in 3D from its azimuth and elevation cuts, and the direction toward
// a point on the ground.
#include <optional>
#include <string>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

enum class Method3d {
  Product,        // E = H(phi) V(d)
  CrossWeighted,  // each cut's dB weighted by the other's linear power
};

// The normalised cuts the 3D field is built from: the horizontal component (the
// vertical when the horizontal is empty) and the cut nearest azimuth 0, each over
// its maximum (the cut's in front).
struct Cuts3d {
  std::array<double, kAzimuths> azimuth{};
  ElevationCut elevation;
  double elevationTop = 1;  // the cut's maximum in front
};
// None with a reason when the document has no azimuth pattern or no elevation cut.
std::optional<Cuts3d> CutsOf(const PatternDocument& doc, std::string& error);

// The relative field toward azimuth `phi` and depression `d` (-90..90), degrees.
double Field3d(const Cuts3d& cuts, double phi, double d, Method3d method);

// The field every `grid` degrees: azimuth 0 up to below 360, depression -90 to 90,
// one row of depressions an azimuth.
struct Grid3d {
  double grid = 1;
  std::size_t azimuths = 0, depressions = 0;
  std::vector<double> field;  // field[azimuth * depressions + depression]
  double Azimuth(std::size_t i) const { return static_cast<double>(i) * grid; }
  double Depression(std::size_t j) const { return -90 + static_cast<double>(j) * grid; }
};
Grid3d Pattern3dGrid(const Cuts3d& cuts, double grid, Method3d method);

// azimuth,depression,relative_field,db every `grid` degrees: azimuth 0 up to
// below 360, depression -90 to 90.
std::string Pattern3dCsv(const Cuts3d& cuts, double grid, Method3d method);

// The depression (degrees) from a transmitter `heightM` above the ground toward a
// receiver `receiveM` above the ground `distanceKm` away along the earth, on the
// 4/3-earth (radius 4/3 x 6371 km): the angle below the transmitter's horizontal.
inline constexpr double kEffectiveEarthRadiusKm = 4.0 / 3.0 * 6371.0;
double DepressionToward(double heightM, double receiveM, double distanceKm);

}  // namespace vantrel
