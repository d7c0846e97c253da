#pragma once
// TsDBMemo: a multi-line edit of one text or memo field of the current record. Typing starts editing
// the dataset (AutoEdit); leaving it or a post writes the text (lines end in CR LF) into the field.
#include <QPlainTextEdit>

#include "platform/ui/DBControlLink.h"

class TsDBMemo : public TDBControl<QPlainTextEdit> {
    Q_OBJECT

public:
    explicit TsDBMemo(QWidget* parent = nullptr);
    // The text as the field holds it (CR LF line ends).
    QString Text() const;

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool showing_ = false;
};
