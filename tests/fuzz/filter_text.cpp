// Filter texts: whatever a user types into a text filter edit, the condition it gives stays one
// condition: its literals are closed, its parentheses pair up, and it holds no comment and no end
// of statement; so it stays when the query translates it for either server or takes the marker
// sections out (which alter no value), and when a hand-written condition takes the text.
#include "components/KvAdQuery.h"
#include "components/KvEdit.h"
#include "components/KvFiltreEdit.h"
#include "components/KvIBQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/SqlScanner.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace KvFiltreEdit;
using platform::db::SqlTokenKind;
using platform::db::SqlTokens;

namespace {

void CheckOneCondition(const QString& code)
{
    const SqlTokens tokens(code);
    int depth = 0;
    for (int i = 0; i < tokens.Count(); ++i) {
        const SqlTokenKind kind = tokens.Kind(i);
        FUZZ_ASSERT(tokens[i].closed);
        FUZZ_ASSERT(kind != SqlTokenKind::LineComment && kind != SqlTokenKind::BlockComment &&
                    kind != SqlTokenKind::Terminator);
        if (tokens.IsChar(i, '('))
            ++depth;
        else if (tokens.IsChar(i, ')'))
            FUZZ_ASSERT(--depth >= 0);
    }
    FUZZ_ASSERT(depth == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = fuzz::Units(data + 1, size - 1);
    TextFilter filter;
    filter.fieldName = QStringLiteral("T.AD");
    filter.filterType = TFilterType(data[0] % 12);
    filter.fieldType = (data[0] & 0x10) ? KvFiltreEdit::ftInteger : KvFiltreEdit::FtString;
    filter.upperType = TKVFSQLUpperType((data[0] >> 5) % 4);
    if (data[0] & 0x80) {
        filter.sqlCode = QStringLiteral("AND (T.AD%c LIKE '%v%' OR T.AD = %v)");
        filter.collate = QStringLiteral("PXW_TRK");
    }
    try {
        CheckOneCondition(TextFilterCode(filter, text));
        // What the edit holds (no line breaks) as the query sends it.
        const QString piece = TextFilterCode(filter, TKvBtnEdit::WithoutLineBreaks(text));
        CheckOneCondition(ConvertSQLDialect(QStringLiteral("IB"), piece));
        CheckOneCondition(ConvertSQLDialect(QStringLiteral("MSSQL"), piece));
        CheckOneCondition(KvRemoveMarkerSections(piece));
        // Marker sections taken out take only the template's own ("#004 #004"), nothing of a value.
        FUZZ_ASSERT(KvRemoveMarkerSections(piece) == QString(piece).remove(QStringLiteral("#004 #004")));
    } catch (const platform::EConvertError&) {
        FUZZ_ASSERT(filter.fieldType == KvFiltreEdit::ftInteger);  // a number field takes numbers only
    }
    return 0;
}
