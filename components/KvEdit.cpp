#include "components/KvEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "platform/core/Exceptions.h"
#include "platform/ui/SkinManager.h"

// ---- TKvBtnEdit ------------------------------------------------------------------------------------

TKvBtnEdit::TKvBtnEdit(QWidget* parent) : TsComboEdit(parent) { Button()->setCursor(Qt::PointingHandCursor); }

TKvBtnEdit::~TKvBtnEdit() = default;

int TKvBtnEdit::ButtonWidth() const { return ButtonVisible() ? Button()->width() : 0; }

QString TKvBtnEdit::GetTanim() const
{
    return QStringLiteral(
        "Yanında düğmesi olan tek satırlık metin kutusu. Satır sonu tutmaz, "
        "Enter tuşunu yutar, klavyeyle girildiğinde tüm metni seçer.");
}

QString TKvBtnEdit::WithoutLineBreaks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

void TKvBtnEdit::CMTextChanged()
{
    const QString text = Text();
    const QString clean = WithoutLineBreaks(text);
    if (clean != text)
        setText(clean);
    if (TsSkinManager::SkinActive())
        update();
}

void TKvBtnEdit::KeyPress(QChar& key)
{
    TsComboEdit::KeyPress(key);
    if (key == QChar(13))
        key = QChar();
}

void TKvBtnEdit::WMPaste()
{
    if (isReadOnly()) {
        TsComboEdit::WMPaste();
        return;
    }
    // A clipboard that holds no text leaves the edit as it is.
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    const QString text = Text();
    const int start = SelStart();
    const QString kept = text.left(start) + text.mid(start + SelLength());
    // What does not fit is cut from the paste, never from the text already there.
    const QString inserted = WithoutLineBreaks(clip).left(qMax(0, maxLength() - int(kept.size())));
    setText(WithoutLineBreaks(text.left(start) + inserted + text.mid(start + SelLength())));
    SetModified(true);
    // The caret follows the pasted text as it stands in the edit.
    setCursorPosition(start + int(inserted.size()));
}

// ---- TKvTimeEdit -----------------------------------------------------------------------------------

namespace {

// A mask template character that would not stand for itself is written escaped.
QString MaskLiteral(QChar c)
{
    static const QString special = QStringLiteral("!><\\09#LlAaCc;_");
    return special.contains(c) ? QStringLiteral("\\") + c : QString(c);
}

// The part at its text position, padded to two characters.
QString Part(const QString& text, int at) { return text.mid(at, 2).leftJustified(2, QLatin1Char(' ')); }

bool DigitsOrBlanks(const QString& part)
{
    for (QChar c : part)
        if (c != QLatin1Char(' ') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

// A lone digit stays in the place it was typed in: d before a blank reads d0, d after one 0d.
QString CompletePart(const QString& part)
{
    if (part.at(0) != QLatin1Char(' ') && part.at(1) == QLatin1Char(' '))
        return part.at(0) + QStringLiteral("0");
    if (part.at(0) == QLatin1Char(' ') && part.at(1) != QLatin1Char(' '))
        return QStringLiteral("0") + part.at(1);
    return part;
}

int PartValue(const QString& part)
{
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// An hour above 23, or minutes or seconds above 59, read 00.
QString PartInRange(const QString& part, int limit) { return PartValue(part) > limit ? QStringLiteral("00") : part; }

}  // namespace

TKvTimeEdit::TKvTimeEdit(QWidget* parent) : TsMaskEdit(parent) { BuildMask(); }

TKvTimeEdit::~TKvTimeEdit() = default;

void TKvTimeEdit::SetTimeSeperator(QChar value)
{
    if (value == FTimeSeperator)
        return;
    FTimeSeperator = value;
    BuildMask();
}

void TKvTimeEdit::SetMaskChar(QChar value)
{
    if (value == FMaskChar)
        return;
    FMaskChar = value;
    BuildMask();
}

void TKvTimeEdit::SetTimeFormat(TKvTimeFormat value)
{
    if (value == FTimeFormat)
        return;
    FTimeFormat = value;
    BuildMask();
}

void TKvTimeEdit::BuildMask()
{
    const QString sep = FTimeSeperator == QLatin1Char(':') ? QStringLiteral(":") : MaskLiteral(FTimeSeperator);
    QString mask = QStringLiteral("!99") + sep + QStringLiteral("99");
    if (FTimeFormat == AtfSSDDSS)
        mask += sep + QStringLiteral("99");
    SetEditMask(mask + QStringLiteral(";1;") + FMaskChar);
    NormaliseText();
}

std::optional<QString> TKvTimeEdit::CompletePartsOf(const QString& text, QChar separator, TKvTimeFormat format)
{
    const bool seconds = format == AtfSSDDSS;
    const QString hh = CompletePart(Part(text, 0));
    const QString mm0 = Part(text, 3), ss0 = seconds ? Part(text, 6) : QString();
    if (!DigitsOrBlanks(hh) || !DigitsOrBlanks(mm0) || !DigitsOrBlanks(ss0))
        return std::nullopt;
    const QString blank = QStringLiteral("  ");
    if (hh == blank)
        return seconds ? blank + separator + blank + separator + blank : blank + separator + blank;
    const QString mm = mm0 == blank ? QStringLiteral("00") : CompletePart(mm0);
    if (!seconds)
        return hh + separator + mm;
    const QString ss = ss0 == blank ? QStringLiteral("00") : CompletePart(ss0);
    return hh + separator + mm + separator + ss;
}

std::optional<QString> TKvTimeEdit::CompleteTimeText(const QString& text, QChar separator, TKvTimeFormat format)
{
    std::optional<QString> complete = CompletePartsOf(text, separator, format);
    if (!complete || Part(*complete, 0) == QLatin1String("  "))
        return complete;
    QString result = PartInRange(Part(*complete, 0), 23) + separator + PartInRange(Part(*complete, 3), 59);
    if (format == AtfSSDDSS)
        result += separator + PartInRange(Part(*complete, 6), 59);
    return result;
}

bool TKvTimeEdit::NormaliseText()
{
    const QString text = Text();
    const std::optional<QString> complete = CompleteTimeText(text, FTimeSeperator, FTimeFormat);
    if (!complete)
        return false;
    if (*complete != text) {
        const bool modified = Modified();
        SetText(*complete);
        SetModified(modified);
    }
    return true;
}

platform::TDateTime TKvTimeEdit::Time() const
{
    // Read from a completed copy: a caller asking while the user types must not rewrite the text.
    // Parts out of range are left for the encoding to refuse: only leaving the edit resets them.
    const QString text = CompletePartsOf(Text(), FTimeSeperator, FTimeFormat).value_or(Text());
    if (Part(text, 0) == QLatin1String("  "))
        return NoTime;
    // An out-of-range part is still in the text: encoding it raises.
    return platform::EncodeTime(PartValue(Part(text, 0)), PartValue(Part(text, 3)),
                                FTimeFormat == AtfSSDDSS ? PartValue(Part(text, 6)) : 0, 0);
}

void TKvTimeEdit::SetTime(platform::TDateTime value)
{
    QString hh = QStringLiteral("  "), mm = hh, ss = hh;
    if (value != NoTime) {
        int h = 0, m = 0, s = 0, ms = 0;
        platform::DecodeTime(value, h, m, s, ms);
        hh = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    }
    QString text = hh + FTimeSeperator + mm;
    if (FTimeFormat == AtfSSDDSS)
        text += FTimeSeperator + ss;
    SetText(text);
}

QString TKvTimeEdit::GetTanim() const
{
    return QStringLiteral(
        "Saat giriş kutusu: SS:DD ya da SS:DD:SS. Çıkışta eksik yazılan saati "
        "tamamlar; boş saat, saat yok (1.0) demektir.");
}

void TKvTimeEdit::KeyPress(QChar& key)
{
    // Besides digits and separators, select-all and the clipboard keys pass (Ctrl+A, Ctrl+C,
    // Ctrl+V, Ctrl+X).
    const char16_t c = key.unicode();
    const bool passes =
        c == 1 || c == 3 || c == 8 || c == 13 || c == 22 || c == 24 || c == '.' || c == ':' || (c >= '0' && c <= '9');
    if (!passes)
        key = QChar();
    TsMaskEdit::KeyPress(key);
}

void TKvTimeEdit::TimeEditExit()
{
    if (NormaliseText())
        return;
    selectAll();
    setFocus();
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid time").arg(Text()));
}

void TKvTimeEdit::CMExit()
{
    // The mask's own validation and OnExit stay out: the completed text is always valid.
    TimeEditExit();
}
