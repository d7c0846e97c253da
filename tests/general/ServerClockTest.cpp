// The server's clock without a component: its statement, its values, and how it is kept between reads.
#include <gtest/gtest.h>

#include <QDateTime>

#include "general/ServerClock.h"
#include "tests/support/FixedClock.h"

TEST(ServerClock, StatementAndValuePerDialect)
{
    EXPECT_EQ(kv::SunucuTarihiSQL(TDatabaseType::dbtFirebird), "SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE");
    EXPECT_EQ(kv::SunucuTarihiSQL(TDatabaseType::dbtSQLServer), "SELECT CURRENT_TIMESTAMP");

    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 0));
    QString asked;
    const platform::TDateTime read = kv::SunucuTarihi(TDatabaseType::dbtSQLServer, [&](const QString& sql) {
        asked = sql;
        return QVariant(noon);
    });
    EXPECT_EQ(asked, "SELECT CURRENT_TIMESTAMP");
    EXPECT_DOUBLE_EQ(read, platform::QDateTimeToDateTime(noon));
    EXPECT_DOUBLE_EQ(kv::TarihSaatDegeri(45000.25), 45000.25);  // a number is days
    EXPECT_DOUBLE_EQ(kv::TarihSaatDegeri(QVariant()), 0);       // no answer is no time
}

TEST(ServerClock, TicksMoveTheClockAndOnlyAStillOrWrappedCountAsksTheServer)
{
    testsupport::FixedClock clock(QDateTime::currentDateTime());
    clock.tick = 50'000'000;
    clock.tickStep = 0;
    double date = 100.0;
    quint32 last = clock.tick - 86'400'000 / 2;  // half a day ago
    int reads = 0;
    const auto server = [&]() -> platform::TDateTime {
        ++reads;
        return 200.0;
    };
    kv::SunucuSaatiIlerle(date, last, server);
    EXPECT_DOUBLE_EQ(date, 100.5);
    EXPECT_EQ(last, clock.tick);
    EXPECT_EQ(reads, 0);

    kv::SunucuSaatiIlerle(date, last, server);  // no tick passed
    EXPECT_DOUBLE_EQ(date, 200.0);
    EXPECT_EQ(reads, 1);

    last = clock.tick + 5000;  // the count wrapped; a server that gives no time leaves the clock
    kv::SunucuSaatiIlerle(date, last, [] { return platform::TDateTime(0); });
    EXPECT_DOUBLE_EQ(date, 200.0);
    EXPECT_EQ(last, clock.tick);
}
