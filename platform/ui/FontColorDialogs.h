#pragma once
// The font and colour dialog seam: choosing a font or a colour asks the user, so it goes through
// FontColorDialogs::Current(); tests install a double that answers instead of a person.
#include "platform/core/Seam.h"
#include "platform/ui/TFont.h"

class QWidget;

namespace platform {

class FontColorDialogs : public Seam<FontColorDialogs> {
public:
    virtual ~FontColorDialogs() = default;
    // Starts from font; true and font changed when the user confirmed, false and font untouched when
    // the dialog was cancelled. The colour of the font is kept.
    virtual bool ChooseFont(QWidget* parent, TFont& font) = 0;
    // Starts from color (a TColor); true and color changed (an RGB TColor) when the user confirmed.
    virtual bool ChooseColor(QWidget* parent, int& color) = 0;

    // Qt's dialogs.
    static FontColorDialogs& Default();
};

}  // namespace platform
