/*
 * Wraps the query's open hooks. Each open first strips marker sections from the SQL and from
 * non-null string parameters, then dumps the result, then runs whatever BeforeOpen handler was set
 * before Loaded.
 */
#include "components/KvIBQuery.h"

#include "components/KvAdQuery.h"

void TKvIBQuery::Loaded()
{
    savedBeforeOpen_ = BeforeOpen;
    BeforeOpen = [this](TDataSet* ds) { StripHandler(ds); };
    savedAfterOpen_ = AfterOpen;
    AfterOpen = [this](TDataSet* ds) {
        if (savedAfterOpen_)
            savedAfterOpen_(ds);
    };
}

void TKvIBQuery::StripHandler(TDataSet* dataSet)
{
    SQL.SetText(KvRemoveMarkerSections(SQL.Text()));
    TParams& params = Params();
    for (int i = 0; i < params.Count(); ++i) {
        TParam* p = params.Items(i);
        if (KvIsStringParam(*p) && !p->IsNull())
            p->SetValue(KvRemoveMarkerSections(p->Value().toString()));
    }
    KvDumpSql(SQL.Text(), params);
    if (savedBeforeOpen_)
        savedBeforeOpen_(dataSet);
}
