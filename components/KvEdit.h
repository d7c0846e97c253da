#pragma once
// Unit KvEdit: the library's button edit and time edit.
//
// TKvBtnEdit: a one-line edit with a side button. Its text never holds a line break (a text set by
// code or pasted loses every CR and LF), Enter types nothing, and entering it by keyboard selects
// the whole text. The text filter edit derives from it.
//
// TKvTimeEdit: a masked edit for a time of day, hh:mm or hh:mm:ss, whose Time is a TDateTime with
// 1.0 standing for "no time". Typing is limited to digits, the separators, Backspace, Enter and the
// clipboard keys.
// Every digit typed stays in the place it was typed in, and the caret moves on. Leaving the edit
// completes what was typed (reading Time reads the completed text without writing it): a lone digit
// keeps its place (d before a blank reads d0, after one 0d), a blank hour blanks the whole edit,
// blank minutes and seconds read 00, and an hour above 23 or minutes or seconds above 59 read 00
// (24:30 becomes 00:30). Reading Time before that raises on a part out of range.
#include <QChar>
#include <QString>

#include "platform/core/DateTime.h"
#include "platform/ui/TsComboEdit.h"
#include "platform/ui/TsMaskEdit.h"

#include <optional>

class TKvBtnEdit : public TsComboEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    explicit TKvBtnEdit(QWidget* parent = nullptr);
    ~TKvBtnEdit() override;

    // The side button's width when it is shown, else 0.
    Q_INVOKABLE int ButtonWidth() const;
    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.04"); }
    void SetAbout(const QString&) {}

    // The text without its line breaks.
    static QString WithoutLineBreaks(const QString& text);

protected:
    void CMTextChanged() override;
    void KeyPress(QChar& key) override;
    void WMPaste() override;
};

class TKvTimeEdit : public TsMaskEdit {
    Q_OBJECT
    Q_PROPERTY(QChar TimeSeperator READ TimeSeperator WRITE SetTimeSeperator)
    Q_PROPERTY(QChar MaskChar READ MaskChar WRITE SetMaskChar)
    Q_PROPERTY(TKvTimeFormat TimeFormat READ TimeFormat WRITE SetTimeFormat)
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    enum TKvTimeFormat { AtfSSDD, AtfSSDDSS };
    Q_ENUM(TKvTimeFormat)

    // The value that stands for "no time".
    static constexpr platform::TDateTime NoTime = 1.0;

    explicit TKvTimeEdit(QWidget* parent = nullptr);
    ~TKvTimeEdit() override;

    QChar TimeSeperator() const { return FTimeSeperator; }
    void SetTimeSeperator(QChar value);
    QChar MaskChar() const { return FMaskChar; }
    void SetMaskChar(QChar value);
    TKvTimeFormat TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(TKvTimeFormat value);

    // The time the completed text stands for, the text itself left as it is; NoTime for a blank
    // hour. A part out of range raises the time encoding error.
    platform::TDateTime Time() const;
    // NoTime blanks the edit; any other value shows its time of day (its date part is ignored).
    void SetTime(platform::TDateTime value);

    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.03"); }
    void SetAbout(const QString&) {}

    // The completed form of a time text laid out as hh<sep>mm[<sep>ss] (blanks for unfilled
    // positions), parts out of range reset to 00; nothing when a part holds other than digits.
    static std::optional<QString> CompleteTimeText(const QString& text, QChar separator, TKvTimeFormat format);
    // The same with parts out of range left as they are.
    static std::optional<QString> CompletePartsOf(const QString& text, QChar separator, TKvTimeFormat format);

protected:
    void KeyPress(QChar& key) override;
    void CMExit() override;
    // Completes the text in place; false (text untouched) when a part holds other than digits.
    bool NormaliseText();
    // The exit handling of the time edit alone: complete the text, or keep the focus and raise.
    void TimeEditExit();

private:
    void BuildMask();

    QChar FTimeSeperator = QLatin1Char(':');
    QChar FMaskChar = QLatin1Char('_');
    TKvTimeFormat FTimeFormat = AtfSSDD;
};
