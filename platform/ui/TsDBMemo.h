#pragma once
// TsDBMemo: a multi-line edit of one text or memo field of the current record. Typing starts editing
// the dataset (AutoEdit); leaving it or a post writes the text (lines end in CR LF) into the field.
#include <QPlainTextEdit>

#include "platform/ui/DBControlLink.h"

class TsDBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TsDBMemo(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& name) { link_.SetDataField(name); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    TField* Field() const { return link_.Field(); }
    // The text as the field holds it (CR LF line ends).
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(TField* field);

    DBControlLink link_;
    bool showing_ = false;
};
