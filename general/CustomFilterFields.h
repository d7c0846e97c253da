#pragma once
// The custom filter fields of list forms: the filter edits a user adds at run time for fields of the
// list, each field in a group box (Tag 1111) of the form's scroll box "SCRL_OZEL", and the file
// "FilterCustField.ini" ([form class] control name = field name) that brings them back when the
// form opens again. A form without the scroll box remembers the field chosen in its combo
// "ComboOZEL" instead ("FilterCustCriter.ini", [form class] Value = field name).
//
// The controls of a field are named after it, "." turned into "_": "KvFiltre_" + F for a text,
// "KvFiltreCalc_" + F + "_1"/"_2" for the lower and upper bound of a number, "KvFiltreD_" and
// "KvFiltreT_" likewise for dates and times. A name another control of the window already has gets
// "_2", "_3", ... after F, so two fields (T.A_B and T_A.B) never share controls or saved values.
//
// A field read back from the file is made only when it is a field of the list's dataset (its origin)
// and one of the sort combo's fields, so what the file says never reaches SQL by itself.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/DatabaseType.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/KeyPressHook.h"

class QObject;
class TDataSet;
class TField;
class TKvLangComboBox;
class TsGroupBox;
class TsScrollBox;
namespace platform {
class TCustomIniFile;
}

namespace kv {

inline constexpr int kCustomFieldBoxTag = 1111;    // the group box of a custom field
inline constexpr int kCustomFieldFirstTag = 1112;  // the first filter control of a custom field

// What the custom filter edits take from the service component.
struct CustomFieldSettings {
    QString collate;                                     // the text edits' F_Collate
    TDatabaseType dialect = TDatabaseType::dbtFirebird;  // the date and time edits'
    bool dateOnly = false;                               // dates without a time of day (dtDateOrTime)
};

// Adds the group box of one field to the scroll box, with the filter edits of the field type: one
// text edit (string and small integer fields), a lower and an upper bound (numbers, dates, times;
// a timestamp gets a date and a time edit on each row), none for other types. Returns the box.
TsGroupBox* FFormOzelFiltreCreate(const CustomFieldSettings& settings, const QString& caption, const QString& field,
                                  TFieldType fieldType, TsScrollBox* box, const platform::TKeyPressEvent& onKeyPress,
                                  const QString& group);
// Frees every custom field's group box of the form, with its edits.
void FFormFiltreFree(QObject* form);

// One line of "FilterCustField.ini": the control's name and the field it filters (the text after the
// line's first "=").
struct CustomFieldEntry {
    QString control;
    QString field;
};
QList<CustomFieldEntry> ReadCustomFields(const platform::TCustomIniFile& file, const QString& section);
// The filter group of a field "alias.name": the group at the alias's index (an empty alias without
// "."); empty when the alias is not listed or has no group.
QString CustomFieldGroup(const QString& field, const QStringList& aliases, const QStringList& groups);
// The dataset's field whose origin (double quotes removed) is the field: the one that equals it
// exactly, else the first that equals it with ASCII letters compared without case; null when none.
const TField* CustomFieldOf(const TDataSet* dataSet, const QString& field);

// Saves the form's custom fields ("FilterCustField.ini" in the folder), or the choice of "ComboOZEL".
void FFormOzelKriterKaydet(const QString& folder, const QObject* form);
// Makes the custom fields saved for the form again (captions from the sort combo, or the field name
// without one), or gives "ComboOZEL" the sort combo's fields and its saved choice.
void FFormOzelKriterYukle(const QString& folder, const CustomFieldSettings& settings, QObject* form,
                          const TKvLangComboBox* combo, const QStringList& aliases, const TDataSet* dataSet,
                          const platform::TKeyPressEvent& onKeyPress, const QStringList& groups);

}  // namespace kv
