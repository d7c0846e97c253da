#pragma once
// The Windows fonts the forms are designed with. Tahoma and MS Sans Serif come from the free
// look-alikes of fonts-wine where installed; otherwise DejaVu Sans stands in.
#include <QFont>
#include <QString>

namespace platform {

// Registers the look-alike fonts once per process (harmless to call again).
void LoadWindowsFonts();

// A font as a form stores it: family, character height in pixels (the form's negative Height),
// bold or not. Unknown families fall back to DejaVu Sans.
QFont WindowsFont(const QString& family, int pixelHeight, bool bold = false);

}  // namespace platform
