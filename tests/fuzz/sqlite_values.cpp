// Values another program left in a SQLite database: any text in DATE, TIME, TIMESTAMP and NUMERIC
// columns opens and reads without harm; a date read back as a date writes and reads again the same.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

TADConnection& Connection()
{
    static std::unique_ptr<TADConnection> c = [] {
        platform::db::RegisterBuiltInDrivers();
        auto connection = std::make_unique<TADConnection>();
        connection->SetDriverName(QStringLiteral("SQLite"));
        connection->Params << QStringLiteral("Database=:memory:");
        connection->ExecSQL(QStringLiteral("CREATE TABLE V (D DATE, T TIME, TS TIMESTAMP, N NUMERIC(18,4))"));
        return connection;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TADConnection& c = Connection();
    c.ExecSQL(QStringLiteral("DELETE FROM V"));
    c.ExecSQL(QStringLiteral("INSERT INTO V VALUES (CAST(:X AS TEXT), CAST(:X AS TEXT), CAST(:X AS TEXT), "
                             "CAST(:X AS TEXT))"),
              {fuzz::Bytes(data, size)});
    TADQuery q;
    q.SetConnection(&c);
    q.SQL.SetText(QStringLiteral("SELECT D, T, TS, N FROM V"));
    q.Open();
    for (int i = 0; i < 3; ++i) {
        const double value = q.Fields(i)->AsDateTime();
        FUZZ_ASSERT(std::isfinite(value));
        (void)q.Fields(i)->AsString();
    }
    try {
        (void)q.Fields(3)->AsString();
        (void)q.Fields(3)->AsFloat();
        (void)q.Fields(3)->AsBCD();
    } catch (const platform::EConvertError&) {
        // beyond the field's range: said when the exact value is asked for
    }
    const double stamp = q.Fields(2)->AsDateTime();
    q.Close();
    if (stamp != 0 && std::fabs(stamp) < 2.9e6) {
        TADQuery write;
        write.SetConnection(&c);
        write.SQL.SetText(QStringLiteral("UPDATE V SET TS = :TS"));
        write.ParamByName(QStringLiteral("TS"))->SetAsDateTime(stamp);
        write.ExecSQL();
        q.Open();
        // The same moment: -0.25 and 0.25 are both 06:00 of day zero.
        const QDateTime before = platform::DateTimeToQDateTime(stamp);
        const QDateTime after = platform::DateTimeToQDateTime(q.Fields(2)->AsDateTime());
        FUZZ_ASSERT(before.isValid() && after.isValid() && std::llabs(before.msecsTo(after)) <= 1);
    }
    return 0;
}
