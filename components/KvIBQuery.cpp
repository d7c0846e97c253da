#include "components/KvIBQuery.h"

#include "components/KvAdQuery.h"

QString KvRemoveMarkerSections(const QString& text)
{
    QString r = text;
    for (const char* m : {"#001", "#002", "#003", "#004"}) {
        const QString marker = QString::fromLatin1(m);
        if (!r.contains(marker))
            continue;
        QString out;
        out.reserve(r.size());
        qsizetype pos = 0;
        for (;;) {
            const qsizetype p = r.indexOf(marker, pos);
            if (p < 0)
                break;
            const qsizetype q = r.indexOf(marker, p + marker.size());
            if (q < 0)
                break;
            out += QStringView(r).mid(pos, p - pos);
            pos = q + marker.size();
        }
        out += QStringView(r).mid(pos);
        r = out;
    }
    return r;
}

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
