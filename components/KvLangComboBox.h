#pragma once
// TKvLangComboBox: a combo box whose items are captions (translated with the form) and whose
// FieldList holds, at the same index, the field name each caption stands for. The sort page's
// field combos are of this kind: translation changes what the user reads, never the field chosen.
#include <QComboBox>
#include <QString>

#include <functional>

#include "platform/core/StringList.h"

class TKvLangComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    explicit TKvLangComboBox(QWidget* parent = nullptr);
    ~TKvLangComboBox() override;

    platform::TStringList& FieldList() { return FFieldList; }
    const platform::TStringList& FieldList() const { return FFieldList; }
    // Copies the list: later changes of the source do not show here.
    void SetFieldList(const platform::TStringList& list) { FFieldList = list; }

    // The field name of the chosen item; empty when none is chosen or the list has no such line.
    QString SelectedField() const;
    // The index of the field name in FieldList, compared exactly (two fields may differ only in
    // letter case); -1 when absent.
    int FieldIndex(const QString& fieldName) const;
    // Chooses the item of the field name (none when the list does not hold it).
    void SelectField(const QString& fieldName);

    // Runs just before the list drops down (the sort page widens it to its items there).
    std::function<void(QObject* sender)> OnDropDown;

    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.01"); }
    void SetAbout(const QString&) {}

protected:
    void showPopup() override;

private:
    platform::TStringList FFieldList;
};
