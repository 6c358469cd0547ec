#pragma once
// Patterns of antennas not built yet: panels round a tower (an azimuth pattern)
// and bays on a mast (an elevation cut), each from its elements and their feeds.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/ElevationAnalysis.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

inline constexpr int kMaxDesignElements = 64;
inline constexpr double kSpeedOfLight = 299792458.0;  // m/s

// An element's pattern at the whole degrees 0..359 of its own bearing (0 is the
// direction the panel faces), relative field.
using AzimuthElement = std::array<double, kAzimuths>;

struct Panel {
  double azimuth = 0;    // the face it is on, degrees true
  double radius = 0;     // from the tower centre, metres
  double amplitude = 1;  // relative field
  double phase = 0;      // degrees
};

struct AzimuthDesign {
  double frequencyMHz = 0;
  // The horizontally polarised element, and the vertically polarised one when
  // the element has it.
  AzimuthElement horizontal{};
  std::optional<AzimuthElement> vertical;
  std::vector<Panel> panels;
};

// The built-in panel: (1 + cos psi) / 2.
AzimuthElement CardioidElement();

// The field at azimuth `degrees` of an element, linear between whole degrees.
double ElementField(const AzimuthElement& element, double degrees);

// |sum a e^{j beta} g(phi - phi_i) e^{j k r cos(phi - phi_i)}| at the whole
// degrees, unnormalised.
std::array<double, kAzimuths> PanelArrayField(const AzimuthDesign& design, const AzimuthElement& element);

// The document of the design: both components normalised together to the larger
// maximum (the vertical stays empty when the element has none). False with a
// reason when every azimuth cancels.
bool SynthesiseAzimuth(const AzimuthDesign& design, PatternDocument& doc, std::string& error);

struct Bay {
  double amplitude = 1;  // relative field
  double phase = 0;      // degrees, added to the progressive phase of the tilt
};

struct ElevationDesign {
  double spacing = 0;  // between neighbouring bays, wavelengths
  double tilt = 0;     // electrical beam tilt, degrees below the horizon
  // The element's elevation pattern; none for the built-in cos(depression).
  std::optional<ElevationCut> element;
  std::vector<Bay> bays;  // bay 0 at the bottom
};

// The array factor times the element, normalised to 1, at depression `degrees`.
double BayArrayField(const ElevationDesign& design, double degrees);

// The step of the synthesised cut, degrees: fine enough that the beam's figures
// need no finer model.
inline constexpr double kElevationStep = 0.01;

// The cut -90..90 in kElevationStep, normalised to its maximum, labelled and
// polarised as `label` and horizontal. False with a reason when the array cancels
// in every direction.
bool SynthesiseElevation(const ElevationDesign& design, ElevationCut& cut, std::string& error);

// The directivity of an antenna with a circular azimuth pattern and elevation
// cut `cut` (its -90..90 half): D = 2 / integral F^2 cos(d) dd, F normalised to 1.
struct Directivity {
  double ratio = 0;  // times an isotropic radiator
  double dbi = 0;
  double dbd = 0;  // dBi - 2.15, over a half-wave dipole
};
std::optional<Directivity> VerticalDirectivity(const ElevationCut& cut);

}  // namespace vantrel
