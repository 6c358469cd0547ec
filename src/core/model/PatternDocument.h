#pragma once
// The one loaded antenna pattern and the view state that lives next to it.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int kAzimuths = 360;

// Index meanings of HeaderFields.
namespace field {
inline constexpr int City = 0;
inline constexpr int CallSign = 1;
inline constexpr int FigureNumber = 2;
inline constexpr int Frequency = 3;
inline constexpr int AntennaType = 4;
inline constexpr int TowerType = 5;
inline constexpr int Orientation = 6;
inline constexpr int Date = 7;
inline constexpr int Mounting = 8;
inline constexpr int IndexPlate = 10;
inline constexpr int Comments = 13;
inline constexpr int SketchApplies = 14;  // "y" / "n"
inline constexpr int BracketFitted = 15;  // "y" / "n"
inline constexpr int Trailer16 = 16;
inline constexpr int MountKind = 17;        // "l" leg / "f" face, case-sensitive
inline constexpr int BracketAzimuth = 18;   // blank-signed number text
inline constexpr int LegAzimuth = 19;       // blank-signed number text
inline constexpr int LegOrientation = 20;   // blank-signed number text
inline constexpr int FaceOrientation = 21;  // blank-signed number text
}  // namespace field

// One elevation cut: the pattern in a vertical plane. Angles are depression
// angles, degrees below the horizon (negative above it), -180..180 ascending: 0 is
// the horizon in front, 90 straight down, +-180 the horizon behind. Each format's
// own convention is turned into this one when read and back when written (see
// core/formats/Elevation.h).
struct ElevationPoint {
  double depression = 0;
  double field = 0;  // relative field, as the file gave it
};
enum class ElevationPolarisation { Unknown, Horizontal, Vertical };
struct ElevationCut {
  std::string label;              // how the file named it: "VERTICAL", "EL H/H", ...
  std::optional<double> azimuth;  // the azimuth of the plane, when the file gives one
  ElevationPolarisation polarisation = ElevationPolarisation::Unknown;
  std::vector<ElevationPoint> points;
};

struct PatternDocument {
  std::array<std::string, 26> HeaderFields{};
  // 0..359 = azimuth, 360 = closing copy of 0 written by the redraw, 361..460 unused.
  std::array<double, 461> HorizontalField{};
  std::array<double, 461> VerticalField{};
  std::array<std::string, 361> HorizontalDb{};
  std::array<std::string, 461> VerticalDb{};  // 360 = closing copy of 0
  // Azimuth of the tower leg that carries the anti-rotation bracket, 0..360; none
  // when the file gave no bracket item.
  std::optional<double> antitext;
  // Degrees rotated since the last .FIG load; none before the first one.
  std::optional<double> Textaz;
  bool Text3 = false;  // rotated since the last load
  // The elevation cuts another maker's file brought (one, or one per azimuth for
  // formats with slices). Never one of the two azimuth components above.
  std::vector<ElevationCut> ElevationCuts;
  // False where nothing shows the dB texts (a batch export or conversion): reading
  // and the operations then leave them as they are, which spares 720 logarithms
  // and texts a file.
  bool KeepsDbTexts = true;

  // Element 360 of both field arrays and of VerticalDb becomes a copy of element 0.
  void WriteClosingCopies();
};

// Field 17, compared case-sensitively: "l" tower leg, "f" tower face, any other
// text neither (no mounting sentence, no turned sketch).
enum class MountKind { Leg, Face, Other };
MountKind MountKindOf(const PatternDocument& doc);

// Fields 14 (the mounting sentences and sketch apply) and 15 (a bracket is
// fitted) hold "y" or "n"; any other text is neither, and the sheets treat that
// differently from both.
enum class YesNo { Yes, No, Other };
YesNo SketchAnswer(const PatternDocument& doc);
YesNo BracketAnswer(const PatternDocument& doc);

// Field 10 reads as 1: the tower has a rotatable index plate.
bool IndexPlateRotatable(const PatternDocument& doc);

// Main-window state next to the document that is not window geometry.
struct ViewState {
  double ZoomFactor = 0.0;
  double PlotScale = 0.0;               // 1 or 0.5 after the first redraw
  std::optional<double> LicensedErpKw;  // none until the user types one
  std::array<double, 721> SineTable{};  // sin(i * 3.14159/180), i = 0..720
  std::array<double, 721> CosineTable{};
  int SavedPrinterOrientation = 0;
  int PrinterFontIndex = 0;
};

// What a dB text becomes for a value of 0 or below, which has no logarithm.
enum class NonPositiveDb {
  KeepPrevious,  // the reader: the element keeps the text it had
  Clear,         // List, scaling and rotation: an empty text, never a stale one
};

// The dB texts of azimuths 0..359 from the field values, unless the document
// keeps none.
void RefreshDbTexts(PatternDocument& doc, NonPositiveDb policy);

// The angle advances by repeated addition of 3.14159/180 (not exact pi), as the
// printed sheet's geometry was laid out with these values.
void FillSineCosineTables(ViewState& view);

// "City#Figure" style caption used by the main and list windows: field 1, "#", field 2.
std::string PatternCaption(const PatternDocument& doc);

}  // namespace vantrel
