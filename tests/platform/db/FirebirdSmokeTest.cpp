// The Firebird server that scripts/setup starts must be there: attach through libfbclient's C API
// and run the simplest query. Fails (never skips) when the server is missing.
#include <gtest/gtest.h>

#include <ibase.h>

#include <QByteArray>

#include <string>

#include "tests/support/FirebirdTestDatabase.h"

namespace {

// fb_interpret moves p through the status vector one message at a time and returns 0 when none are
// left. The messages are joined with "; ".
std::string StatusText(const ISC_STATUS* status)
{
    std::string text;
    // A message longer than the buffer is cut by fb_interpret to fit.
    char buffer[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        text += std::string(buffer) + "; ";
    return text;
}

}  // namespace

TEST(PlatformFirebirdSmoke, ConnectsToTestDatabase)
{
    const QByteArray database = testsupport::FirebirdDatabase().toUtf8();
    const QByteArray user = testsupport::FirebirdUser().toUtf8();
    const QByteArray password = testsupport::FirebirdPassword().toUtf8();

    // Database parameter block: version, user name, password.
    std::string dpb(1, char(isc_dpb_version1));
    // Each entry is a tag, a single length byte, then the bytes themselves.
    dpb += char(isc_dpb_user_name);
    dpb += char(user.size());
    dpb += user.toStdString();
    dpb += char(isc_dpb_password);
    dpb += char(password.size());
    dpb += password.toStdString();

    // Zeroed so it starts without an error. After each call, a non-zero status[1] means the call
    // failed.
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // A name length of 0 means the database name is read as a null-terminated string.
    isc_attach_database(status, 0, database.constData(), &db, short(dpb.size()), dpb.data());
    ASSERT_EQ(status[1], 0) << "attach " << database.constData() << ": " << StatusText(status);

    isc_tr_handle tr = 0;
    // One database and no transaction parameter block, so the server's default transaction
    // settings apply.
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    ASSERT_EQ(status[1], 0) << StatusText(status);

    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(status, &db, &stmt);
    ASSERT_EQ(status[1], 0) << StatusText(status);

    // Sized for a single XSQLVAR and aligned as XSQLDA, so the cast below is valid.
    alignas(XSQLDA) char daBuffer[XSQLDA_LENGTH(1)] = {};
    auto* out = reinterpret_cast<XSQLDA*>(daBuffer);
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    const char* sql = "select 1 from rdb$database";
    // The 3 is the SQL dialect. Prepare fills out with the description of the result columns.
    isc_dsql_prepare(status, &tr, &stmt, 0, sql, 3, out);
    ASSERT_EQ(status[1], 0) << StatusText(status);
    // sqld is the number of columns the statement returns, here the single 1.
    ASSERT_EQ(out->sqld, 1);

    ISC_LONG value = 0;
    short nullIndicator = 0;
    // SQL_LONG plus one marks the column as nullable, so the client writes a null flag into sqlind
    // beside the value.
    out->sqlvar[0].sqltype = SQL_LONG + 1;
    out->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&value);
    out->sqlvar[0].sqlind = &nullIndicator;
    isc_dsql_execute(status, &tr, &stmt, 1, nullptr);
    ASSERT_EQ(status[1], 0) << StatusText(status);
    // 0 means a row was fetched into value.
    EXPECT_EQ(isc_dsql_fetch(status, &stmt, 1, out), 0) << StatusText(status);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(nullIndicator, 0);
    // 100 means the cursor has no more rows.
    EXPECT_EQ(isc_dsql_fetch(status, &stmt, 1, out), 100);  // one row only

    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    isc_commit_transaction(status, &tr);
    isc_detach_database(status, &db);
    // Only the detach's status is checked, since each call overwrites status.
    EXPECT_EQ(status[1], 0) << StatusText(status);
}
