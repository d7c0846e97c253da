// TKvGenelCmp: the filter settings of list forms, kept per user in IniDizini, and named criteria:
// forwards to ListFilter.h and CustomFilterFields.h with the component's part.
#include "general/CustomFilterFields.h"
#include "general/KvGenelU.h"
#include "general/ListFilter.h"
#include "general/SortPage.h"

namespace {

// Builds the per-call context that the settings save and load members need. Every lambda captures
// cmp by reference, so the returned value is only valid while the component lives. FFormAyarKaydet
// and FFormAyarYukle use it only within their own call.
kv::FiltreAyarOrtami OrtamOf(const TKvGenelCmp& cmp)
{
    kv::FiltreAyarOrtami ortam;
    ortam.folder = cmp.IniDizini();
    // FFormOzelFiltreCreate and FFormOzelKriterYukle pass this same DBCollate, DatabaseType and
    // SadeceTarih triple. Custom fields are built with identical database settings on every path.
    ortam.customFields = {cmp.DBCollate(), cmp.DatabaseType(), cmp.SadeceTarih()};
    // Sort combos are filled with each text translated through the component's _ and with
    // BaslikDataSet as the caption source.
    ortam.fillSort = [&cmp](TDataSet* dataSet, const QList<TKvLangComboBox*>& combos) {
        kv::FFormSiralamaComboAktar(
            dataSet, combos, [&cmp](const QString& text) { return cmp._(text); }, cmp.BaslikDataSet());
    };
    // Saving and loading the sort part route back into the component's FFormSiralamaKaydet and
    // FFormSiralamaYukle. Those members write and read FilterSort.Ini in IniDizini under the given
    // key.
    ortam.saveSort = [&cmp](const QObject* host, const QList<TKvLangComboBox*>& combos, const QList<QCheckBox*>& checks,
                            const QString& key) { cmp.FFormSiralamaKaydet(host, combos, checks, key); };
    ortam.loadSort = [&cmp](const QObject* host, const QList<TKvLangComboBox*>& combos, const QList<QCheckBox*>& checks,
                            const QString& key) { cmp.FFormSiralamaYukle(host, combos, checks, key); };
    return ortam;
}

}  // namespace

TsGroupBox* TKvGenelCmp::FFormOzelFiltreCreate(const QString& caption, const QString& field, TFieldType fieldType,
                                               TsScrollBox* box, const platform::TKeyPressEvent& onKeyPress,
                                               const QString& group) const
{
    // Reads no folder, only the database settings triple, so it creates the box without touching
    // stored settings.
    return kv::FFormOzelFiltreCreate({DBCollate(), DatabaseType(), SadeceTarih()}, caption, field, fieldType, box,
                                     onKeyPress, group);
}

void TKvGenelCmp::FFormOzelKriterYukle(QObject* form, const TKvLangComboBox* combo, const QStringList& aliases,
                                       const TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress,
                                       const QStringList& groups) const
{
    kv::FFormOzelKriterYukle(IniDizini(), {DBCollate(), DatabaseType(), SadeceTarih()}, form, combo, aliases, dataSet,
                             onKeyPress, groups);
}

void TKvGenelCmp::FFormOzellestirmeKaydet(const QObject* form, const QString& suffix) const
{
    kv::FFormOzellestirmeKaydet(IniDizini(), form, suffix);
}

void TKvGenelCmp::FFormOzellestirmeYukle(const QObject* form, const QString& suffix) const
{
    kv::FFormOzellestirmeYukle(IniDizini(), form, suffix);
}

void TKvGenelCmp::FFormAyarKaydet(QObject* form, const QString& key) const
{
    // A fresh context is built for each call, so the current IniDizini and database settings are
    // picked up every time.
    kv::FFormAyarKaydet(OrtamOf(*this), form, key);
}

void TKvGenelCmp::FFormAyarYukle(QObject* form, const QStringList& aliases, const QStringList& groups,
                                 TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress, const QString& key)
{
    kv::FFormAyarYukle(OrtamOf(*this), form, aliases, groups, dataSet, onKeyPress, key);
}

void TKvGenelCmp::FFormPopupKriteriKaydet(const QObject* form, const QString& fileName, const QString& section)
{
    // Only the save side passes Ceviri(); the load member below takes just the folder, form, file
    // name and section.
    kv::FFormPopupKriteriKaydet(IniDizini(), Ceviri(), form, fileName, section);
}

void TKvGenelCmp::FFormPopupKriteriYukle(QObject* form, const QString& fileName, const QString& section) const
{
    kv::FFormPopupKriteriYukle(IniDizini(), form, fileName, section);
}
