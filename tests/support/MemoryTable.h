#pragma once
// The fixture of a test over a table held in memory, shown through a data source.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <initializer_list>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"

namespace testsupport {

struct MemoryField {
    QString name;
    TFieldType type;
    int size = 0;
};

struct MemoryTableTest : ::testing::Test {
    TJvMemoryData table;
    TDataSource source;

    // Defines the fields and opens the table, appends `rows` records, each filled by `fill` with its
    // index, then stands on the first and shows the table through the source.
    void Fill(std::initializer_list<MemoryField> fields, int rows, const std::function<void(int row)>& fill)
    {
        for (const MemoryField& f : fields)
            table.AddFieldDef(f.name, f.type, f.size);
        table.Open();
        for (int row = 0; row < rows; ++row) {
            table.Append();
            fill(row);
            table.Post();
        }
        table.First();
        source.SetDataSet(&table);
    }
};

}  // namespace testsupport
