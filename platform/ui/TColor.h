#pragma once
// TColor values as stored by the Windows program: an integer with red in the low byte, then green,
// then blue ($BBGGRR).
#include <QColor>

namespace platform {

inline QColor ColorFromTColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

inline int TColorFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

}  // namespace platform
