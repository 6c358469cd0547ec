#pragma once
// Elevation cuts between each format's own angle convention and ours, and the
// field of a cut at any angle.
//
// | format        | zero                | positive             | range                   |
// |---------------|---------------------|----------------------|-------------------------|
// | ours          | horizon in front    | below the horizon    | -180..180               |
// | MSI VERTICAL  | horizon in front    | below the horizon    | 0..359 (270 = straight  |
// |               |                     |                      | up, 180 = horizon back) |
// | NSMA EL cut   | horizon in front    | above the horizon    | -180..180 (-90 = down)  |
// | EDX slice     | horizon at the      | above the horizon    | -90..90; the far side   |
// |               | slice's azimuth     |                      | is the slice at az+180  |
#include <optional>
#include <string>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

// MSI VERTICAL angle (0..360) -> depression (-180..180], and back into 0..359.
double DepressionFromMsi(double angle);
double MsiFromDepression(double depression);
// NSMA and EDX give elevation angles: above the horizon is positive.
inline double DepressionFromElevation(double elevation) { return elevation == 0 ? 0 : -elevation; }

// A cut from points in any order: sorted by depression, angles outside -180..180
// folded into it; a direction given twice keeps the first value written.
ElevationCut MakeElevationCut(std::string label, std::vector<ElevationPoint> points);

// True when the cut runs round the whole vertical plane: the gap across the
// horizon behind (+-180) is no wider than the widest gap between its points.
bool ElevationCutClosed(const ElevationCut& cut);

// The field at a depression angle, linear in field between the neighbouring
// points (across +-180 for a closed cut); none outside what the cut covers.
std::optional<double> FieldAtDepression(const ElevationCut& cut, double depression);
// The same, but outside the cut the value at its nearer end; `held` is then set.
double FieldAtDepressionOrEnd(const ElevationCut& cut, double depression, bool& held);

// The cut nearest azimuth 0 (a cut without an azimuth counts as 0) among those of
// `polarisation` (Unknown: any). None when there is no such cut.
std::optional<std::size_t> MainElevationCut(const std::vector<ElevationCut>& cuts,
                                            ElevationPolarisation polarisation);

// The whole vertical plane through cut `front`: the cut itself where it reaches,
// and for the far side (beyond 90 below or above) the cut at its azimuth + 180
// when the document has one with the same polarisation.
ElevationCut WholePlane(const std::vector<ElevationCut>& cuts, std::size_t front);

// The cuts as slices of at most -90..90 at an azimuth each: a cut reaching beyond
// straight up or down gives the slice at its azimuth + 180 too, unless that
// slice is there already.
std::vector<ElevationCut> HalfPlaneSlices(const std::vector<ElevationCut>& cuts);

// "2.5 below to 10 above the horizon" for notes.
std::string DepressionRangeText(double from, double to);

}  // namespace vantrel
