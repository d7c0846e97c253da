// Which errors mean that the connection to the server is gone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "general/Connections.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DbTypes.h"

TEST(Connections, LostConnectionErrors)
{
    // The connection-lost exception type is recognised even though its message names no lost
    // connection.
    EXPECT_TRUE(kv::BaglantiKoptuHatasi(EDBConnectionLost(QStringLiteral("unavailable database"))));
    // A general database error counts when its message reports the lost connection.
    EXPECT_TRUE(kv::BaglantiKoptuHatasi(EDatabaseError(QStringLiteral("Error writing: Connection lost to database"))));
    // A plain standard exception counts too, when its localized text says the remote host forcibly
    // closed the connection.
    EXPECT_TRUE(
        kv::BaglantiKoptuHatasi(std::runtime_error("Varolan bir bağlantı uzaktaki bir ana bilgisayar "
                                                   "tarafından zorla kapatıldı")));
    // Key violations and lock conflicts are ordinary failures, not lost connections.
    EXPECT_FALSE(kv::BaglantiKoptuHatasi(EDatabaseError(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))));
    EXPECT_FALSE(kv::BaglantiKoptuHatasi(std::runtime_error("lock conflict on no wait transaction")));
}
