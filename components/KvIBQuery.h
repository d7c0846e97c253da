#pragma once
// Unit KvIBQuery: the query for direct Firebird access. One loaded from a form (Loaded) strips the
// marker sections out of its SQL and string parameters before each open; one made in code does not.
#include "platform/db/Query.h"
#include "text/SqlDialect.h"

class TKvIBQuery : public TIBQuery {
    Q_OBJECT

public:
    explicit TKvIBQuery(QObject* owner = nullptr) : TIBQuery(owner) {}

    // Called once the component's properties are in place (as a form loads it): installs the hooks.
    void Loaded();

private:
    void StripHandler(TDataSet* dataSet);

    TDataSetNotifyEvent savedBeforeOpen_;
    TDataSetNotifyEvent savedAfterOpen_;
};
