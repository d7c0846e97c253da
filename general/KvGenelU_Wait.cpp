// TKvGenelCmp: the wait message of long queries, in its wait form or panel.
#include "general/KvGenelU.h"
#include "general/WaitMessage.h"

void TKvGenelCmp::FFormFiltreBasla(QWidget* form, QObject* actionList, const QString& text)
{
    kv::FFormFiltreBasla(FBekleForm, form, actionList, text, Ceviri());
}

void TKvGenelCmp::FFormFiltreBitir(QWidget* form, QObject* actionList)
{
    kv::FFormFiltreBitir(FBekleForm, form, actionList);
}

void TKvGenelCmp::KvAbort(QWidget* form, QObject* actionList, TDataSet* dataSet)
{
    kv::KvAbort(FBekleForm, form, actionList, dataSet);
}
