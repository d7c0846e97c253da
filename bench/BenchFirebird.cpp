#include "bench/BenchFirebird.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/Connection.h"

namespace bench {

QString FirebirdDatabase()
{
    const QString env = qEnvironmentVariable("TABULIX_FB_DATABASE");
    return env.isEmpty() ? QStringLiteral("127.0.0.1:/var/lib/tabulix/test.fdb") : env;
}

TADConnection& FirebirdConnection()
{
    static TADConnection* c = [] {
        auto* connection = new TADConnection;
        connection->SetDriverName(QStringLiteral("IB"));
        connection->Params << QStringLiteral("Database=") + FirebirdDatabase() << QStringLiteral("User_Name=SYSDBA")
                           << QStringLiteral("Password=masterkey");
        connection->Open();
        return connection;
    }();
    return *c;
}

void AttachBare(isc_db_handle& db)
{
    ISC_STATUS_ARRAY status;
    const QByteArray name = FirebirdDatabase().toUtf8();
    // clang-format off
    const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                        isc_dpb_password, 9, 'm', 'a', 's', 't', 'e', 'r', 'k', 'e', 'y',
                        isc_dpb_lc_ctype, 4, 'U', 'T', 'F', '8'};
    // clang-format on
    if (isc_attach_database(status, short(name.size()), name.constData(), &db, sizeof dpb, dpb)) {
        std::fprintf(stderr, "attach to %s failed\n", name.constData());
        std::exit(1);
    }
}

}  // namespace bench
