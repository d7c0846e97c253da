// Libraries opened on first use: a missing one is reported, not fatal, when opened ahead.
#include <gtest/gtest.h>

#include "platform/core/LazyLibrary.h"

TEST(LazyLibrary, AMissingLibraryIsReportedWhenOpenedAhead)
{
    void* target = nullptr;
    platform::LazyLibrary missing{"libtabulix-missing.so.1", nullptr, 0, &target, nullptr};
    QString error;
    EXPECT_FALSE(platform::LoadLazyLibrary(missing, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("libtabulix-missing.so.1"))) << error.toStdString();
    EXPECT_EQ(missing.handle, nullptr);

    // A library linked as usual (no stubs) is always there.
    platform::LazyLibrary linked{"libc.so.6", nullptr, 0, nullptr, nullptr};
    EXPECT_TRUE(platform::LoadLazyLibrary(linked));
}
