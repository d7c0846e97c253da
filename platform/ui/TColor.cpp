#include "platform/ui/TColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor ColorToQColor(int value)
{
    if (value == clNone)
        return Qt::transparent;
    if (value >= 0)
        return ColorFromTColor(value);
    const QPalette palette = QGuiApplication::palette();
    switch (value) {
    case clWindow:
        return palette.color(QPalette::Base);
    case clWindowText:
        return palette.color(QPalette::Text);
    case clHighlight:
        return palette.color(QPalette::Highlight);
    case clHighlightText:
        return palette.color(QPalette::HighlightedText);
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clBtnText:
        return palette.color(QPalette::ButtonText);
    case clScrollBar:
        return palette.color(QPalette::Window);
    default:
        return palette.color(QPalette::Base);
    }
}

}  // namespace platform
