// Attachments on the Firebird server: files of several kinds stored, read back and saved as; documents
// opened in a (fake) desktop program and stored back; pictures shown from blobs; a zlib bomb refused.
#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "general/Blob.h"
#include "general/KvGenelU.h"
#include "general/PictureViewer.h"
#include "platform/db/Query.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TImage32.h"
#include "tests/general/BlobFixtures.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using blobtest::Desktop;
using blobtest::FilesBelow;
using blobtest::RandomBytes;
using blobtest::ReadFile;
using blobtest::TurkishText;
using blobtest::WriteFile;
using testsupport::LooksLikeTwoColourPicture;
using testsupport::PictureFile;

namespace {

// The user: answers every box with OK, after waiting for what the test says they wait for.
class User : public platform::MessageBoxes {
public:
    // Called before each answer; a test sets it to wait for whatever the user would wait for
    // before clicking OK.
    std::function<void()> beforeAnswering = [] {};
    QStringList texts;
    // Records the text, waits as told, then answers OK whatever the box asks.
    int Show(const QString& text, const QString&, unsigned) override
    {
        texts << text;
        beforeAnswering();
        return platform::IDOK;
    }

private:
    // Declared last, so it is constructed after, and destroyed before, the members that Show uses.
    platform::ScopedInstall<platform::MessageBoxes> installed_{this};
};

// A program run through /bin/sh with the document as "$1", waited for.
bool RunProgram(const QString& script, const QString& path)
{
    // sh takes the word after the script as $0, so the document path becomes $1. execute blocks
    // until the shell ends, and only exit status 0 counts as success.
    return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), path}) ==
           0;
}

// Each test gets a Firebird table, a temporary program folder, the answering user, a folder for
// source files and the component under test.
struct BlobFirebird : testsupport::FirebirdTableTest<> {
    testsupport::TemporaryProgramFolder programFolder;
    User user;
    QTemporaryDir files;
    TKvGenelCmp kv;

    void SetUp() override
    {
        // The attachment table has both markers, ZIPLI_DOSYA and OZELKODU, and a binary blob;
        // DOSYA_KAPASITE holds the stored size.
        CreateTable("T_EK_",
                    "ID INTEGER NOT NULL PRIMARY KEY, DOSYAADI VARCHAR(255), BAGKODU VARCHAR(30), "
                    "DOSYA_KAPASITE INTEGER, ZIPLI_DOSYA SMALLINT, OZELKODU VARCHAR(20), "
                    "DOSYA BLOB SUB_TYPE BINARY");
    }

    // The attachments as the server holds them, in a query of their own.
    std::unique_ptr<TADQuery> Attachments()
    {
        // Each call opens a fresh query, so it shows what the server now holds and not what an
        // earlier dataset kept.
        auto q = std::make_unique<TADQuery>();
        q->SetConnection(&connection);
        q->SQL.SetText(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        // Appended records are numbered by the count before them. The tenth record stored
        // therefore gets ID 10, and ORDER BY ID returns the records in the order they were stored.
        q->OnNewRecord = [](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(ds->RecordCount() + 1); };
        q->Open();
        return q;
    }

    // Writes a record directly through SQL, without going through the storing code, so a test can
    // start from a blob as another program stored it; DOSYA_KAPASITE is set to the given blob's
    // length.
    void InsertRaw(int id, const QString& name, const QByteArray& blob, int zipli, const QString& ozel = {})
    {
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, DOSYAADI, ZIPLI_DOSYA, OZELKODU, DOSYA_KAPASITE, DOSYA) "
                                          "VALUES (:ID, :AD, :Z, :O, :K, :D)")
                               .arg(table),
                           {id, name, zipli, ozel, int(blob.size()), blob});
    }

    // Writes the bytes under the given name in the files folder and returns that path.
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
};

}  // namespace

TEST_F(BlobFirebird, FilesOfSeveralKindsAreStoredLoadedAndSavedAs)
{
    // The kinds are compressible text, random bytes behind PDF and ZIP headers, an empty file, and
    // 3,000,000 bytes of text.
    const std::pair<QString, QByteArray> kinds[] = {
        {"dilekçe.txt", TurkishText(50'000)},
        {"tarama.pdf", "%PDF-1.4\n" + RandomBytes(300'000, 4)},
        {"tablo.xlsx", "PK\x03\x04" + RandomBytes(100'000, 5)},
        {"boş.dat", QByteArray()},
        {"liste.csv", TurkishText(3'000'000)},
    };
    {
        // This query stores all ten records and is destroyed at the end of the block, so the
        // reading below comes from a new query on the server.
        auto q = Attachments();
        // The compressed pass runs first, so records 1 to 5 are compressed and 6 to 10 are raw;
        // BAGKODU records which pass stored each one.
        for (const bool compress : {true, false})
            for (const auto& [name, bytes] : kinds)
                kv.GDBAddEditFile(File(name, bytes), compress ? "SIKISTIRILMIS" : "HAM", q->FieldByName("DOSYA"), true,
                                  0, compress);
    }
    auto q = Attachments();
    ASSERT_EQ(q->RecordCount(), 10);
    for (int i = 0; !q->Eof(); q->Next(), ++i) {
        // i < 5 matches the compressed pass and i % 5 picks the kind. For example, the seventh
        // record (i = 6) is tarama.pdf stored raw.
        const bool compressed = i < 5;
        const auto& [name, bytes] = kinds[i % 5];
        SCOPED_TRACE(name.toStdString() + (compressed ? " compressed" : " raw"));
        const QByteArray blob = q->FieldByName("DOSYA")->AsBytes();
        EXPECT_EQ(q->FieldByName("DOSYAADI")->AsString(), name);
        EXPECT_EQ(q->FieldByName("BAGKODU")->AsString(), compressed ? "SIKISTIRILMIS" : "HAM");
        EXPECT_EQ(q->FieldByName("ZIPLI_DOSYA")->AsInteger(), compressed ? 1 : 0);
        // The recorded size is the stored blob's length, which for compressed records is the
        // deflated length and not the file's.
        EXPECT_EQ(q->FieldByName("DOSYA_KAPASITE")->AsInteger(), blob.size());
        EXPECT_EQ(compressed ? kv::InflateZlib(blob) : blob, bytes);
        const QString target = files.filePath("kopya-" + name);
        // Save-as must give back the original bytes whether the blob is compressed or raw.
        kv.GDBFileSaveAs(name, q->FieldByName("DOSYA"), target);
        EXPECT_EQ(ReadFile(target), bytes);
    }
}

TEST_F(BlobFirebird, EditedDocumentsAreStoredBackWhenTheUserIsDoneAndOnlyWhenChanged)
{
    const QByteArray letter = TurkishText(4000);
    // Record 1 is raw and carries the host's UNZIPPED code, record 2 is raw with no code, and
    // record 3 is compressed.
    InsertRaw(1, "mektup.txt", letter, 0, "UNZIPPED");
    InsertRaw(2, "değişmez.txt", letter, 0);
    InsertRaw(3, "rapor.txt", kv::DeflateZlib(letter), 1);
    Desktop desktop;
    auto q = Attachments();

    // The opener hands the file on and returns at once; the program saves a new file in its place a
    // moment later, and the user says they are done after that.
    const QString edited = QStringLiteral("Düzeltilmiş mektup: ğüşıöç İ");
    // startDetached returns at once. After 0.3 s the script writes the edited text to a new file
    // and moves it over the document, so the document is replaced by a new file rather than
    // written in place.
    desktop.program = [&](const QString& path) {
        return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"),
                                        QStringLiteral("sleep 0.3; printf '%s' \"$2\" > \"$1.yeni\" "
                                                       "&& mv \"$1.yeni\" \"$1\""),
                                        QStringLiteral("sh"), path, edited});
    };
    // The user waits up to 10 s for the replacement before answering, so the store-back happens
    // after the edit is on disk.
    user.beforeAnswering = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(desktop.opened.last()) == edited.toUtf8(); }, 10'000));
    };
    // The query is still on its first record, ID 1, so the document comes from mektup.txt.
    kv.GDBFileLoad("mektup.txt", nullptr, q->FieldByName("DOSYA"), true, true, "open");

    // The opener is the program: it ends when the user closes the document.
    ASSERT_TRUE(q->Locate("ID", 3));
    user.beforeAnswering = [] {};
    // RunProgram blocks until the text is appended, so the edit is finished when the opener
    // returns.
    desktop.program = [](const QString& path) { return RunProgram("printf ' ek satır' >> \"$1\"", path); };
    kv.GDBFileLoad("rapor.txt", nullptr, q->FieldByName("DOSYA"), true, true, "");

    // A program that only reads: nothing is written back, the raw blob stays raw.
    ASSERT_TRUE(q->Locate("ID", 2));
    // AfterPost counts posts, and a document the program did not change must cause none.
    int posts = 0;
    q->AfterPost = [&](TDataSet*) { ++posts; };
    desktop.program = [](const QString& path) { return RunProgram("cat \"$1\" > /dev/null", path); };
    kv.GDBFileLoad("değişmez.txt", nullptr, q->FieldByName("DOSYA"), true, true, "");
    EXPECT_EQ(posts, 0);

    // Three documents were opened, each with one done message, and the temporary folder is empty
    // after all three.
    EXPECT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(user.texts.size(), 3);
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});

    // A new query reads what the server holds after the three store-backs.
    auto server = Attachments();
    ASSERT_TRUE(server->Locate("ID", 1));
    // Marked raw by the host, so stored back raw.
    EXPECT_EQ(server->FieldByName("ZIPLI_DOSYA")->AsInteger(), 0);
    EXPECT_EQ(server->FieldByName("OZELKODU")->AsString(), "UNZIPPED");
    EXPECT_EQ(server->FieldByName("DOSYA")->AsBytes(), edited.toUtf8());
    // The recorded size follows the new, shorter content.
    EXPECT_EQ(server->FieldByName("DOSYA_KAPASITE")->AsInteger(), server->FieldByName("DOSYA")->AsBytes().size());
    const QString target = files.filePath("okunan.txt");
    kv.GDBFileSaveAs("mektup.txt", server->FieldByName("DOSYA"), target);
    EXPECT_EQ(ReadFile(target), edited.toUtf8());

    ASSERT_TRUE(server->Locate("ID", 3));
    // Record 3 stays compressed, and it inflates to the letter with the appended text.
    EXPECT_EQ(kv::InflateZlib(server->FieldByName("DOSYA")->AsBytes()), letter + " ek satır");

    // The unchanged record keeps its raw blob and its marker.
    ASSERT_TRUE(server->Locate("ID", 2));
    EXPECT_EQ(server->FieldByName("ZIPLI_DOSYA")->AsInteger(), 0);
    EXPECT_EQ(server->FieldByName("DOSYA")->AsBytes(), letter);
}

TEST_F(BlobFirebird, PicturesAreShownFromJpegPngBmpAndGifBlobs)
{
    {
        auto q = Attachments();
        // The fourth argument true adds a new record and the last one asks for compression.
        for (const auto& [name, format] :
             {std::pair{"foto.jpg", "jpeg"}, {"çizim.gif", "gif"}, {"tarama.bmp", "bmp"}, {"ekran.png", "png"}})
            kv.GDBAddEditFile(File(name, PictureFile(80, 60, format)), "", q->FieldByName("DOSYA"), true, 0, true);
    }
    // A bitmap as another program stored it: raw, not converted.
    InsertRaw(5, "eski.bmp", PictureFile(80, 60, "bmp"), 0);

    auto q = Attachments();
    QStringList names;
    for (; !q->Eof(); q->Next()) {
        const QString name = q->FieldByName("DOSYAADI")->AsString();
        names << name;
        SCOPED_TRACE(name.toStdString());
        TImage image;
        TImage32 image32;
        // Both kinds of picture control are loaded from the same blob.
        kv.GDBFileLoad(name, &image, q->FieldByName("DOSYA"), false, false, "");
        kv.GDBFileLoad(name, &image32, q->FieldByName("DOSYA"), false, false, "");
        // ekran.png is not a picture name for FileIsPicture, so for it the image comes from a
        // saved copy instead.
        if (!kv.FileIsPicture(name)) {
            // Not a picture name: the controls are left alone; the picture shows through
            // GraphicFromStream.
            EXPECT_TRUE(image.Picture().Empty());
            const QString saved = files.filePath("kayit-" + name);
            kv.GDBFileSaveAs(name, q->FieldByName("DOSYA"), saved);
            image.Picture().SetGraphic(kv.GraphicFromStream(ReadFile(saved)));
        } else {
            // Picture names also fill the 32-bit control.
            EXPECT_TRUE(LooksLikeTwoColourPicture(image32.Bitmap().Image()));
        }
        EXPECT_TRUE(LooksLikeTwoColourPicture(image.Picture().Graphic()->Image()));
        // The viewer window built from the picture shows it in its own image control named
        // "Image".
        const auto viewer = kv::FotoGosterPenceresi(image.Picture());
        EXPECT_TRUE(LooksLikeTwoColourPicture(viewer->findChild<TImage*>("Image")->Picture().Graphic()->Image()));
    }
    // The bitmap stored through GDBAddEditFile came back named tarama.jpg, since it was converted.
    // eski.bmp, inserted raw, keeps its name, and the order follows the IDs.
    EXPECT_EQ(names, (QStringList{"foto.jpg", "çizim.gif", "tarama.jpg", "ekran.png", "eski.bmp"}));
}

TEST_F(BlobFirebird, DecompressionBombIsRefused)
{
    InsertRaw(1, "bomba.txt", blobtest::ZlibBomb(4096), 1);  // 4 MB that inflate to 4 GiB
    // The desktop stays installed for the whole test, so any attempt to open the document is
    // recorded.
    Desktop desktop;
    auto q = Attachments();
    TField* blob = q->FieldByName("DOSYA");
    // Opening must refuse before anything is handed to the desktop or left in the temporary
    // folder.
    EXPECT_THROW(kv.GDBFileLoad("bomba.txt", nullptr, blob, true, true, ""), kv::EAttachmentError);
    EXPECT_EQ(desktop.opened, QStringList{});
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
    const QString target = files.filePath("bomba.txt");
    // Save-as must refuse too, and it must not create the target.
    EXPECT_THROW(kv.GDBFileSaveAs("bomba.txt", blob, target), kv::EAttachmentError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(BlobFirebird, TextBlobsAreRefusedBeforeAnythingIsWritten)
{
    const QByteArray pdf = "%PDF-1.4\n" + RandomBytes(20'000, 7);
    // Each character set of text blob gets a table of its own.
    for (const QString type : {"BLOB SUB_TYPE TEXT CHARACTER SET UTF8", "BLOB SUB_TYPE TEXT CHARACTER SET NONE",
                               "BLOB SUB_TYPE TEXT CHARACTER SET WIN1254"}) {
        SCOPED_TRACE(type.toStdString());
        // The unique name keeps the three tables apart and leaves the fixture's table untouched.
        const QString text = testsupport::UniqueTestTableName("T_EKM_");
        connection.ExecSQL(
            QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, DOSYAADI VARCHAR(255), DOSYA %2)")
                .arg(text, type));
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(text));
        // Any record the query appends gets ID 1.
        q.OnNewRecord = [](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(1); };
        q.Open();
        user.texts.clear();
        // Both a compressed and a raw attempt must be refused.
        for (const bool compress : {true, false})
            kv.GDBAddEditFile(File("tarama.pdf", pdf), "", q.FieldByName("DOSYA"), true, 0, compress);
        // Each attempt tells the user once, and the first message names the field DOSYA.
        EXPECT_EQ(user.texts.size(), 2);
        EXPECT_TRUE(user.texts.value(0).contains("DOSYA")) << user.texts.value(0).toStdString();
        // After a refusal the query is back in browse state with nothing appended, and the server
        // holds no row.
        EXPECT_EQ(q.State(), dsBrowse);
        EXPECT_EQ(q.RecordCount(), 0);
        EXPECT_EQ(testsupport::CountRows(connection, text), 0);
        testsupport::DropTestTable(connection, text);
    }
}

TEST_F(BlobFirebird, RawStoresLeaveTheHostsCodeAndReadBack)
{
    const QByteArray pdf = "%PDF-1.4\n" + RandomBytes(20'000, 8);
    struct Case {
        const char* ozelType;
        const char* ozel;
        bool compress;
    };
    // No "ZIPLI_DOSYA": only "OZELKODU" as the host wrote it says how the blob is held.
    for (const Case c : {Case{"VARCHAR(5)", "MUHS", false}, Case{"VARCHAR(5)", "MUHS", true},
                         Case{"VARCHAR(10)", "UNZIPPED", true}, Case{"VARCHAR(10)", "UNZIPPED", false}}) {
        SCOPED_TRACE(std::string(c.ozel) + (c.compress ? " compressed" : " raw"));
        const QString t = testsupport::UniqueTestTableName("T_EKO_");
        // These tables have no ZIPLI_DOSYA, and OZELKODU has the width the case gives; "UNZIPPED"
        // needs VARCHAR(10).
        connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, DOSYAADI VARCHAR(255), "
                                          "BAGKODU VARCHAR(30), OZELKODU %2, DOSYA BLOB SUB_TYPE BINARY)")
                               .arg(t, c.ozelType));
        // The host's row exists before the store, which edits it because the fourth argument is
        // false.
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, DOSYAADI, OZELKODU) VALUES (1, 'eski.txt', :O)").arg(t),
                           {QString(c.ozel)});
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(t));
        q.Open();
        // Compression is asked for or not as the case says. Whatever way the blob ends up held, it
        // must read back as the same PDF.
        kv.GDBAddEditFile(File("tarama.pdf", pdf), "", q.FieldByName("DOSYA"), false, 0, c.compress);
        EXPECT_EQ(q.State(), dsBrowse);

        TADQuery server;
        server.SetConnection(&connection);
        server.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(t));
        server.Open();
        // The store leaves the host's code as it was and changes only the name and the blob.
        EXPECT_EQ(server.FieldByName("OZELKODU")->AsString(), c.ozel);
        EXPECT_EQ(server.FieldByName("DOSYAADI")->AsString(), "tarama.pdf");
        const QString target = files.filePath(QStringLiteral("okunan-%1.pdf").arg(c.compress));
        kv.GDBFileSaveAs("tarama.pdf", server.FieldByName("DOSYA"), target);
        EXPECT_EQ(ReadFile(target), pdf);
        Desktop desktop;
        QByteArray opened;
        desktop.program = [&](const QString& path) {
            opened = ReadFile(path);
            return true;
        };
        // Opening hands the program the same bytes that save-as wrote.
        kv.GDBFileLoad("tarama.pdf", nullptr, server.FieldByName("DOSYA"), false, true, "");
        EXPECT_EQ(opened, pdf);
        // Both queries are closed before their table is dropped.
        server.Close();
        q.Close();
        testsupport::DropTestTable(connection, t);
    }
}
