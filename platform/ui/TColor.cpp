/*
 * Turns stored TColor integers into colours to paint and converts them to and from the texts of
 * the Windows program's files. ColorToQColor decodes plain values byte by byte and looks system
 * colours up in the application's palette at call time. ColorToString and TryStringToColor share
 * one name table, so a name written by the first reads back to the same value through the second.
 */
#include "platform/ui/TColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <limits>

#include "platform/core/SysUtils.h"

namespace platform {

QColor ColorToQColor(int value)
{
    // clNone is a positive value, so it has to be caught before the non-negative branch decodes it
    // as an ordinary colour.
    if (value == clNone)
        return Qt::transparent;
    if (value >= 0)
        return ColorFromTColor(value);
    // Only values with the high bit set get this far. The palette is read on every call, so a
    // change to the application's palette shows at the next paint.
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
    // System colours without a case of their own, such as clMenu and clInfoBk, paint as the
    // palette's Base colour.
    default:
        return palette.color(QPalette::Base);
    }
}

}  // namespace platform

namespace platform {

namespace {

struct ColorName {
    int value;
    const char* name;
};

// The colour names of the Windows program's files; a value with two names is written with the first.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {0x008080, "clOlive"},
    {clNavy, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {int(0x8000000A), "clActiveBorder"},
    {int(0x80000002), "clActiveCaption"},
    {int(0x8000000C), "clAppWorkSpace"},
    {int(0x80000001), "clBackground"},
    {clBtnFace, "clBtnFace"},
    {int(0x80000014), "clBtnHighlight"},
    {int(0x80000010), "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {int(0x80000009), "clCaptionText"},
    {clDefault, "clDefault"},
    {int(0x8000001B), "clGradientActiveCaption"},
    {int(0x8000001C), "clGradientInactiveCaption"},
    {int(0x80000011), "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {int(0x8000001A), "clHotLight"},
    {int(0x8000000B), "clInactiveBorder"},
    {int(0x80000003), "clInactiveCaption"},
    {int(0x80000013), "clInactiveCaptionText"},
    {int(0x80000018), "clInfoBk"},
    {int(0x80000017), "clInfoText"},
    {int(0x80000004), "clMenu"},
    {int(0x8000001E), "clMenuBar"},
    {int(0x8000001D), "clMenuHighlight"},
    {int(0x80000007), "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {int(0x80000015), "cl3DDkShadow"},
    {int(0x80000016), "cl3DLight"},
    {clWindow, "clWindow"},
    {int(0x80000006), "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

}  // namespace

QString ColorToString(int value)
{
    for (const ColorName& c : kColorNames)
        if (c.value == value)
            return QString::fromLatin1(c.name);
    // A value with no name is written as its bits read as an unsigned 32-bit number: 0x00123456
    // gives "$00123456", and a system value with no name keeps its high bit in the first digit.
    return QStringLiteral("$%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper();
}

bool TryStringToColor(const QString& text, int& value)
{
    const QString t = text.trimmed();
    // Names are tried before numbers and matched without regard to letter case, so " clred " reads
    // as clRed once trimmed.
    for (const ColorName& c : kColorNames)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            value = c.value;
            return true;
        }
    qint64 number = 0;
    // The range takes both the signed and the unsigned reading of 32 bits, so "-1" and
    // "4294967295" both store -1. On false, value is left as it was.
    if (!TryStrToInt64(t, number) || number < std::numeric_limits<int>::min() || number > 0xFFFFFFFFLL)
        return false;
    value = int(quint32(number));  // "$80000005" is the system colour, as a 32-bit value
    return true;
}

}  // namespace platform
