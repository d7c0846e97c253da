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

class TKvDGDateEdit : public TsDBDateEdit {
    Q_OBJECT

public:
    explicit TKvDGDateEdit(TKVRXDBGrid* grid, QWidget* parent = nullptr);
    TKVRXDBGrid* Grid() const;

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    bool event(QEvent* e) override;

private:
    QPointer<TKVRXDBGrid> grid_;
};

class TKvDGTimeEdit : public TKvDBTimeEdit {
    Q_OBJECT

public:
    explicit TKvDGTimeEdit(TKVRXDBGrid* grid, QWidget* parent = nullptr);
    TKVRXDBGrid* Grid() const;

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    bool event(QEvent* e) override;

private:
    QPointer<TKVRXDBGrid> grid_;
};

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
