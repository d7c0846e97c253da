#pragma once
// Dataset snapshots in ini form, without the service component. TKvGenelCmp's methods of the same
// names forward to them.
#include <QString>

class TDataSet;

namespace kv {

// Writes every record of the dataset to an ini file: section "RecNo<n>" per record, key = field
// name. Numbers and date-time serials are written with "." and full precision; texts with line
// breaks, control characters or blanks at either end (and binary blobs) are written escaped after
// the prefix "~ML~". The file is replaced whole or not at all; errors raise.
void JvMemorySaveToFile(TDataSet* dataSet, const QString& fileName);
// Opens the dataset and appends the records of such a file (a missing file adds nothing). Fields
// the dataset lacks and values that do not convert are skipped; when a record cannot be posted
// it is cancelled and the error raised, the dataset staying open and usable.
void JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName);

}  // namespace kv
