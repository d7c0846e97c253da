#pragma once
// The filter framework of list forms, the parts that need no service component: the WHERE text of a
// form's filter controls, clearing them, the operators of the customised filter edits and the
// values of named criteria, with the readers of the files that keep them. TKvGenelCmp's methods of
// the same names forward to these (KvGenelU_ListFilter.cpp); the custom filter fields a user adds at
// run time are in CustomFilterFields.h.
//
// A form's filter controls are the filter edits of KvFiltreEdit.h and the data grid TKVRXDBGrid, each
// in a filter group (F_FiltreGrubu, the grid's F_FilterGroup). A form is walked in the order of
// ComponentsWithFrames (ControlHelpers.h): its components, each frame's at the frame's place.
//
// Files (all ini files in the per-user settings folder, except the criteria file the caller names):
//   "FilterCustCriter.ini"   [form class]                control name = operator ordinal
//   "FilterCustCriter2.ini"  [form class "|" criterion]  the operators of each named criterion
//   criteria file            [form class "|" criterion]  control name = value typed
// What they hold is checked when read: an operator outside its control's range, a number that is no
// number and a date outside the calendar are passed over, so a damaged file loads what it can.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "general/CustomFilterFields.h"
#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "text/Ceviri.h"

class QCheckBox;
class QObject;
class TDataSet;
class TJvDBGrid;
class TKvLangComboBox;
class QWidget;
namespace platform {
class TCustomIniFile;
}

namespace kv {

// The operator file of a suffix: "FilterCustCriter" + suffix + ".ini" ("" per form, "2" per criterion).
QString OperatorFileName(const QString& suffix);

// The component is a filter control (a control with the group property: "F_FilterGroup" for the
// grid, "F_FiltreGrubu" for the rest) of the group; a blank group takes every filter control, else
// the property must equal the group exactly.
bool FiltreGrubundaMi(const QObject* component, const QString& group);
// The component's "F_Customized"; false when it has no such property.
bool KvFiltreCompCustomized(const QObject* component);

// The piece of WHERE clause the component gives for the group (a filter edit's or the grid's
// GetFilterCode; empty for any other component). Raises platform::EConvertError, naming the
// component, when a piece is not one closed condition (a hand-written code or a field name that
// would open a literal, comment or statement of its own).
QString FilterPiece(QObject* component, const QString& group);
// The pieces of the form's filter controls of the group that are not blank, each a line of its own,
// in walk order: appended to the SQL of a TKvAdQuery or TKvIBQuery target (the result is then
// empty), returned as text (each piece followed by CR LF) with no target; any other target receives
// nothing.
QString FFormSQLKodAktar(QObject* target, const QObject* form, const QString& group);
// Empties the enabled filter edits of the group (the grid keeps its selection).
void FFormTemizle(const QObject* form, const QString& group);

// ---- Operators of the customised filter edits ------------------------------------------------------

// The operator a stored text stands for: an integer from 0 to last; nothing for any other text.
std::optional<int> ReadOperator(const QString& text, int last);
// The operator a stored text gives the filter edit: the text must be an integer in the range of the
// edit's operators (0..11 for the text edit, 0..7 for the date and number edits); the IS NULL and
// IS NOT NULL ordinals of the text edit, 10 and 11, are not restored. Nothing for other controls.
std::optional<int> StoredOperator(const QObject* control, const QString& text);
// Erases the section and writes the operator of each customised text, date and number edit with a
// name (time edits are not saved).
void SaveOperators(const QObject* form, platform::TCustomIniFile& file, const QString& section);
// Gives each of those edits named in the section the operator stored for it (StoredOperator).
void LoadOperators(const QObject* form, const platform::TCustomIniFile& file, const QString& section);

// ---- Named criteria ----------------------------------------------------------------------------------

// The section of a named criterion.
QString CriterionSection(const QString& formClass, const QString& name);
// Why a criterion name cannot be a section of an ini file (untranslated Turkish text), or empty: a
// name empty after trimming, or one holding "]" or a line break.
QString CriterionNameError(const QString& name);

// The date edit shows the date marker: 11 November 1111 with the locale's date separator, which a
// criterion keeps as "Date" (today, whenever it is loaded).
bool IsDateMarker(const QString& text);
// A number of a criterion: written exactly with "." decimals; read back whatever the locale, nothing
// when the text is no number.
QString CriterionNumberText(const platform::TBcd& value);
std::optional<platform::TBcd> ReadCriterionNumber(const QString& text);
// A text of a criterion, kept with its outer blanks: written in double quotes when it has them or is
// itself quoted; read back without one pair of enclosing quotes.
QString CriterionText(const QString& text);
QString ReadCriterionText(const QString& value);
// A date of a criterion: the general float text of the date-time in the locale's format, or "Date".
// Read back with either decimal separator; "Date" gives today, and anything that names no day of the
// years 1 to 9999 gives 0 (no date).
QString CriterionDateText(platform::TDateTime date);
platform::TDateTime ReadCriterionDate(const QString& text, platform::TDateTime today);
// Erases the section and writes the value of each named text, number and date filter edit that holds
// one (a number other than 0, a date); a control that fails is skipped.
void SaveCriterionValues(const QObject* form, platform::TCustomIniFile& file, const QString& section);
// Gives the controls named in the "name=value" lines their values (FindComponent of the form; other
// names and classes are passed over).
void LoadCriterionValues(const QObject* form, const QStringList& lines, platform::TDateTime today);

// ---- A list form's saved settings --------------------------------------------------------------------

// The operators of the form's customised filter edits, kept in the folder's operator file of the
// suffix under the form's class; nothing is saved while a named criterion's operators are shown (the
// form's "NesneOzellestirmeYuklendi" is true).
void FFormOzellestirmeKaydet(const QString& folder, const QObject* form, const QString& suffix);
void FFormOzellestirmeYukle(const QString& folder, const QObject* form, const QString& suffix);

// What saving and loading a list form's settings get from the service component.
struct FiltreAyarOrtami {
    QString folder;                    // the per-user settings folder
    CustomFieldSettings customFields;  // the custom filter edits'
    // The sort page: its combos filled with a dataset's fields; its rows saved and restored under a key.
    std::function<void(TDataSet* dataSet, const QList<TKvLangComboBox*>& combos)> fillSort;
    std::function<void(const QObject*host, const QList<TKvLangComboBox*>&combos, const QList<QCheckBox*>&checks,
                       const QString&key)>
        saveSort, loadSort;
};

// Saves the sort page (the frame "FR_FilterSort1" or the form), the operators and the custom fields,
// then frees the custom fields; every step runs, and the first failure is raised afterwards.
void FFormAyarKaydet(const FiltreAyarOrtami& ortam, QObject* form, const QString& key);
// Fills and loads the sort page, then the custom fields (captions from the first sort combo) and the
// operators; every step runs, and the first failure is raised afterwards.
void FFormAyarYukle(const FiltreAyarOrtami& ortam, QObject* form, const QStringList& aliases, const QStringList& groups,
                    TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress, const QString& key);
// Saves the form's filter values as a named criterion in the file (the section given replaces that
// one after a question; else a name is asked and a name already saved is replaced only after a
// question), and its operators in the folder's operator file "2". A name that cannot be a section is
// told and the action stopped (EAbort).
void FFormPopupKriteriKaydet(const QString& folder, const Ceviri& ceviri, const QObject* form, const QString& fileName,
                             const QString& section);
// Clears the filter (the form's action "TemizleA"), loads the criterion's values and its operators
// (else the form's), and marks the form as showing a criterion's operators.
void FFormPopupKriteriYukle(const QString& folder, QObject* form, const QString& fileName, const QString& section);

// ---- Record-audit columns and the filter-options button --------------------------------------------

// Hides the tab sheet (its tab; nothing when null) and the grid's columns of the record-audit fields
// KAYDEDEN, DEGISTIREN and DEGISTIRME_TARIHI.
void FFormYetkiliDuzenle(QWidget* tabSheet, TJvDBGrid* grid);
// The Ctrl+F action's handler: drops down the menu of the button "Button_FiltreKaydet" of the form
// that owns the action's list.
void FiltreSecenekleriAc(QObject* sender);

}  // namespace kv
