// TKvGenelCmp: the sort settings of list forms, kept per user in IniDizini.
#include "general/KvGenelU.h"
#include "general/SortPage.h"

namespace {
// One file name serves both members below. It is joined directly to IniDizini with no separator,
// so saving and loading address the same file, and key selects the entry within it.
const QString kSortFile = QStringLiteral("FilterSort.Ini");
}

void TKvGenelCmp::FFormSiralamaKaydet(const QObject* host, const QList<TKvLangComboBox*>& combos,
                                      const QList<QCheckBox*>& checks, const QString& key) const
{
    kv::FFormSiralamaKaydet(IniDizini() + kSortFile, host, combos, checks, key);
}

void TKvGenelCmp::FFormSiralamaYukle(const QObject* host, const QList<TKvLangComboBox*>& combos,
                                     const QList<QCheckBox*>& checks, const QString& key) const
{
    kv::FFormSiralamaYukle(IniDizini() + kSortFile, host, combos, checks, key);
}
