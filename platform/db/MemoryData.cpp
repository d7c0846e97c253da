/*
 * Opens the in-memory table from its field definitions alone, and empties it by cancelling any
 * edit, dropping the rows and reopening.
 */
#include "platform/db/MemoryData.h"

void TJvMemoryData::InternalOpen()
{
    if (FieldDefs().isEmpty())
        throw EDatabaseError(ErrorText(QStringLiteral("No fields defined")));
    CreateFields();
}

void TJvMemoryData::EmptyTable()
{
    CheckActive();
    if (State() == dsEdit || State() == dsInsert)
        Cancel();
    ClearRows();
    CommitUpdates();
    Close();
    Open();
}
