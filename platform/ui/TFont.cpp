#include "platform/ui/TFont.h"

namespace platform {

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPointSize(Size > 0 ? Size : 8);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

}  // namespace platform
