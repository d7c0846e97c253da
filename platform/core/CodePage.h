#pragma once
// The system's narrow text encoding ("ANSI code page") is UTF-8 here. Text read from files detects a
// byte-order mark first; bytes without a mark that are not valid UTF-8 are read line by line, each
// line that is not valid UTF-8 as Windows-1254, so that files written by the Windows program still
// load and one bad byte in a UTF-8 file spoils no more than its own line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

enum class TextEncoding { Utf8Bom, Utf16BE, Utf16LE, Utf8, Windows1254 };

// Detects the encoding of file bytes (byte-order mark, then UTF-8 validity).
TextEncoding DetectEncoding(const QByteArray& bytes);
// Decodes file bytes by the rule above (the mark itself is not part of the text).
QString DecodeText(const QByteArray& bytes);

// One line of a file: its text, and its bytes (without the line break) where they are not valid
// UTF-8 (a line read as Windows-1254, or with replacement characters after a UTF-8 mark); null for a
// line of UTF-8 or of a UTF-16 file.
struct TextLine {
    QByteArray bytes;
    QString text;
};
// The lines of file bytes by the same rule, split at CR LF, LF or CR (a break at the very end ends
// the last line). bomSeen tells whether the bytes began with the UTF-8 byte-order mark.
std::vector<TextLine> DecodeLines(const QByteArray& bytes, bool* bomSeen = nullptr);
// The same, handing each line to `each` as it is decoded, so that no list of every line is held.
void DecodeLines(const QByteArray& bytes, const std::function<void(TextLine&&)>& each, bool* bomSeen = nullptr);
// Encodes text in the narrow encoding (UTF-8, no mark).
QByteArray EncodeAnsi(const QString& text);
// The same, cut to at most maxBytes bytes without cutting a character in half (a Turkish letter
// is two bytes): for fixed-size fields of record files.
QByteArray EncodeAnsiCut(const QString& text, int maxBytes);
bool IsValidUtf8(const QByteArray& bytes);
// UTF-8 bytes as text, every character kept: a U+FEFF at the start is text, not a mark to drop
// (QString::fromUtf8 drops it). Invalid bytes become U+FFFD.
QString DecodeUtf8(QByteArrayView bytes);
QString DecodeWindows1254(const QByteArray& bytes);

}  // namespace platform
