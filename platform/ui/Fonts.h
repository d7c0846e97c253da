#pragma once
// The Windows fonts the forms are designed with. Tahoma and MS Sans Serif come from the free
// look-alikes of fonts-wine where installed; otherwise DejaVu Sans stands in.
#include <QFont>
#include <QString>

namespace platform {

// Registers the look-alike fonts once per process (harmless to call again).
void LoadWindowsFonts();

// The family that draws a Windows font family here: the look-alike once loaded (they are loaded
// first), Tahoma for MS Sans Serif where the bitmap look-alike cannot draw, else DejaVu Sans. The
// same before and after any form loads the fonts, so a control's face never changes while it lives.
QString WindowsFontFamily(const QString& family, bool bold = false);

// A font as a form stores it: family, character height in pixels (the form's negative Height),
// bold or not. Unknown families fall back to DejaVu Sans.
QFont WindowsFont(const QString& family, int pixelHeight, bool bold = false);

}  // namespace platform
