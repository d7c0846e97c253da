/*
 * Implements the dataset helpers that need no component. The pure helpers work on the dataset they
 * get: DataSetFirstBasla and DataSetFirstBitir bracket a caller's loop, with the event Basla takes
 * off handed back to Bitir. DsLocate and KvSQLListFunc restore the after-scroll event, the record
 * and the controls through scope guards, so an exception in Locate, Open or the scan leaves them
 * as found. BlobSetPart rewrites a blob's text line by line around "<[tag]>" markers. The helpers
 * after the divider reach messages, scripts and transactions only through the callbacks of
 * DataSetOrtami.
 */
#include "general/DataSetHelpers.h"

#include <QRegularExpression>

#include <QComboBox>
#include <QMetaProperty>
#include <QSet>

#include "components/KvAdQuery.h"
#include "general/Messages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/SQLDataSet.h"
#include "platform/db/SqlLiterals.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/ScreenCursors.h"
#include "platform/ui/TJvCalcEdit.h"
#include "text/Numbers.h"
#include "text/SqlText.h"
#include "text/Text.h"

namespace kv {

namespace {

// A new IN list starts after this many values: 2,700 distinct values give lists of 1,300, 1,300
// and 100.
constexpr int kInListMost = 1300;

// The after-scroll event put back when the scope ends, whatever way it ends.
class SilentScroll {
public:
    // std::exchange leaves an empty event on the dataset and keeps the old one, which the
    // destructor gives back even when Open or Locate throws.
    explicit SilentScroll(TDataSet* dataSet) : dataSet_(dataSet), saved_(std::exchange(dataSet->AfterScroll, {})) {}
    ~SilentScroll() { dataSet_->AfterScroll = saved_; }
    // A copy would give the saved event back a second time from its own destructor.
    SilentScroll(const SilentScroll&) = delete;
    SilentScroll& operator=(const SilentScroll&) = delete;
    // Lets the caller keep the event and run it after the guard has put it back.
    const TDataSetNotifyEvent& Saved() const { return saved_; }

private:
    TDataSet* dataSet_;
    TDataSetNotifyEvent saved_;
};

// A value as it stands in an IN list; empty for no value.
QString InListValue(const TField* field, bool quote)
{
    // An empty result is skipped by KvSQLListFunc, so nulls never reach the list.
    if (field->IsNull())
        return {};
    const TFieldType type = field->DataType();
    // Text is quoted whatever quote says, and an empty string counts as no value.
    if (platform::db::IsStringType(type)) {
        const QString text = field->AsString();
        return text.isEmpty() ? QString() : SQLValueQuoted(text);
    }
    QString text;
    // BCD is written with '.' whatever the locale's decimal separator.
    if (platform::db::IsBcdType(type))
        text = field->AsBCD().ToString(QLatin1Char('.'));
    else if (platform::db::IsFloatType(type))
        text = SQLSayiCevir(field->AsFloat());
    else
        text = field->AsString();
    // Here quote only affects non-text values such as dates; text was quoted above.
    return quote && !text.isEmpty() ? SQLValueQuoted(text) : text;
}

bool IsNumberField(const TField* field)
{
    // BCD fields count only if IsFloatType counts them.
    return platform::db::IsFloatType(field->DataType()) || platform::db::IsIntegerType(field->DataType());
}

}  // namespace

bool DsKontrol(const TDataSet* dataSet, int kind)
{
    const TDataSetState state = dataSet->State();
    switch (kind) {
    case 0:
        return state == dsEdit || state == dsInsert;
    case 1:
        return state == dsEdit;
    case 2:
        return state == dsInsert;
    default:
        return false;
    }
}

void DsPost(TDataSet* dataSet)
{
    if (DsKontrol(dataSet, 0))
        dataSet->Post();
}

void DsCancel(TDataSet* dataSet)
{
    if (DsKontrol(dataSet, 0))
        dataSet->Cancel();
}

bool DsLocate(TDataSet* dataSet, const QString& keyFields, bool reopen, const QVariantList& values)
{
    bool found = false;
    // Declared outside the block so the event outlives the guard and runs once the dataset has it
    // back.
    TDataSetNotifyEvent event;
    {
        const SilentScroll silent(dataSet);
        event = silent.Saved();
        if (reopen) {
            dataSet->Close();
            dataSet->Open();
        }
        // One key value is passed as it is, several as one variant list: {5} gives 5, {5, 7} gives
        // [5, 7].
        found = dataSet->Locate(keyFields, values.size() == 1 ? values.first() : QVariant(values));
    }
    // Runs whether or not Locate found the record.
    if (event)
        event(dataSet);
    return found;
}

void DataSetYenile(TDataSet* dataSet)
{
    if (dataSet->FieldDefs().isEmpty())
        return;
    // The key is the first field definition's name.
    const QString key = dataSet->FieldDefs().first().Name;
    // A closed dataset gives a null key, which is located after the dataset is reopened.
    const QVariant value = dataSet->Active() ? dataSet->FieldByName(key)->Value() : QVariant();
    DsLocate(dataSet, key, true, {value});
}

bool DataSetAcInt(TSQLDataSet* dataSet, const QVariantList& values)
{
    dataSet->Close();
    // Values go by position, so each value needs a parameter at its index.
    for (int i = 0; i < values.size(); ++i) {
        TParam* param = dataSet->Params().Items(i);
        // ftUnknown lets SetValue take the parameter's type from the value.
        param->DataType = ftUnknown;
        param->SetValue(values.at(i));
    }
    dataSet->Open();
    return dataSet->RecordCount() > 0;
}

void DataSetFirstBasla(TDataSet* dataSet, bool removeAfterScroll)
{
    dataSet->DisableControls();
    if (removeAfterScroll)
        dataSet->AfterScroll = {};
    dataSet->First();
}

void DataSetFirstBitir(TDataSet* dataSet, bool run, const TDataSetNotifyEvent& afterScroll)
{
    // The event is back on the dataset before it runs, so a scroll inside it fires it as usual.
    dataSet->AfterScroll = afterScroll;
    if (run && afterScroll)
        afterScroll(dataSet);
    // Undoes every nested DisableControls: two Basla calls are ended by one Bitir.
    while (dataSet->ControlsDisabled())
        dataSet->EnableControls();
}

void DataSetTimeStampToDate(TDataSet* dataSet, TFieldType type)
{
    for (int i = dataSet->FieldCount() - 1; i >= 0; --i)
        if (dataSet->Fields(i)->DataType() == ftTimeStamp)
            dataSet->ChangeFieldType(dataSet->Fields(i), type);
}

void AssignDsRecord(const TDataSet* source, TDataSet* target, const QStringList& skip)
{
    const TDataSetState state = target->State();
    // In any other state nothing is copied.
    if (state != dsEdit && state != dsInsert && state != dsSetKey)
        return;
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField* from = source->Fields(i);
        if (skip.contains(from->FieldName(), Qt::CaseSensitive))
            continue;
        TField* to = target->FindField(from->FieldName());
        // Target fields that are missing or read-only are skipped without error.
        if (!to || to->ReadOnly)
            continue;
        if (to->DataType() == ftTimeStamp) {
            // Only "no date" (null or 0) keeps the target's value: a date before 1899-12-30 counts
            // below 0 and is a date all the same.
            if (!from->IsNull() && from->AsDateTime() != 0)
                to->SetAsDateTime(from->AsDateTime());
        } else {
            // Null source values are copied as null.
            to->SetAsVariant(from->AsVariant());
        }
    }
}

void ComboVeriAktarBase(TDataSet* dataSet, const QList<QComboBox*>& combos, bool blank, platform::TStringList* values)
{
    for (QComboBox* combo : combos) {
        combo->clear();
        // The " " entry comes first in both the combos and the value list, so item i and value i
        // stay in step.
        if (blank)
            combo->addItem(QStringLiteral(" "));
    }
    if (values) {
        values->Clear();
        if (blank)
            values->Add(QStringLiteral(" "));
    }
    // Reads from the current record, not from the first; the caller positions the dataset.
    for (; !dataSet->Eof(); dataSet->Next()) {
        const QString item = dataSet->Fields(0)->AsString();
        for (QComboBox* combo : combos)
            combo->addItem(item);
        if (values)
            values->Add(dataSet->FieldCount() > 1 ? dataSet->Fields(1)->AsString() : QString());
    }
    dataSet->Close();
}

QStringList KvSQLListFunc(TDataSet* dataSet, const QString& fieldName, bool quote)
{
    const TField* field = dataSet->FieldByName(fieldName);
    QStringList lists;
    QStringList current;
    QSet<QString> seen;
    // The bookmark is taken before controls are disabled; Restore goes back to it when the scan
    // ends.
    const TBookmark bookmark = dataSet->GetBookmark();
    dataSet->DisableControls();
    // The destructor runs on return and on exceptions; a failing GotoBookmark is swallowed so
    // EnableControls always follows.
    struct Restore {
        TDataSet* ds;
        TBookmark bookmark;
        ~Restore()
        {
            try {
                if (bookmark && ds->BookmarkValid(bookmark))
                    ds->GotoBookmark(bookmark);
            } catch (const platform::Exception&) {}
            ds->EnableControls();
        }
    } restore{dataSet, bookmark};
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        const QString value = InListValue(field, quote);
        // Duplicates are found by their written SQL text, so 'A' and 'a' are two values.
        if (value.isEmpty() || seen.contains(value))
            continue;
        seen.insert(value);
        current << value;
        if (current.size() == kInListMost) {
            lists << current.join(QLatin1Char(','));
            current.clear();
        }
    }
    if (!current.isEmpty())
        lists << current.join(QLatin1Char(','));
    // "-1" keeps "column IN (-1)" valid SQL when there are no values.
    return lists.isEmpty() ? QStringList{QStringLiteral("-1")} : lists;
}

QString KvSQLInKosulu(TDataSet* dataSet, const QString& fieldName, const QString& column, bool quote)
{
    QStringList parts;
    for (const QString& list : KvSQLListFunc(dataSet, fieldName, quote))
        parts << QStringLiteral("%1 IN (%2)").arg(column, list);
    // One list gives "C IN (1,2)"; two give "(C IN (...) OR C IN (...))".
    return parts.size() == 1 ? parts.first() : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void HassasiyetBul(QString& displayFormat, QString& editFormat, quint16& precision, int decimals)
{
    // Decimals are bounded to 0..10: 2 gives "00", so ",0.00;-,0.00".
    const QString zeros = QString(qBound(0, decimals, 10), QLatin1Char('0'));
    displayFormat = QStringLiteral(",0.%1;-,0.%1").arg(zeros);
    editFormat = QStringLiteral("0.%1;-0.%1").arg(zeros);
    // Precision takes decimals as given, not the bounded count.
    precision = quint16(decimals);
}

void FieldHassAyarla(const QList<TField*>& fields, const QString& displayFormat, const QString& editFormat)
{
    for (TField* field : fields) {
        // Null entries and fields that are neither float nor integer are skipped.
        if (!field || !IsNumberField(field))
            continue;
        field->DisplayFormat = displayFormat;
        field->EditFormat = editFormat;
    }
}

void FieldHassAyarla(const QList<QObject*>& objects, const QString& displayFormat, const QString& editFormat)
{
    for (QObject* object : objects) {
        // Without a DisplayFormat property the object is skipped, even if it has EditFormat.
        if (!object || object->metaObject()->indexOfProperty("DisplayFormat") < 0)
            continue;
        object->setProperty("DisplayFormat", displayFormat);
        if (object->metaObject()->indexOfProperty("EditFormat") >= 0)
            object->setProperty("EditFormat", editFormat);
    }
}

void HassasiyetKopyala(const TDataSet* source, TDataSet* target)
{
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField* from = source->Fields(i);
        // Only float-type source fields are copied; a missing target field is skipped.
        if (!platform::db::IsFloatType(from->DataType()))
            continue;
        if (TField* to = target->FindField(from->FieldName())) {
            to->DisplayFormat = from->DisplayFormat;
            to->EditFormat = from->EditFormat;
        }
    }
}

void JvCalcHassAyarla(const QList<TJvCalcEdit*>& edits, const QString& displayFormat, int decimals)
{
    for (TJvCalcEdit* edit : edits) {
        if (!edit)
            continue;
        // Decimal places are set before the display format.
        edit->SetDecimalPlaces(decimals);
        edit->SetDisplayFormat(displayFormat);
    }
}

int FieldOldValueInt(const TField* field, int selector)
{
    // With selector -1 the current value stands in for a null old value; otherwise 0 does.
    const int fallback = selector == -1 ? field->AsInteger() : 0;
    return VarToInteger(field->OldValue(), fallback);
}

QString BlobGetPart(const TField* field, const QString& tag) { return StringGetPart(field->AsString(), tag); }

void BlobSetPart(TField* field, const QString& tag, const QString& value)
{
    const QString open = QStringLiteral("<[%1]>").arg(tag), close = QStringLiteral("</[%1]>").arg(tag);
    // Whole lines are compared without case, so "<[TAG]>" matches tag "tag".
    const auto isMarker = [&](const QString& line) {
        return line.compare(open, Qt::CaseInsensitive) == 0 || line.compare(close, Qt::CaseInsensitive) == 0;
    };
    const QStringList valueLines = platform::SplitLines(value);
    if (std::any_of(valueLines.begin(), valueLines.end(), isMarker))
        throw platform::EConvertError(QStringLiteral("The value of part %1 holds its own marker line").arg(tag));

    // Every copy of the part goes, with a stray marker line of the tag; all other lines stay, and
    // so does every line inside another part, markers of this tag included.
    const QStringList lines = platform::SplitLines(field->AsString());
    // Matches a line that is exactly an opening marker, capturing its tag name.
    static const QRegularExpression otherOpen(QStringLiteral("^<\\[(.*)\\]>$"));
    QStringList kept;
    for (int i = 0; i < lines.size(); ++i) {
        // Another tag's part that has a closing line is copied whole, lines like this tag's
        // markers included.
        if (const QRegularExpressionMatch m = otherOpen.match(lines[i]);
            m.hasMatch() && m.captured(1).compare(tag, Qt::CaseInsensitive) != 0) {
            const QString otherClose = QStringLiteral("</[%1]>").arg(m.captured(1));
            int end = i + 1;
            while (end < lines.size() && lines[end].compare(otherClose, Qt::CaseInsensitive) != 0)
                ++end;
            // Without its closing line the opener is an ordinary line and falls through to the
            // checks below.
            if (end < lines.size()) {
                for (; i <= end; ++i)
                    kept << lines[i];
                // Steps back because the for loop's ++i follows: for lines "<[a]>", "x", "</[a]>",
                // "y" with tag b, i ends at 3, drops to 2, and "y" is read next.
                --i;
                continue;
            }
        }
        if (lines[i].compare(open, Qt::CaseInsensitive) == 0) {
            int end = i + 1;
            while (end < lines.size() && lines[end].compare(close, Qt::CaseInsensitive) != 0)
                ++end;
            // This tag's part with a closing line is dropped whole; an opener without one is a
            // stray marker and is dropped below.
            if (end < lines.size()) {
                i = end;
                continue;
            }
        }
        if (!isMarker(lines[i]))
            kept << lines[i];
    }
    // The new part always goes at the end of the text, even when the old one stood elsewhere.
    kept << open << valueLines << close;
    // Edit is called only outside edit and insert, so an insert in progress is not disturbed.
    if (field->DataSet()->State() != dsEdit && field->DataSet()->State() != dsInsert)
        field->DataSet()->Edit();
    field->SetAsString(platform::JoinLinesCrLf(kept));
}

// An invalid date-time also gives null.
void DBDateValueAktar(QVariant& value, platform::TDateTime date)
{
    // Only a blank date is Null; a day before 30 Dec 1899 is stored like any other.
    value = date != 0 && platform::IsValidDateTime(date) ? QVariant(double(date)) : QVariant();
}

// ---- Helpers that tell the user or run statements ----------------------------------------------------

namespace {

void Bosalt(platform::TStringList* list)
{
    // A null list is ignored.
    if (list)
        list->Clear();
}

}  // namespace

bool DataSetDeleteEditKontrol(const DataSetOrtami& ortam, const TDataSet* dataSet, QWidget* control)
{
    // Only editing blocks; a record being inserted gives true.
    if (dataSet->State() != dsEdit)
        return true;
    MesajBilgi(ortam.balloon, QStringLiteral("Öncelikle kaydı tamamlayınız."), ortam.mesajTipi, control);
    return false;
}

void DsKayitSil(const DataSetOrtami& ortam, TDataSet* dataSet, TADConnection* connection, TADConnection* second,
                platform::TStringList* script, platform::TStringList* secondScript)
{
    {
        // The busy cursor covers the scripts and commits and is gone before the dataset closes.
        const platform::ScopedScreenCursor cursor(1);
        try {
            // Both connections are checked before any script runs, so a missing connection runs
            // nothing.
            ortam.baglantiGerekli(connection, script);
            ortam.baglantiGerekli(second, secondScript);
            ortam.skriptCalistir(connection, script);
            if (second)
                ortam.skriptCalistir(second, secondScript);
            // The first connection commits before the second.
            ortam.commit(connection);
            // The first script is on the server now; the second commit may still fail, and then only
            // the second script is left to run again.
            Bosalt(script);
            if (second)
                ortam.commit(second);
        } catch (const platform::Exception&) {
            // Both are rolled back and the same exception is raised again.
            ortam.rollBack(connection);
            if (second)
                ortam.rollBack(second);
            throw;
        }
    }
    // Reached only when both commits succeeded.
    Bosalt(secondScript);
    dataSet->Close();
}

void DsPriorNext(const DataSetOrtami& ortam, TDataSet* list, TSQLDataSet* record, int pressed, int first, int last,
                 int prior, int next, QWidget* priorControl, QWidget* nextControl, const QString& table,
                 const QString& keyField, const QString& condition)
{
    const auto tell = [&](const QString& text, QWidget* control) {
        MesajBilgi(ortam.balloon, text, ortam.mesajTipi, control);
    };
    // Editing or inserting blocks every move; the message goes to the window of priorControl.
    if (DsKontrol(record, 0)) {
        tell(Cevir(ortam.ceviri, QStringLiteral("Öncelikle kaydı tamamlayınız.")),
             priorControl ? priorControl->window() : nullptr);
        return;
    }
    const QString firstMessage = Cevir(ortam.ceviri, QStringLiteral("Şu an ilk kayıttasınız."));
    const QString lastMessage = Cevir(ortam.ceviri, QStringLiteral("Şu an son kayıttasınız."));
    // Opens the record by its key as the single parameter.
    const auto open = [&](qint64 key) { DataSetAcInt(record, {qlonglong(key)}); };

    if (list && list->Active()) {
        const auto openListed = [&] { open(list->FieldByName(keyField)->AsLargeInt()); };
        if (pressed == prior) {
            // A record number of 1 or less counts as the first record.
            if (list->Bof() || list->RecNo() <= 1)
                tell(firstMessage, priorControl);
            else {
                list->Prior();
                openListed();
            }
        } else if (pressed == next) {
            // After Next, Eof means the list was already on its last record.
            list->Next();
            if (list->Eof())
                tell(lastMessage, nextControl);
            else
                openListed();
        } else if (pressed == first || pressed == last) {
            // A pressed value that is none of the four moves nothing in the list.
            pressed == first ? list->First() : list->Last();
            openListed();
        }
        return;
    }

    // Any value that is not first, last or prior counts as next.
    const KomsuKayit which = pressed == first   ? KomsuKayit::Ilk
                             : pressed == last  ? KomsuKayit::Son
                             : pressed == prior ? KomsuKayit::Onceki
                                                : KomsuKayit::Sonraki;
    // A closed record gives key 0 as the current position.
    const qint64 current = record->Active() ? record->FieldByName(keyField)->AsLargeInt() : 0;
    const QVariant key = ortam.ilkDeger(record, KomsuKayitSQL(table, keyField, current, condition, which));
    // A key of 0 or less, or none, means no neighbour: prior gets the first-record message, every
    // other button the last-record message.
    if (key.toLongLong() > 0)
        open(key.toLongLong());
    else if (pressed == prior)
        tell(firstMessage, priorControl);
    else
        tell(lastMessage, nextControl);
}

void DetayDsTemizle(TDataSet* dataSet, bool& soruSor, bool quiet)
{
    const bool saved = soruSor;
    if (quiet)
        soruSor = false;
    // The destructor puts soruSor back even when Delete throws.
    struct Restore {
        bool& flag;
        bool quiet, saved;
        ~Restore()
        {
            if (quiet)
                flag = saved;
        }
    } restore{soruSor, quiet, saved};
    dataSet->First();
    while (!dataSet->Eof()) {
        // Each pass must lower RecordCount; otherwise the loop stops.
        const int before = dataSet->RecordCount();
        dataSet->Delete();
        if (dataSet->RecordCount() >= before)
            break;  // a record that does not go would keep the loop going
    }
}

void ComboVeriAktarB(TDataSet* dataSet, const QList<QComboBox*>& combos)
{
    for (QComboBox* combo : combos)
        combo->clear();
    // Starts at the current record and adds no blank entry.
    for (; !dataSet->Eof(); dataSet->Next())
        for (QComboBox* combo : combos)
            combo->addItem(dataSet->Fields(0)->AsString(),
                           dataSet->FieldCount() > 1 ? dataSet->Fields(1)->AsString() : QString());
    dataSet->Close();
}

void PickListVeriAktar(TDataSet* dataSet, TColumn* column)
{
    QStringList items;
    // Reads from the current record.
    for (; !dataSet->Eof(); dataSet->Next())
        items << dataSet->Fields(0)->AsString();
    column->SetPickList(items);
    dataSet->Close();
}

void FieldToUnicode(QObject* form)
{
    if (!form)
        return;
    // findChildren looks through all descendants; only ftString fields change.
    for (TKvAdQuery* query : form->findChildren<TKvAdQuery*>())
        for (int i = query->FieldCount() - 1; i >= 0; --i)
            if (query->Fields(i)->DataType() == ftString)
                query->ChangeFieldType(query->Fields(i), ftWideString);
}

}  // namespace kv
