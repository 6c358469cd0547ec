#include "core/ops/DocumentOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"

namespace vantrel {
namespace {

// A header angle plus r, brought once into range: above 360 loses 360, below 0
// gains 360, each giving blank-signed text; exactly 360 stays.
std::string TurnHeaderAngle(const std::string& text, double r) {
  double v = ReadNumber(NumberText(ReadNumber(text) + r));
  std::string out = NumberText(v);
  if (v > 360) {
    v -= 360;
    out = BlankSignedText(v);
  }
  if (v < 0) out = BlankSignedText(v + 360);
  return out;
}

// Takes 360 off while above 360, then adds 360 while below 0 (so 720 gives 360).
// Past a billion degrees a step of 360 no longer changes a double, so the
// remainder is taken at once instead of looping for ever on a damaged file's angle.
double WrapIntoCircle(double v) {
  while (v > 360) v = v > 1e9 ? std::fmod(v, 360.0) + 360 : v - 360;
  while (v < 0) v = v < -1e9 ? std::fmod(v, 360.0) : v + 360;
  return v + 0.0;  // no "-0" text
}

}  // namespace

void ScalePattern(PatternDocument& doc, ScaleMode mode) {
  PatternStatistics v = ComputeStatistics(doc.VerticalField);
  PatternStatistics h = ComputeStatistics(doc.HorizontalField);
  // Nothing is divided while the maximum it is judged by is 0.01 or below.
  auto divide = [](std::array<double, 461>& f, double maximum, double by) {
    if (!(maximum > 0.01)) return;
    for (std::size_t a = 0; a < 360; ++a) f[a] /= by;
  };
  if (mode == ScaleMode::Together) {
    const double top = std::max(h.maximum, v.maximum);
    divide(doc.VerticalField, top, top);
    divide(doc.HorizontalField, top, top);
  } else {
    divide(doc.VerticalField, v.maximum, mode == ScaleMode::Rms ? v.rms : v.maximum);
    divide(doc.HorizontalField, h.maximum, mode == ScaleMode::Rms ? h.rms : h.maximum);
  }
  RefreshDbTexts(doc, NonPositiveDb::Clear);
}

bool RotationAnswerAccepted(std::string_view answer) {
  double v = ReadNumber(answer);
  return v >= -359 && v <= 359;
}

void RotatePattern(PatternDocument& doc, double degrees) {
  double r = degrees;
  if (r < 0) r += 360;

  doc.Textaz = ThroughNumberText(doc.Textaz.value_or(0) + r);
  auto& hf = doc.HeaderFields;
  hf[field::Orientation] = TurnHeaderAngle(hf[field::Orientation], r);
  hf[field::BracketAzimuth] = NumberText(ReadNumber(hf[field::BracketAzimuth]) + r);

  doc.antitext = ThroughNumberText(WrapIntoCircle(doc.antitext.value_or(0) + r));

  hf[field::BracketAzimuth] = TurnHeaderAngle(hf[field::BracketAzimuth], 0);
  hf[field::LegAzimuth] = TurnHeaderAngle(hf[field::LegAzimuth], r);
  hf[field::LegOrientation] = TurnHeaderAngle(hf[field::LegOrientation], r);
  doc.Text3 = true;

  // A fractional angle shifts by whole degrees so every azimuth gets exactly one value.
  auto shift = static_cast<std::size_t>(((RoundHalfEven(r) % 360) + 360) % 360);
  std::array<double, 360> vertical{}, horizontal{};
  for (std::size_t a = 0; a < 360; ++a) {
    vertical[(a + shift) % 360] = doc.VerticalField[a];
    horizontal[(a + shift) % 360] = doc.HorizontalField[a];
  }
  std::copy(vertical.begin(), vertical.end(), doc.VerticalField.begin());
  std::copy(horizontal.begin(), horizontal.end(), doc.HorizontalField.begin());
  // Elevation slices taken at an azimuth turn with the pattern.
  for (ElevationCut& cut : doc.ElevationCuts)
    if (cut.azimuth) cut.azimuth = std::fmod(*cut.azimuth + static_cast<double>(shift), 360.0);

  RefreshDbTexts(doc, NonPositiveDb::Clear);
}

namespace {

// The cut's field at `depression`, linear between its points (sorted by
// depression), the nearer end's value beyond them.
double CutField(const std::vector<ElevationPoint>& p, double depression) {
  if (depression <= p.front().depression) return p.front().field;
  if (depression >= p.back().depression) return p.back().field;
  auto it = std::lower_bound(p.begin(), p.end(), depression,
                             [](const ElevationPoint& a, double d) { return a.depression < d; });
  const ElevationPoint& b = *it;
  const ElevationPoint& a = *(it - 1);
  if (b.depression == a.depression) return b.field;
  return a.field + (b.field - a.field) * (depression - a.depression) / (b.depression - a.depression);
}

}  // namespace

void TiltPattern(PatternDocument& doc, const TiltBy& tilt) {
  const ElevationCut* cut = nullptr;
  for (const ElevationCut& c : doc.ElevationCuts) {
    if (c.points.empty()) continue;
    double az = std::fabs(std::remainder(c.azimuth.value_or(0), 360.0));
    if (!cut || az < std::fabs(std::remainder(cut->azimuth.value_or(0), 360.0))) cut = &c;
  }
  if (!cut) return;
  double top = 0;
  for (const ElevationPoint& q : cut->points)
    if (std::fabs(q.depression) <= 90 && std::isfinite(q.field)) top = std::max(top, q.field);
  if (!(top > 0)) return;
  const double rad = std::numbers::pi / 180;
  const double sd = std::sin(tilt.depression * rad), cd = std::cos(tilt.depression * rad);
  const double st = std::sin(tilt.tilt * rad), ct = std::cos(tilt.tilt * rad);
  for (int az = 0; az < kAzimuths; ++az) {
    double s = std::clamp(sd * ct - cd * st * std::cos((az - tilt.toward) * rad), -1.0, 1.0);
    double f = CutField(cut->points, std::asin(s) / rad) / top;
    if (!std::isfinite(f) || f < 0) f = 0;
    doc.HorizontalField[static_cast<std::size_t>(az)] *= f;
    doc.VerticalField[static_cast<std::size_t>(az)] *= f;
  }
  doc.WriteClosingCopies();
  RefreshDbTexts(doc, NonPositiveDb::Clear);
}

void ApplyPatternOps(PatternDocument& doc, const std::vector<PatternOp>& ops) {
  for (const PatternOp& op : ops) {
    if (const auto* rotate = std::get_if<RotateBy>(&op))
      RotatePattern(doc, rotate->degrees);
    else if (const auto* tilt = std::get_if<TiltBy>(&op))
      TiltPattern(doc, *tilt);
    else
      ScalePattern(doc, std::get<ScaleBy>(op).mode);
  }
}

std::string BuildCommentsText(const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  const MountKind kind = MountKindOf(doc);
  const YesNo sketch = SketchAnswer(doc);
  std::string b;
  if (kind == MountKind::Leg && sketch == YesNo::Yes)
    b = hf[field::Comments] + " The antenna is mounted on the " + hf[field::LegAzimuth] + "°" +
        " tower leg. ";
  if (kind == MountKind::Face && sketch == YesNo::Yes)
    b = hf[field::Comments] + " The antenna is mounted on the " + hf[field::Orientation] + "°" +
        " tower face. ";
  if (kind == MountKind::Leg && BracketAnswer(doc) == YesNo::Yes)
    b += " The anti-rotation bracket is attached to the " + OptionalNumberText(doc.antitext) + "°" +
         " tower leg. ";
  if (sketch == YesNo::No) b = hf[field::Comments];

  std::string caption = "Comments: " + b;
  if (doc.Textaz.value_or(0) != 0)
    caption += " Pattern rotated " + NumberText(*doc.Textaz) + "°" + ". Comments may not include rotation. ";
  if (doc.Text3 && IndexPlateRotatable(doc))
    caption = "Comments: " + b + " This tower has a rotatable index plate. ";
  return caption;
}

}  // namespace vantrel
