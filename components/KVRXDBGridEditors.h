#pragma once
// The in-place editors TKVRXDBGrid lays over its focused cell: a date edit (date and timestamp
// fields), a time edit (time fields, and timestamp columns marked time-only) and a check box (fields
// named in the grid's BoolControlsList). Each shows and writes its field through a field link: typing
// starts editing the dataset, leaving the editor writes the value. Up and Down hand the key to the
// grid (previous or next record); Enter and Tab move the grid on to the next column once the editor
// has written its value.
//
// Without a grid the date and time edits are plain data-aware edits (the date-and-time group of the
// grid's popup form uses them so): the date edit then checks its date on leaving as a date edit does.
#include <QPointer>

#include "components/KvEdit.h"
#include "components/sTooledit.h"
#include "platform/ui/DBControlLink.h"
#include "platform/ui/TsDBCheckBox.h"

class TKVRXDBGrid;

// The date of a date field; on a timestamp field the date part, the time of day kept when written.
// A blank date clears the field.
class TKvDGDateEdit : public TDBControl<TsDateEdit> {
    Q_OBJECT

public:
    explicit TKvDGDateEdit(TKVRXDBGrid* grid, QWidget* parent = nullptr);
    TKVRXDBGrid* Grid() const;

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void Change() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    void CMExit() override;
    bool event(QEvent* e) override;

private:
    QPointer<TKVRXDBGrid> grid_;
    bool showing_ = false;
};

// The time of day of a time or timestamp field: the field keeps its date and gets the typed time; a
// blank hour clears the field.
class TKvDGTimeEdit : public TDBControl<TKvTimeEdit> {
    Q_OBJECT

public:
    explicit TKvDGTimeEdit(TKVRXDBGrid* grid, QWidget* parent = nullptr);
    TKVRXDBGrid* Grid() const;

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void Change() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    void CMExit() override;
    bool event(QEvent* e) override;

private:
    QPointer<TKVRXDBGrid> grid_;
    bool showing_ = false;
};

// A check box writing "True"/"False" (Boolean fields) or "1"/"0"; a click writes at once. With
// Caption2 ("when checked;when unchecked") its caption follows its state.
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
