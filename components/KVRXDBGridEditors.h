#pragma once
// The in-place editors TKVRXDBGrid lays over its focused cell: the data-aware date edit (date and
// timestamp fields), time edit (time fields, and timestamp columns marked time-only) and a check box
// (fields named in the grid's BoolControlsList). They show and write their field as the data-aware
// edits do; in the grid, Up and Down hand the key back to the grid (previous or next record), and
// Enter and Tab move the grid on to the next column once the editor has written its value.
#include <QPointer>

#include "components/KvDBEdit.h"
#include "components/sTooledit.h"
#include "platform/ui/TsDBCheckBox.h"

class TKVRXDBGrid;

// What both text editors do with the grid's keys. An editor with a drop-down leaves the keys to it
// while it is open (Open), and may complete the typed text before it is written (Settle).
template <typename Base>
class TKvDGTextEdit : public Base {
public:
    explicit TKvDGTextEdit(TKVRXDBGrid* grid, QWidget* parent = nullptr) : Base(parent), grid_(grid) {}
    TKVRXDBGrid* Grid() const { return grid_; }

protected:
    virtual bool Open() const { return false; }
    virtual void Settle() {}
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<TKVRXDBGrid> grid_;
};

class TKvDGDateEdit : public TKvDGTextEdit<TsDBDateEdit> {
    Q_OBJECT

public:
    using TKvDGTextEdit::TKvDGTextEdit;

protected:
    bool Open() const override { return DroppedDown(); }
    void Settle() override { SetTarih(); }
    // The day 0 (30.12.1899) clears the field, whichever way the editor is left.
    void WriteField(TField* field) override;
};

class TKvDGTimeEdit : public TKvDGTextEdit<TKvDBTimeEdit> {
    Q_OBJECT

public:
    using TKvDGTextEdit::TKvDGTextEdit;
};

extern template class TKvDGTextEdit<TsDBDateEdit>;
extern template class TKvDGTextEdit<TKvDBTimeEdit>;

// Writes "True"/"False" (Boolean fields) or "1"/"0"; a click writes at once. With Caption2 ("when
// checked;when unchecked") its caption follows its state.
class TKvDGCheckBox : public TsDBCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption2 READ Caption2 WRITE SetCaption2)

public:
    explicit TKvDGCheckBox(TKVRXDBGrid* grid, QWidget* parent = nullptr);
    TKVRXDBGrid* Grid() const;
    QString Caption2() const { return caption2_; }
    void SetCaption2(const QString& captions);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* e) override;

private:
    void FollowCaption();

    QPointer<TKVRXDBGrid> grid_;
    QString caption2_;
};
