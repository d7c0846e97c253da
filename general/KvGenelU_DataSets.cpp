// Dataset helpers that tell the user, run statements or read the component's settings.
#include <QComboBox>
#include <QWidget>

#include <memory>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/DataSetHelpers.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/IBSQL.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/ScreenCursors.h"

bool TKvGenelCmp::DataSetDeleteEditKontrol(const TDataSet* dataSet, QWidget* control)
{
    if (dataSet->State() != dsEdit)
        return true;
    MesajBilgi(QStringLiteral("Öncelikle kaydı tamamlayınız."), FMesajTipi, control);
    return false;
}

void TKvGenelCmp::DsKayitSil(TDataSet* dataSet, TADConnection* connection, TADConnection* second,
                             platform::TStringList* script, platform::TStringList* secondScript)
{
    {
        const platform::ScopedScreenCursor cursor(1);
        try {
            BaglantiGerekli(connection, script);
            BaglantiGerekli(second, secondScript);
            SkriptCalistir(connection, {script}, false, QStringLiteral(";"), false);
            if (second)
                SkriptCalistir(second, {secondScript}, false, QStringLiteral(";"), false);
            TrsCommit(connection);
            // The first script is on the server now; the second commit may still fail, and then only
            // the second script is left to run again.
            ListeleriBosalt({script});
            if (second)
                TrsCommit(second);
        } catch (const platform::Exception&) {
            TrsRollBack(connection);
            if (second)
                TrsRollBack(second);
            throw;
        }
    }
    ListeleriBosalt({secondScript});
    dataSet->Close();
}

void TKvGenelCmp::DsPriorNext(TDataSet* list, TSQLDataSet* record, int pressed, int first, int last, int prior,
                              int next, QWidget* priorControl, QWidget* nextControl, const QString& table,
                              const QString& keyField, const QString& condition)
{
    if (kv::DsKontrol(record, 0)) {
        MesajBilgi(_(QStringLiteral("Öncelikle kaydı tamamlayınız.")), FMesajTipi,
                   priorControl ? priorControl->window() : nullptr);
        return;
    }
    const QString firstMessage = _(QStringLiteral("Şu an ilk kayıttasınız."));
    const QString lastMessage = _(QStringLiteral("Şu an son kayıttasınız."));
    const auto open = [&](qint64 key) { kv::DataSetAcInt(record, {qlonglong(key)}); };

    if (list && list->Active()) {
        const auto openListed = [&] { open(list->FieldByName(keyField)->AsLargeInt()); };
        if (pressed == prior) {
            if (list->Bof() || list->RecNo() <= 1)
                MesajBilgi(firstMessage, FMesajTipi, priorControl);
            else {
                list->Prior();
                openListed();
            }
        } else if (pressed == next) {
            list->Next();
            if (list->Eof())
                MesajBilgi(lastMessage, FMesajTipi, nextControl);
            else
                openListed();
        } else if (pressed == first || pressed == last) {
            pressed == first ? list->First() : list->Last();
            openListed();
        }
        return;
    }

    const kv::KomsuKayit which = pressed == first   ? kv::KomsuKayit::Ilk
                                 : pressed == last  ? kv::KomsuKayit::Son
                                 : pressed == prior ? kv::KomsuKayit::Onceki
                                                    : kv::KomsuKayit::Sonraki;
    const qint64 current = record->Active() ? record->FieldByName(keyField)->AsLargeInt() : 0;
    const QString sql = kv::KomsuKayitSQL(table, keyField, current, condition, which);
    QVariant key;
    if (qobject_cast<TIBDataSet*>(record)) {
        TIBSQL statement(this);
        statement.SetDatabase(record->Connection());
        statement.SetTransaction(record->Transaction());
        key = SQLCalistirIB1(&statement, sql, 0, true, false);
    } else {
        key = SQLCalistir1(record->Connection(), sql, 0);
    }
    if (key.toLongLong() > 0)
        open(key.toLongLong());
    else if (pressed == prior)
        MesajBilgi(firstMessage, FMesajTipi, priorControl);
    else
        MesajBilgi(lastMessage, FMesajTipi, nextControl);
}

void TKvGenelCmp::DetayDsTemizle(TDataSet* dataSet, bool quiet)
{
    const bool saved = FSoruSor;
    if (quiet)
        FSoruSor = false;
    struct Restore {
        TKvGenelCmp* cmp;
        bool quiet, saved;
        ~Restore()
        {
            if (quiet)
                cmp->FSoruSor = saved;
        }
    } restore{this, quiet, saved};
    dataSet->First();
    while (!dataSet->Eof()) {
        const int before = dataSet->RecordCount();
        dataSet->Delete();
        if (dataSet->RecordCount() >= before)
            break;  // a record that does not go would keep the loop going
    }
}

void TKvGenelCmp::ComboVeriAktar(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos,
                                 bool blank, platform::TStringList* values)
{
    const std::unique_ptr<TKvAdQuery> query(QueryCreate(connection, sql, true));
    kv::ComboVeriAktarBase(query.get(), combos, blank, values);
}

void TKvGenelCmp::ComboVeriAktarIB(TIBDatabase* database, const QString& sql, const QList<QComboBox*>& combos,
                                   bool blank, platform::TStringList* values)
{
    const std::unique_ptr<TKvIBQuery> query(QueryCreateIB(database, sql, true));
    kv::ComboVeriAktarBase(query.get(), combos, blank, values);
}

void TKvGenelCmp::ComboVeriAktarB(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos)
{
    for (QComboBox* combo : combos)
        combo->clear();
    const std::unique_ptr<TKvAdQuery> query(QueryCreate(connection, sql, true));
    for (; !query->Eof(); query->Next())
        for (QComboBox* combo : combos)
            combo->addItem(query->Fields(0)->AsString(),
                           query->FieldCount() > 1 ? query->Fields(1)->AsString() : QString());
    query->Close();
}

void TKvGenelCmp::PickListVeriAktar(TADConnection* connection, const QString& sql, TColumn* column)
{
    const std::unique_ptr<TKvAdQuery> query(QueryCreate(connection, sql, true));
    QStringList items;
    for (; !query->Eof(); query->Next())
        items << query->Fields(0)->AsString();
    column->SetPickList(items);
    query->Close();
}

void TKvGenelCmp::FieldToUnicode(QObject* form, bool force)
{
    if (!form || (!FDBIsUnicode && !force))
        return;
    for (TKvAdQuery* query : form->findChildren<TKvAdQuery*>())
        for (int i = query->FieldCount() - 1; i >= 0; --i)
            if (query->Fields(i)->DataType() == ftString)
                query->ChangeFieldType(query->Fields(i), ftWideString);
}
