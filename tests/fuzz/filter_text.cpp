// Filter texts: whatever a user types into a text filter edit, the condition it gives stays one
// condition: its literals are closed, its parentheses pair up, and it holds no comment and no end
// of statement.
#include "components/KvFiltreEdit.h"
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
    try {
        CheckOneCondition(TextFilterCode(filter, text));
    } catch (const platform::EConvertError&) {
        FUZZ_ASSERT(filter.fieldType == KvFiltreEdit::ftInteger);  // a number field takes numbers only
    }
    return 0;
}
