// Attachments without the service component: refusals and waits are told through the seam in the
// user's language, and opened documents live in the temporary folder given.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "general/Attachments.h"
#include "general/Blob.h"
#include "tests/general/BlobFixtures.h"

using namespace blobtest;

namespace {

// temp is the folder the seam hands out for opened documents, and files holds the source files a
// test writes.
struct AttachmentsTest : ::testing::Test {
    QTemporaryDir temp, files;
    QStringList told;
    // The seam's three functions, in this order, turn a text into the user's language (marked
    // "[en] " so the test can see it happened), record what the user is told in told, and give the
    // temporary folder with its trailing slash.
    kv::Attachments attachments{{[](const QString& text) { return "[en] " + text; },
                                 [this](const QString& text) { told << text; },
                                 [this] { return temp.path() + QLatin1Char('/'); }}};

    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
};

}  // namespace

TEST_F(AttachmentsTest, RefusalsAreToldInTheUsersLanguageAndStoreNothing)
{
    // The 4 KB of random bytes are more than the 1 KB limit of the second case.
    const QString file = File("rastgele.bin", RandomBytes(4 * 1024, 7));
    TJvMemoryData memo;
    memo.AddFieldDef("DOSYAADI", ftString, 255);
    memo.AddFieldDef("DOSYA", ftMemo);
    memo.Open();
    AttachmentTable table;
    // The memo field is refused with no limit at all, and the attachment blob is refused only
    // because of its 1 KB limit.
    const struct {
        TField* field;
        int limitKB;
        const char* told;
    } cases[] = {
        {memo.FieldByName("DOSYA"), 0, "[en] \"DOSYA\" alanı metin alanıdır"},
        {table.Blob(), 1, "[en] Maksimum 1 KB boyutunda dosya ekleyebilirsiniz."},
    };
    for (const auto& c : cases) {
        told.clear();
        // Each refusal must be told exactly once, in translated form, and must return false.
        EXPECT_FALSE(attachments.Store(file, file, "", c.field, true, c.limitKB, false)) << c.told;
        ASSERT_EQ(told.size(), 1) << c.told;
        EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.told))) << qPrintable(told[0]);
        // A refused store leaves no record in the dataset it was asked to fill.
        EXPECT_EQ(c.field->DataSet()->RecordCount(), 0) << c.told;
    }
}

TEST_F(AttachmentsTest, OpenedDocumentLivesInTheFolderGivenUntilTheUserIsDone)
{
    AttachmentTable table;
    ASSERT_TRUE(attachments.Store(File("not.txt", TurkishText(3000)), "not.txt", "", table.Blob(), true, 0, true));
    Desktop desktop;
    QByteArray seen;
    // The fake program checks that the document lies under the given temporary folder and keeps
    // its bytes, so they can be compared with the 3000 stored bytes.
    desktop.program = [&](const QString& path) {
        EXPECT_TRUE(path.startsWith(temp.path() + '/')) << qPrintable(path);
        seen = ReadFile(path);
        return true;
    };
    attachments.Load("not.txt", nullptr, table.Blob(), false, true, "open");
    EXPECT_EQ(seen, TurkishText(3000));
    // The only message is the translated notice that the document was opened in its own program,
    // and after it the temporary folder is empty again.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("[en] \"not.txt\" kendi programında açıldı.")) << qPrintable(told[0]);
    EXPECT_EQ(FilesBelow(temp.path()), QStringList{});
}
