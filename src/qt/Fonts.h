#pragma once
// Where Qt finds its fonts, and the face that stands in for Arial. One file per
// system for the folder (Fonts_unix.cpp, Fonts_windows.cpp).

#include <QString>

namespace vantrel {

// Before the application object: points Qt's own font reader, used when drawing
// without a window system, at the system's fonts.
void PrepareFontFolder();

// After the application object: where no face is called "Arial", Liberation Sans
// (made with Arial's widths) is drawn under that name, so that a sheet laid out for
// Arial keeps its layout whatever the system would substitute. Asking starts the
// font database, so the drawing commands ask only when they first make a font; the
// first call decides, later ones return at once.
void SubstituteMissingArial();

// The family to make a font asking for `family` with: Liberation Sans for Arial
// once SubstituteMissingArial has put it in Arial's place, else `family` itself.
// Asked for by its own name, the stand-in is the same face at the same size, found
// without first looking for Arial in vain and gathering Arial's fallback faces.
QString DrawnFamily(const QString& family);

// Whether SubstituteMissingArial has run, and so the font database been started.
bool FontDatabaseStarted();

}  // namespace vantrel
