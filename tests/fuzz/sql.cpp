// The SQL scanner and everything on it: parameters, script splitting, the dialect translation, the
// dumps' password masking, the counts and sums of list queries, the tables and columns a list's
// statement reads.
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/Params.h"
#include "platform/db/Script.h"
#include "platform/db/SqlScanner.h"
#include "platform/db/TableAliases.h"
#include "tests/fuzz/FuzzSupport.h"
#include "text/SqlDialect.h"
#include "text/SqlText.h"

using namespace platform::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::Units(data, size);

    // Tokens cover the text in order; every "(" matched closes after it with a ")".
    const SqlTokens tokens(sql);
    qsizetype at = 0;
    int parameters = 0;
    for (int i = 0; i < tokens.Count(); ++i) {
        FUZZ_ASSERT(tokens[i].offset == at && tokens[i].length > 0);
        at += tokens[i].length;
        if (tokens.Kind(i) == SqlTokenKind::Parameter)
            ++parameters;
        const int close = tokens.MatchingParen(i);
        FUZZ_ASSERT(close == -1 || (close > i && tokens.IsChar(close, ')')));
    }
    FUZZ_ASSERT(at == sql.size());

    // Each parameter becomes one "?", the rest stays.
    const ParsedSql parsed = ParseParams(sql);
    FUZZ_ASSERT(parsed.names.size() == parameters);
    qsizetype nameLengths = 0;
    for (const QString& name : parsed.names)
        nameLengths += name.size() + 1;
    FUZZ_ASSERT(parsed.sql.size() == sql.size() - nameLengths + parameters);

    for (const QString& command : TADScript::SplitCommands(sql))
        FUZZ_ASSERT(!command.isEmpty());

    for (const char* driver : {"IB", "MSSQL", "SQLite"}) {
        for (bool unicode : {false, true}) {
            SetUnicodeCeviri(unicode);
            try {
                (void)ConvertSQLDialect(QString::fromLatin1(driver), sql);
            } catch (const platform::EConvertError&) {
                // "#xGEN_ID(" with a letter for x in an INSERT line
            }
        }
        (void)ExpandValueMarkers(QString::fromLatin1(driver), sql);
    }
    (void)kv::SifreleriGizle(sql);

    // Counts and sums of a list of any shape; an edit never reaches outside the text.
    for (TDatabaseType dialect : {TDatabaseType::dbtFirebird, TDatabaseType::dbtSQLServer}) {
        platform::TStringList count;
        count.SetText(sql);
        kv::SayimSQLHazirla(count, QStringLiteral("T"), QStringLiteral("*"), dialect);
        FUZZ_ASSERT(!count.IsEmpty());
        platform::TStringList sum;
        sum.SetText(sql);
        kv::ToplamSQLHazirla(sum, QStringLiteral("SELECT SUM(D.N) FROM T"), QString(), dialect);
        FUZZ_ASSERT(!sum.IsEmpty());
    }

    // The FROM clause, the column list and the WITH names of a list's statement.
    const QList<TableReference> references = FromClauseTables(sql);
    for (const TableReference& ref : references) {
        const int found = ReferenceNamed(references, ref.table);
        FUZZ_ASSERT(found >= -1 && found < references.size());
    }
    for (const SelectItem& item : SelectListItems(sql))
        FUZZ_ASSERT(item.kind == SelectItem::Column || item.column.isEmpty());
    (void)CommonTableNames(sql);
    return 0;
}
