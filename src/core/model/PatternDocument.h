#pragma once
// The one loaded antenna pattern and the view state that lives next to it.
#include <array>
#include <optional>
#include <string>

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
inline constexpr int SketchApplies = 14;   // "y" / "n"
inline constexpr int BracketFitted = 15;   // "y" / "n"
inline constexpr int Trailer16 = 16;
inline constexpr int MountKind = 17;       // "l" leg / "f" face, case-sensitive
inline constexpr int BracketAzimuth = 18;  // blank-signed number text
inline constexpr int LegAzimuth = 19;      // blank-signed number text
inline constexpr int LegOrientation = 20;  // blank-signed number text
inline constexpr int FaceOrientation = 21; // blank-signed number text
}  // namespace field

struct PatternDocument {
  std::array<std::string, 26> HeaderFields{};
  // 0..359 = azimuth, 360 = closing copy of 0 written by the redraw, 361..460 unused.
  std::array<double, 461> HorizontalField{};
  std::array<double, 461> VerticalField{};
  std::array<std::string, 361> HorizontalDb{};
  std::array<std::string, 461> VerticalDb{};  // 360 = closing copy of 0
  std::string antitext;  // anti-rotation bracket azimuth, 0..360
  std::string Textaz;    // rotation since the last .FIG load
  std::string Text3;     // "1" once rotated since the last load

  // Element 360 of both field arrays and of VerticalDb becomes a copy of element 0.
  void WriteClosingCopies();
};

// Main-window state next to the document that is not window geometry.
struct ViewState {
  double ZoomFactor = 0.0;
  double PlotScale = 0.0;                // 1 or 0.5 after the first redraw
  std::optional<double> LicensedErpKw;   // none until the user types one
  std::array<double, 721> SineTable{};   // sin(i * 3.14159/180), i = 0..720
  std::array<double, 721> CosineTable{};
  int SavedPrinterOrientation = 0;
  int PrinterFontIndex = 0;
};

// The angle advances by repeated addition of 3.14159/180 (not exact pi), as the
// printed sheet's geometry was laid out with these values.
void FillSineCosineTables(ViewState& view);

// "City#Figure" style caption used by the main and list windows: field 1, "#", field 2.
std::string PatternCaption(const PatternDocument& doc);

}  // namespace vantrel
