#pragma once
// TJvMemoryData: a table held only in memory, made from its field definitions.
#include "platform/db/DataSet.h"

class TJvMemoryData : public TDataSet {
    Q_OBJECT

public:
    explicit TJvMemoryData(QObject* owner = nullptr) : TDataSet(owner) {}

    void AddFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false)
    {
        FieldDefs().append(TFieldDef{name, type, size, required});
    }
    void CreateDataSet() { Open(); }
    // Removes every record; the table stays open.
    void EmptyTable();

protected:
    void InternalOpen() override;
    // The rows live here alone: there is nothing to read again, and they stay.
    void InternalRefresh() override { NotifyDataSetChanged(); }
};
