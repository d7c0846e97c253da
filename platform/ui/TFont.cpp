#include "platform/ui/TFont.h"

#include "platform/ui/Fonts.h"

namespace platform {

QFont TFont::ToQFont() const
{
    // Through the program's Windows fonts: a family left to the system's matching would change face
    // the moment the first form loads them.
    QFont font(WindowsFontFamily(Name, Bold));
    font.setPointSize(Size > 0 ? Size : 8);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

}  // namespace platform
