#pragma once
// TColor values as stored by the Windows program: an integer with red in the low byte, then green,
// then blue ($BBGGRR); values with the high bit set name a system colour (clWindow, clBtnFace, ...),
// which takes its colour from the application's palette.
#include <QColor>
#include <QString>

namespace platform {

enum : int {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clWhite = 0xFFFFFF,
    clScrollBar = int(0x80000000),
    clWindow = int(0x80000005),
    clWindowText = int(0x80000008),
    clHighlight = int(0x8000000D),
    clHighlightText = int(0x8000000E),
    clBtnFace = int(0x8000000F),
    clBtnText = int(0x80000012),
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

inline QColor ColorFromTColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

inline int TColorFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

// The colour to paint: system colours from the application's palette, clNone transparent.
QColor ColorToQColor(int value);

// Colours as texts, in the notation of the Windows program's files: the name of a standard or system
// colour ("clWindow", "clRed") where the value has one, else "$" and eight hexadecimal digits.
QString ColorToString(int value);
// Reads both forms (names without regard to letter case; "$hex", "0x" hex or a decimal integer);
// false for any other text.
bool TryStringToColor(const QString& text, int& value);

}  // namespace platform
