#include "core/sheet/TowerSketch.h"

#include <cmath>

#include "core/model/NumberText.h"
#include "core/sheet/ScreenSheet.h"
#include "core/sheet/SheetGeometry.h"

namespace vantrel {
namespace {

// Lengths are fractions of a base of 2000 twips and do not follow the zoom.
constexpr double kTowerRadius = 500;    // 0.25: circumradius of the triangle
constexpr double kArmLength = 500;      // 0.25: leg mount arm
constexpr double kFaceArmStart = 260;   // 0.13: just outside the face
constexpr double kFaceArmEnd = 800;     // 0.4
constexpr double kOctagonRadius = 300;  // 0.15
constexpr double kElementHalf = 260;    // 0.13
constexpr double kBracketOnArm = 140;   // 0.07

void Add(std::vector<SketchLine>& out, CompassPoint a, CompassPoint b) {
  out.push_back({a.x, a.y, b.x, b.y});
}

void Triangle(std::vector<SketchLine>& out, CompassPoint c, double firstVertex) {
  CompassPoint v0 = Toward(c, kTowerRadius, firstVertex);
  CompassPoint v1 = Toward(c, kTowerRadius, firstVertex - 120);
  CompassPoint v2 = Toward(c, kTowerRadius, firstVertex - 240);
  Add(out, v0, v1);
  Add(out, v1, v2);
  Add(out, v2, v0);
}

// The octagon's vertices lie at g +- 22.5, 67.5, 112.5, 157.5 from e, so a flat
// side faces along the arm; traced from g - 22.5 in steps of -45.
void Antenna(std::vector<SketchLine>& out, CompassPoint e, double g, int chords) {
  CompassPoint from = Toward(e, kOctagonRadius, g - 22.5);
  for (int i = 1; i <= chords; ++i) {
    CompassPoint to = Toward(e, kOctagonRadius, g - 22.5 - 45.0 * i);
    Add(out, from, to);
    from = to;
  }
  Add(out, Toward(e, kElementHalf, g - 90), Toward(e, kElementHalf, g + 90));
}

}  // namespace

CompassPoint Toward(CompassPoint from, double distance, double degrees) {
  double rad = degrees * 3.141592654 / 180;
  return {from.x + distance * std::sin(rad), from.y - distance * std::cos(rad)};
}

std::vector<SketchLine> TowerSketchLines(CompassPoint c, const TowerMount& m) {
  std::vector<SketchLine> out;
  if (m.face) {
    const double o = m.direction;
    Triangle(out, c, o + 60);  // the face between the first two vertices faces o
    CompassPoint e = Toward(c, kFaceArmEnd, o);
    Add(out, Toward(c, kFaceArmStart, o), e);
    Antenna(out, e, o, m.octagonChords);
  } else {
    const double a = m.direction;
    CompassPoint v = Toward(c, kTowerRadius, m.leg);
    Triangle(out, c, m.leg);
    if (m.bracket) Add(out, Toward(c, kTowerRadius, m.bracketLeg), Toward(v, kBracketOnArm, a));
    CompassPoint e = Toward(v, kArmLength, a);
    Add(out, v, e);
    Antenna(out, e, a, m.octagonChords);
  }
  return out;
}

TowerMount ScreenTowerMount(const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  TowerMount m;
  m.face = MountKindOf(doc) == MountKind::Face;
  m.leg = ReadNumber(hf[field::LegAzimuth]);
  m.direction = m.face ? ReadNumber(hf[field::Orientation]) : ReadNumber(hf[field::LegOrientation]);
  m.bracket = !m.face && BracketAnswer(doc) != YesNo::No;
  m.bracketLeg = ReadNumber(hf[field::BracketAzimuth]);
  m.octagonChords = 8;
  return m;
}

TowerMount PrintedTowerMount(const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  const MountKind kind = MountKindOf(doc);
  double orientation = ReadNumber(hf[field::Orientation]);
  double a = kind == MountKind::Face ? orientation + 60 : kind == MountKind::Leg ? orientation : 0;
  if (a > 360) a -= 360;

  TowerMount m;
  m.face = kind == MountKind::Face;
  m.leg = ReadNumber(hf[field::LegAzimuth]);
  m.direction = m.face ? a - 60 : a;
  m.bracket = !m.face && BracketAnswer(doc) != YesNo::No;
  m.bracketLeg = ReadNumber(hf[field::BracketAzimuth]);
  m.octagonChords = 10;
  return m;
}

void DrawTowerSketch(Canvas& canvas, const PatternDocument& doc, const ViewState& view) {
  SheetGeometry g(view);
  canvas.SetDrawWidth(2);
  for (const SketchLine& l : TowerSketchLines({g.cx, g.cy}, ScreenTowerMount(doc)))
    canvas.Line(Single(l.x1), Single(l.y1), Single(l.x2), Single(l.y2));
}

}  // namespace vantrel
