#pragma once
// Dataset helpers of the service component that need no component: state tests, locating and
// re-opening, opening by parameters, loop brackets, copying records, filling combos, IN lists, number
// formats and tagged blob parts. TKvGenelCmp's methods of the same names forward to them; those that
// tell the user or run statements get the component's part in a DataSetOrtami.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "text/Ceviri.h"

class QComboBox;
class QObject;
class QWidget;
class TADConnection;
class TColumn;
class TJvBalloonHint;
class TJvCalcEdit;
class TSQLDataSet;
namespace platform {
class TStringList;
}

namespace kv {

// Kind 0: editing or inserting; 1: editing; 2: inserting; any other kind: false.
bool DsKontrol(const TDataSet* dataSet, int kind);
void DsPost(TDataSet* dataSet);    // posts while editing or inserting
void DsCancel(TDataSet* dataSet);  // cancels while editing or inserting

// Locates the record with the key values (re-opening the dataset first when asked), its after-scroll
// event silent meanwhile and run once afterwards; the event is back on every way out.
bool DsLocate(TDataSet* dataSet, const QString& keyFields, bool reopen, const QVariantList& values);
// Reads the dataset again and goes back to the record with the same first field's value.
void DataSetYenile(TDataSet* dataSet);
// Opens the dataset with its parameters set by position (each taking the type of its value); true when
// it holds a record.
bool DataSetAcInt(TSQLDataSet* dataSet, const QVariantList& values);

// Brackets a loop over a dataset: controls disabled (and the after-scroll event taken off when asked)
// and the first record; then the event given back (run once when asked) and the controls enabled
// however often they were disabled.
void DataSetFirstBasla(TDataSet* dataSet, bool removeAfterScroll);
void DataSetFirstBitir(TDataSet* dataSet, bool run, const TDataSetNotifyEvent& afterScroll);

// Every timestamp field of the open dataset becomes a field of the given date-time type in its place.
void DataSetTimeStampToDate(TDataSet* dataSet, TFieldType type);
// Copies the source's current values into the target's fields of the same names while the target is
// being edited, inserted or keyed; names in skip (exact), read-only fields and no date (null or 0)
// into timestamps are left out.
void AssignDsRecord(const TDataSet* source, TDataSet* target, const QStringList& skip);
// Fills the combos from the open dataset's rows (field 0 the item), the value list with field 1 in
// step with the items (a blank entry first when asked), then closes the dataset.
void ComboVeriAktarBase(TDataSet* dataSet, const QList<QComboBox*>& combos, bool blank, platform::TStringList* values);

// The values of one field over every row, each once (values that differ in case are different), as
// IN lists of at most 1,300 values each: text written as quoted SQL strings (also without quote; as
// SQLValueQuoted, since the condition joins a query's source SQL), numbers as SQL numbers, other
// values quoted when asked. No values gives {"-1"}. The dataset keeps
// its record and its controls as they were.
QStringList KvSQLListFunc(TDataSet* dataSet, const QString& fieldName, bool quote);
// "column IN (...)", or the IN lists joined with OR in parentheses when there are several.
QString KvSQLInKosulu(TDataSet* dataSet, const QString& fieldName, const QString& column, bool quote);

// Number formats for a number of decimals (at most ten): ",0.00;-,0.00" and "0.00;-0.00" for 2.
void HassasiyetBul(QString& displayFormat, QString& editFormat, quint16& precision, int decimals);
// Display and edit formats of the number fields (others are left alone), and of objects with such
// properties ("DisplayFormat", "EditFormat" where they have it).
void FieldHassAyarla(const QList<TField*>& fields, const QString& displayFormat, const QString& editFormat);
void FieldHassAyarla(const QList<QObject*>& objects, const QString& displayFormat, const QString& editFormat);
// The formats of the source's number fields onto the target's fields of the same names.
void HassasiyetKopyala(const TDataSet* source, TDataSet* target);
void JvCalcHassAyarla(const QList<TJvCalcEdit*>& edits, const QString& displayFormat, int decimals);
// The value before the current edit as an integer; when it is null, the field's value (selector -1)
// or 0.
int FieldOldValueInt(const TField* field, int selector);

// The part of a blob's text between the lines "<[tag]>" and "</[tag]>".
QString BlobGetPart(const TField* field, const QString& tag);
// Replaces the tag's part (every copy of it, and stray marker lines of the tag) with the value, at the
// end of the text; the other parts stay as they are. The dataset is put into edit mode; the caller
// posts. A value holding a marker line of the tag is refused (platform::EConvertError).
void BlobSetPart(TField* field, const QString& tag, const QString& value);

// The date as a number, or null for no date (0 or less).
void DBDateValueAktar(QVariant& value, platform::TDateTime date);

// ---- Helpers that tell the user or run statements ----------------------------------------------------

// What those helpers get from the service component.
struct DataSetOrtami {
    TJvBalloonHint* balloon = nullptr;  // messages on a control show in it
    quint16 mesajTipi = 0;
    Ceviri ceviri;
    // Raises when there is a script for a connection that is not connected.
    std::function<void(TADConnection* connection, const platform::TStringList* script)> baglantiGerekli;
    // Runs the script's statements without committing.
    std::function<void(TADConnection* connection, platform::TStringList* script)> skriptCalistir;
    std::function<void(TADConnection*connection)> commit, rollBack;
    // The first value of a statement on the record's database; 0 when it gives none.
    std::function<QVariant(TSQLDataSet* record, const QString& sql)> ilkDeger;
};

// While the dataset is edited, asks to finish the record first and gives false; else true.
bool DataSetDeleteEditKontrol(const DataSetOrtami& ortam, const TDataSet* dataSet, QWidget* control);
// Runs the delete script on the connection and the second script on the second connection (when
// there is one), commits both and closes the dataset; on a failure both are rolled back and the
// failure raised. A script that is on the server is emptied.
void DsKayitSil(const DataSetOrtami& ortam, TDataSet* dataSet, TADConnection* connection, TADConnection* second,
                platform::TStringList* script, platform::TStringList* secondScript);
// Opens the record before or after the current one (pressed is one of first, last, prior, next): the
// list's neighbour while the list is open, else the table's by key under the condition. The first and
// last records are told, and nothing moves while the record is being edited.
void DsPriorNext(const DataSetOrtami& ortam, TDataSet* list, TSQLDataSet* record, int pressed, int first, int last,
                 int prior, int next, QWidget* priorControl, QWidget* nextControl, const QString& table,
                 const QString& keyField, const QString& condition);
// Deletes every record of the detail dataset, the delete question off (soruSor false) meanwhile when
// quiet; the flag is back on every way out. A record that does not go ends the loop.
void DetayDsTemizle(TDataSet* dataSet, bool& soruSor, bool quiet);
// Fills the combos from the open dataset's rows (field 0 the item, field 1 its data), then closes it.
void ComboVeriAktarB(TDataSet* dataSet, const QList<QComboBox*>& combos);
// The column's pick list: field 0 of the open dataset's rows; then closes it.
void PickListVeriAktar(TDataSet* dataSet, TColumn* column);
// The string fields of the form's TKvAdQuery datasets become wide-string fields.
void FieldToUnicode(QObject* form);

}  // namespace kv
