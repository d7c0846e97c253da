/*
 * Walks the text code point by code point, joining surrogate pairs, upper-cases each one with "i"
 * going to "İ", and writes it back as one or two UTF-16 units.
 */
#include "platform/core/TurkishCase.h"

namespace platform {

QString TurkishUpperCase(const QString& text)
{
    // Lone surrogates stay as they are.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // "ı" (U+0131) goes through QChar::toUpper, which gives plain "I".
        const char32_t upper = cp == U'i' ? U'\u0130' : QChar::toUpper(cp);
        if (QChar::requiresSurrogates(upper)) {
            result.append(QChar(QChar::highSurrogate(upper)));
            result.append(QChar(QChar::lowSurrogate(upper)));
        } else {
            result.append(QChar(static_cast<char16_t>(upper)));
        }
    }
    return result;
}

}  // namespace platform
