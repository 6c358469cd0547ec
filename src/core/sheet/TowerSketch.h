#pragma once
// The plan view of the tower mounting: the tower's triangular cross-section, the
// mounting arm, the antenna as an octagon with a line across it for its element,
// and for a leg mount the anti-rotation bracket. The screen sheet and the printed
// page draw the same shape round their plot centres; they differ in where the leg
// mount takes its antenna direction from and in how often the octagon is traced.
#include <vector>

#include "core/canvas/Canvas.h"
#include "core/model/PatternDocument.h"

namespace vantrel {

struct SketchLine {
  Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Compass directions: degrees clockwise from north (up); the point at distance d
// from (x, y) in direction alpha is (x + d sin alpha, y - d cos alpha).
struct CompassPoint {
  Twips x = 0, y = 0;
};
CompassPoint Toward(CompassPoint from, double distance, double degrees);

struct TowerMount {
  bool face = false;      // face mount; otherwise a leg mount
  double leg = 0;         // L: azimuth of the leg carrying the antenna (leg mount)
  double direction = 0;   // A (leg mount) or O (face mount): where the antenna points
  bool bracket = false;   // leg mount only: draw the anti-rotation bracket
  double bracketLeg = 0;  // B: azimuth of the leg carrying the bracket
  int octagonChords = 8;  // the printed sketch traces two sides twice (10)
};

// The lines of the sketch in drawing order: triangle, bracket (leg mount),
// arm, octagon, element.
std::vector<SketchLine> TowerSketchLines(CompassPoint centre, const TowerMount& mount);

// The screen sheet's reading of the header: L = field 19, A = field 20, O = field 6,
// B = field 18, the bracket unless field 15 is "n", a face mount when field 17 is "f".
// The bracket always starts at the vertex of its own leg B.
TowerMount ScreenTowerMount(const PatternDocument& doc);
// The printed page's reading: the direction from field 6 (plus 60 for a face
// mount, 0 when field 17 is neither "f" nor "l", less 360 once when above 360).
TowerMount PrintedTowerMount(const PatternDocument& doc);

}  // namespace vantrel
