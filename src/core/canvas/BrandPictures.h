#pragma once
// The program's pictures, drawn in code: the logo, the association dialog's
// picture, the program's icon and the toolbar's icons.
#include <string_view>

#include "core/canvas/Picture.h"

namespace vantrel {

// The picture a canvas's Image call names (branding::kLogoImage), or nullptr.
const Picture* NamedPicture(std::string_view name);

const Picture& LogoPicture();
// A pattern sheet handed to the viewer.
const Picture& AssociationPicture();
// The program's icon: a polar plot with two patterns (packaging/vantrel.svg).
const Picture& ProgramIconPicture();
// The toolbar's icons by name ("open", "zoom-out", "zoom-in", "power-cursor", "rotate",
// "scale", "list", "print", "refresh"), 24 units square; nullptr for another name.
const Picture* ToolbarIconPicture(std::string_view name);

}  // namespace vantrel
