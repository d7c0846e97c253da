/*
 * Implements the Qt-backed FontColorDialogs returned by Default(), around Qt's modal font and
 * colour dialogs. It converts the program's TFont and int colour values to QFont and QColor and
 * back.
 */
#include "platform/ui/FontColorDialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

namespace platform {

namespace {

class QtFontColorDialogs : public FontColorDialogs {
public:
    bool ChooseFont(QWidget* parent, TFont& font) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font.ToQFont(), parent);
        if (!ok)
            return false;
        font.Name = chosen.family();
        // A font sized in pixels reports pointSize() as -1, so QFontInfo supplies the point size
        // the font actually resolves to.
        font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : QFontInfo(chosen).pointSize();
        font.Bold = chosen.bold();
        font.Italic = chosen.italic();
        font.Underline = chosen.underline();
        font.StrikeOut = chosen.strikeOut();
        return true;
    }
    bool ChooseColor(QWidget* parent, int& color) override
    {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(color), parent);
        // QColorDialog::getColor returns an invalid colour when the user cancels, so color is left
        // untouched.
        if (!chosen.isValid())
            return false;
        color = TColorFromColor(chosen);
        return true;
    }
};

}  // namespace

FontColorDialogs& FontColorDialogs::Default()
{
    // One instance per process, built on the first call.
    static QtFontColorDialogs dialogs;
    return dialogs;
}

}  // namespace platform
