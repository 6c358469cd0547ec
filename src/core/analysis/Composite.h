#pragma once
// The composite pattern, and a component picked by its command-line letter.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/PatternDocument.h"

namespace vantrel {

// At each azimuth the larger of the horizontal and vertical fields, on the file's
// one reference (neither is scaled first).
std::array<double, kAzimuths> CompositeField(const PatternDocument& doc);

enum class PatternComponent { Horizontal, Vertical, Composite };
// "h"/"horizontal", "v"/"vertical", "c"/"composite".
std::optional<PatternComponent> PatternComponentFromText(std::string_view text);
// "horizontal", "vertical" or "composite".
const char* PatternComponentName(PatternComponent c);
// The component's 360 values.
std::array<double, kAzimuths> ComponentField(const PatternDocument& doc, PatternComponent c);

}  // namespace vantrel
