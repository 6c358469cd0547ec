#pragma once
// Commands that change the document in memory: scaling and rotation, and the
// comments text built from the header. They touch the document only; a window
// that shows the values refreshes its own state afterwards.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/PatternDocument.h"

namespace vantrel {

enum class ScaleMode { Rms, Maximum, Together };
// Rms and Maximum divide each component whose maximum exceeds 0.01 by its RMS or
// maximum. Together divides both components by the composite maximum (the larger
// of the two maxima), keeping the ratio of vertical to horizontal; nothing is
// divided when that maximum is 0.01 or below. The dB texts are refreshed after.
void ScalePattern(PatternDocument& doc, ScaleMode mode);

// The rotation box accepts answers whose value lies in -359..359 (read as a number;
// an empty or non-numeric answer reads 0 and is accepted).
bool RotationAnswerAccepted(std::string_view answer);
// Rotates clockwise by `degrees` (-359..359): header angles, antitext, Textaz,
// Text3, the shift of both components (a fraction is rounded to the nearest whole
// degree, halves to even, so the shift stays a permutation) and the dB texts.
void RotatePattern(PatternDocument& doc, double degrees);

// One operation of a batch, read once from the command line.
struct RotateBy {
  double degrees = 0;
};
struct ScaleBy {
  ScaleMode mode = ScaleMode::Rms;
};
// The antenna tipped down by `tilt` degrees toward azimuth `toward`, seen from
// `depression` degrees below the horizon (see TiltPattern).
struct TiltBy {
  double tilt = 0;
  double toward = 0;
  double depression = 0;
};
using PatternOp = std::variant<RotateBy, ScaleBy, TiltBy>;

// The azimuth pattern seen at `depression` below the horizon once the antenna is
// tipped down by `tilt` toward `toward`: each azimuth phi keeps its field times the
// elevation cut's relative field at the antenna's own depression
// asin(sin d cos t - cos d sin t cos(phi - toward)). The cut is the document's
// first (nearest azimuth 0), linear in field, its end values held beyond it. A
// document without an elevation cut is left as it is (callers refuse it first).
void TiltPattern(PatternDocument& doc, const TiltBy& tilt);
// Applies `ops` in order.
void ApplyPatternOps(PatternDocument& doc, const std::vector<PatternOp>& ops);

// The comments box caption: "Comments: " + comments + mounting sentences + notes.
std::string BuildCommentsText(const PatternDocument& doc);

}  // namespace vantrel
