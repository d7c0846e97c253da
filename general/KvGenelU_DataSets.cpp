// Dataset helpers that tell the user, run statements or read the component's settings: forwards to
// DataSetHelpers.h with the component's part.
#include <memory>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/DataSetHelpers.h"
#include "general/KvGenelU.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/IBSQL.h"

// Builds a fresh environment on each call from the component's current balloon hint, message type
// and translation, plus callbacks into the component. The lambdas capture this, so an environment
// must not be kept past the component's life.
kv::DataSetOrtami TKvGenelCmp::DataSetOrtamiAl()
{
    kv::DataSetOrtami ortam;
    ortam.balloon = FBalloonHint;
    ortam.mesajTipi = FMesajTipi;
    ortam.ceviri = Ceviri();
    ortam.baglantiGerekli = &TKvGenelCmp::BaglantiGerekli;
    ortam.skriptCalistir = [this](TADConnection* connection, platform::TStringList* script) {
        // The single script is wrapped in a list and run with ";" as its separator argument and
        // both flags off.
        SkriptCalistir(connection, {script}, false, QStringLiteral(";"), false);
    };
    ortam.commit = [this](TADConnection* connection) { TrsCommit(connection); };
    ortam.rollBack = [this](TADConnection* connection) { TrsRollBack(connection); };
    // Reads the first value of a query for a record. A dataset that is not an IBX dataset runs the
    // SQL on its own connection. An IBX dataset gets a temporary statement bound to its database
    // and its transaction, so the query runs inside the record's transaction.
    ortam.ilkDeger = [this](TSQLDataSet* record, const QString& sql) {
        if (!qobject_cast<TIBDataSet*>(record))
            return SQLCalistir1(record->Connection(), sql, 0);
        // This is a stack object, so it is destroyed when the lambda returns, after its value has
        // been read.
        TIBSQL statement(this);
        statement.SetDatabase(record->Connection());
        statement.SetTransaction(record->Transaction());
        return SQLCalistirIB1(&statement, sql, 0, true, false);
    };
    return ortam;
}

bool TKvGenelCmp::DataSetDeleteEditKontrol(const TDataSet* dataSet, QWidget* control)
{
    return kv::DataSetDeleteEditKontrol(DataSetOrtamiAl(), dataSet, control);
}

void TKvGenelCmp::DsKayitSil(TDataSet* dataSet, TADConnection* connection, TADConnection* second,
                             platform::TStringList* script, platform::TStringList* secondScript)
{
    kv::DsKayitSil(DataSetOrtamiAl(), dataSet, connection, second, script, secondScript);
}

void TKvGenelCmp::DsPriorNext(TDataSet* list, TSQLDataSet* record, int pressed, int first, int last, int prior,
                              int next, QWidget* priorControl, QWidget* nextControl, const QString& table,
                              const QString& keyField, const QString& condition)
{
    kv::DsPriorNext(DataSetOrtamiAl(), list, record, pressed, first, last, prior, next, priorControl, nextControl,
                    table, keyField, condition);
}

void TKvGenelCmp::DetayDsTemizle(TDataSet* dataSet, bool quiet) { kv::DetayDsTemizle(dataSet, FSoruSor, quiet); }

void TKvGenelCmp::ComboVeriAktar(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos,
                                 bool blank, platform::TStringList* values)
{
    // The unique_ptr owns the query for the call and deletes it when the statement ends, even if
    // the helper throws.
    kv::ComboVeriAktarBase(std::unique_ptr<TKvAdQuery>(QueryCreate(connection, sql, true)).get(), combos, blank,
                           values);
}

void TKvGenelCmp::ComboVeriAktarIB(TIBDatabase* database, const QString& sql, const QList<QComboBox*>& combos,
                                   bool blank, platform::TStringList* values)
{
    kv::ComboVeriAktarBase(std::unique_ptr<TKvIBQuery>(QueryCreateIB(database, sql, true)).get(), combos, blank,
                           values);
}

void TKvGenelCmp::ComboVeriAktarB(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos)
{
    kv::ComboVeriAktarB(std::unique_ptr<TKvAdQuery>(QueryCreate(connection, sql, true)).get(), combos);
}

void TKvGenelCmp::PickListVeriAktar(TADConnection* connection, const QString& sql, TColumn* column)
{
    kv::PickListVeriAktar(std::unique_ptr<TKvAdQuery>(QueryCreate(connection, sql, true)).get(), column);
}

void TKvGenelCmp::FieldToUnicode(QObject* form, bool force)
{
    // Nothing is converted unless the database is Unicode or the caller forces it.
    if (FDBIsUnicode || force)
        kv::FieldToUnicode(form);
}
