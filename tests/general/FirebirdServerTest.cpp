// Installing the function libraries without a component: what is asked and told goes through the
// given user, in the user's language.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "general/FirebirdServer.h"
#include "platform/core/Exceptions.h"
#include "tests/support/UiDoubles.h"

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FirebirdServer, QuestionsAndNoticesGoThroughTheUser)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    ASSERT_TRUE(base.mkpath("fb/UDF"));
    const QString fb = base.filePath("fb") + "/";
    const QString library = base.filePath("kvudf.so");
    Write(library, "yeni");
    Write(fb + "UDF/kvudf.so", "eski");
    testsupport::RecordingShell shell;
    testsupport::ScopedShell installShell(&shell);

    QStringList asked, told;
    bool answer = false;
    const kv::Kullanici user{[](const QString& text) { return "[" + text + "]"; },
                             [&](const QString& question) {
                                 asked << question;
                                 return answer;
                             },
                             [&](const QString& text) { told << text; }};

    // Declined: the installed library stays and the action stops.
    EXPECT_THROW(kv::FirebirdUDFKur({library}, fb, user), platform::EAbort);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("[Dikkat : ")) << qPrintable(asked[0]);
    EXPECT_TRUE(asked[0].endsWith("\n[Devam etmek istiyor musunuz?]")) << qPrintable(asked[0]);
    EXPECT_EQ(Read(fb + "UDF/kvudf.so"), "eski");
    EXPECT_TRUE(told.isEmpty());

    // A folder that takes no file: the user is told where to copy it.
    const QString blocked = base.filePath("none") + "/";
    EXPECT_THROW(kv::FirebirdUDFKur({library}, blocked, user), platform::EAbort);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("\"kvudf.so\"")) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains("[Kaynak Dosya] : " + library)) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].endsWith("[Hedef Klasör] : " + blocked + "UDF")) << qPrintable(told[0]);
}
