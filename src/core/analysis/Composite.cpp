#include "core/analysis/Composite.h"

#include <algorithm>

namespace vantrel {

std::array<double, kAzimuths> CompositeField(const PatternDocument& doc) {
  std::array<double, kAzimuths> out{};
  for (std::size_t a = 0; a < out.size(); ++a)
    out[a] = std::max(doc.HorizontalField[a], doc.VerticalField[a]);
  return out;
}

std::optional<PatternComponent> PatternComponentFromText(std::string_view t) {
  if (t == "h" || t == "horizontal") return PatternComponent::Horizontal;
  if (t == "v" || t == "vertical") return PatternComponent::Vertical;
  if (t == "c" || t == "composite") return PatternComponent::Composite;
  return std::nullopt;
}

const char* PatternComponentName(PatternComponent c) {
  switch (c) {
    case PatternComponent::Horizontal: return "horizontal";
    case PatternComponent::Vertical: return "vertical";
    case PatternComponent::Composite: return "composite";
  }
  return "horizontal";
}

std::array<double, kAzimuths> ComponentField(const PatternDocument& doc, PatternComponent c) {
  if (c == PatternComponent::Composite) return CompositeField(doc);
  const auto& f = c == PatternComponent::Horizontal ? doc.HorizontalField : doc.VerticalField;
  std::array<double, kAzimuths> out{};
  std::copy_n(f.begin(), kAzimuths, out.begin());
  return out;
}

}  // namespace vantrel
