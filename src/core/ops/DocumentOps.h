#pragma once
// Commands that change the document in memory: the dB texts and list refresh,
// scaling and rotation, and the comments text built from the header.
#include <string>
#include <string_view>

#include "core/model/PatternDocument.h"
#include "core/model/ValuesList.h"

namespace vantrel {

// dB texts of azimuths 0..359, fresh value lists and the list's rows 0..9.
void RefreshDbAndLists(PatternDocument& doc, ValuesListState& list,
                       NonPositiveDb policy = NonPositiveDb::Clear);

enum class ScaleMode { Rms, Maximum };
// Divides each component whose maximum exceeds 0.01 by its RMS or maximum, then
// refreshes dB texts and lists and sets the list caption. Returns the caption the
// main window takes too.
std::string ScalePattern(PatternDocument& doc, ValuesListState& list, ScaleMode mode);

// The rotation box accepts answers whose value lies in -359..359 (read as a number;
// an empty or non-numeric answer reads 0 and is accepted).
// Divides both components by the composite maximum (the larger of the two
// maxima), keeping the ratio of vertical to horizontal; nothing is divided when
// that maximum is 0.01 or below. Refreshes dB texts, lists and caption as above.
std::string ScaleTogether(PatternDocument& doc, ValuesListState& list);

bool RotationAnswerAccepted(std::string_view answer);
// Rotates by an accepted answer: header angles, antitext, Textaz, Text3, the shift
// of both components (a fraction is rounded to the nearest whole degree, halves to
// even, so the shift stays a permutation), dB texts, value lists and rows 0..9.
void RotatePattern(PatternDocument& doc, ValuesListState& list, std::string_view answer);

// The comments box caption: "Comments: " + comments + mounting sentences + notes.
std::string BuildCommentsText(const PatternDocument& doc);

}  // namespace vantrel
