#pragma once
// The system's narrow text encoding ("ANSI code page") is UTF-8 here. Text read from files detects a
// byte-order mark first; bytes without a mark that are not valid UTF-8 are read as Windows-1254, so
// that files written by the Windows program still load.
#include <QByteArray>
#include <QString>

namespace platform {

enum class TextEncoding { Utf8Bom, Utf16BE, Utf16LE, Utf8, Windows1254 };

// Detects the encoding of file bytes (byte-order mark, then UTF-8 validity).
TextEncoding DetectEncoding(const QByteArray& bytes);
// Decodes file bytes by the rule above (the mark itself is not part of the text).
QString DecodeText(const QByteArray& bytes);
// Encodes text in the narrow encoding (UTF-8, no mark).
QByteArray EncodeAnsi(const QString& text);
// The same, cut to at most maxBytes bytes without cutting a character in half (a Turkish letter
// is two bytes): for fixed-size fields of record files.
QByteArray EncodeAnsiCut(const QString& text, int maxBytes);
bool IsValidUtf8(const QByteArray& bytes);
QString DecodeWindows1254(const QByteArray& bytes);

}  // namespace platform
