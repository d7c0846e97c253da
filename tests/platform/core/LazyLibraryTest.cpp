// Libraries opened on first use: a missing one is reported, not fatal, when opened ahead.
#include <gtest/gtest.h>

#include "platform/core/LazyLibrary.h"

TEST(LazyLibrary, AMissingLibraryIsReportedWhenOpenedAhead)
{
    platform::LazyLibrary missing("libtabulix-missing.so.1");
    QString error;
    EXPECT_FALSE(missing.Load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("libtabulix-missing.so.1"))) << error.toStdString();
    EXPECT_EQ(missing.Function("strlen"), nullptr);

    // A library that is there is opened, and its functions found.
    platform::LazyLibrary present("libc.so.6");
    EXPECT_TRUE(present.Load());
    EXPECT_NE(present.Function("strlen"), nullptr);
    EXPECT_EQ(present.Function("tabulix_no_such_function"), nullptr);
}
