#pragma once
// Unit KvAdQuery: the SQL dialect translation and the query component.
#include <QString>

// The translation flag: MS SQL translation writes Unicode literals and types (N'...', NVARCHAR).
// Process-wide, False at start; written only by TKvGenelCmp's DBIsUnicode setter.
bool UnicodeCeviri();
void SetUnicodeCeviri(bool value);
