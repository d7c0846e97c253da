#pragma once
// TFont: a font as the Windows program's controls keep it: family, size in points, colour (a TColor,
// see TColor.h) and style.
#include <QFont>
#include <QString>

#include "platform/ui/TColor.h"

namespace platform {

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;
    int Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // The Qt font to draw with, its family mapped as the forms' fonts are (WindowsFontFamily).
    QFont ToQFont() const;
    friend bool operator==(const TFont& a, const TFont& b) = default;
};

}  // namespace platform
