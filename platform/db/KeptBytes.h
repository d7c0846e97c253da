#pragma once
// Text of a database that is not valid in the encoding it is read in (bytes of a code page in a UTF-8
// column, a NONE column read over UTF8) must go back unchanged when a row is posted. Each byte that
// does not decode is kept as the character U+DC00 plus that byte (half a surrogate pair, which no
// valid text holds) and is written back as the byte itself.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::db {

// UTF-8 as text, every character kept (a leading U+FEFF too), bytes that do not decode kept as above.
QString DecodeUtf8Keeping(QByteArrayView bytes);
// Text as UTF-8, the kept bytes written back as they were.
QByteArray EncodeUtf8Keeping(const QString& text);
// The character that keeps byte b (0x80 to 0xFF), and the byte a character keeps (-1 for none).
inline char16_t KeptByteChar(unsigned char b) { return char16_t(0xDC00 + b); }
inline int KeptByte(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF ? int(u - 0xDC00) : -1; }

// Where the text holds half a surrogate pair, which is no character at all (a kept byte is none where
// the backend keeps bytes); -1 when nowhere.
qsizetype HalfCharacterAt(QStringView text, bool keptBytes = true);
// Raises EDatabaseError naming the half character ("U+D83D") instead of letting it be stored as "?".
void CheckWholeCharacters(QStringView text, const QString& sql, bool keptBytes = true);

}  // namespace platform::db
