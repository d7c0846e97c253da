#include "platform/db/MemoryData.h"

void TJvMemoryData::InternalOpen()
{
    if (FieldDefs().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No fields defined").arg(objectName()));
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
