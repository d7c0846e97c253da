// Attachments in blob fields without a server: the zlib streams and their limits, the markers, picture
// files, storing, saving as and opening through the shell, the viewer windows and JPEG conversion.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <zlib.h>

#include "general/Blob.h"
#include "general/KvGenelU.h"
#include "general/PictureViewer.h"
#include "platform/db/Query.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TImage32.h"
#include "tests/general/BlobFixtures.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using blobtest::AttachmentTable;
using blobtest::Desktop;
using blobtest::FilesBelow;
using blobtest::RandomBytes;
using blobtest::ReadFile;
using blobtest::TurkishText;
using blobtest::WriteFile;
using testsupport::LooksLikeTwoColourPicture;
using testsupport::PictureFile;

namespace {

// Inflates with zlib's own uncompress into a buffer of the given size, then cuts the result to the
// length uncompress reports.
QByteArray ZlibUncompress(const QByteArray& stream, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    // Callers give one byte more than the expected content, for example 100,001 for 100,000. A
    // stream holding more than that fails the Z_OK check, and one holding exactly one more fails
    // the content comparison.
    uLongf length = uLongf(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
              Z_OK);
    out.resize(qsizetype(length));
    return out;
}

// Runs work and returns the message of any platform::Exception it throws, or "(no error)" when it
// throws none; other exceptions pass through.
QString ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// Answers the save dialog with a chosen file (empty: cancelled) and records what it was offered.
class SaveDialog : public platform::FileDialogs {
public:
    // answer is what the dialog returns, and the offered name and suffix are what the code under
    // test proposed.
    QString answer, offeredName, offeredSuffix;
    int asked = 0;
    // Folder choices are always cancelled.
    QString SelectDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    // Counts each request and keeps what was offered, so a test can check both the question and
    // the result.
    QString SaveFileName(QWidget*, const QString&, const QString& fileName, const QString& suffix) override
    {
        ++asked;
        offeredName = fileName;
        offeredSuffix = suffix;
        return answer;
    }

private:
    // Declared last, so it is constructed after, and destroyed before, the fields the overrides
    // use.
    platform::ScopedInstall<platform::FileDialogs> installed_{this};
};

// Each test gets a temporary program folder, recorded message boxes, a folder for source files and
// the component under test.
struct BlobStore : ::testing::Test {
    testsupport::TemporaryProgramFolder programFolder;
    testsupport::RecordingMessageBoxes boxes;
    // boxesInstalled is declared after boxes, so it is built after it and undone before boxes is
    // destroyed.
    testsupport::ScopedMessageBoxes boxesInstalled{&boxes};
    QTemporaryDir files;
    TKvGenelCmp kv;

    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
    // Only the texts of the boxes, in the order they were shown.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& shown : boxes.shown)
            texts << shown.text;
        return texts;
    }
};

}  // namespace

TEST(Blob, ZlibStreamsAreStandardAndComplete)
{
    // The stream of no data: header, an empty final block, the Adler-32 of nothing.
    EXPECT_EQ(kv::DeflateZlib(QByteArray()).toHex(), "789c030000000001");
    // Random bytes that barely compress, and 1 MB of text that compresses well.
    for (const QByteArray& content : {RandomBytes(100'000, 1), TurkishText(1'000'000)}) {
        const QByteArray stream = kv::DeflateZlib(content);
        EXPECT_EQ(stream.left(2).toHex(), "789c");
        // The stream must hold exactly the content, no more, as the spare byte in the buffer
        // shows.
        EXPECT_EQ(ZlibUncompress(stream, content.size() + 1), content);
        // Streams written by zlib itself read back too.
        QByteArray theirs(compressBound(uLong(content.size())), Qt::Uninitialized);
        uLongf length = uLongf(theirs.size());
        // The stream is written by zlib itself at level 9, so InflateZlib is checked against a
        // writer other than its own.
        compress2(reinterpret_cast<Bytef*>(theirs.data()), &length, reinterpret_cast<const Bytef*>(content.constData()),
                  uLong(content.size()), 9);
        theirs.resize(qsizetype(length));
        EXPECT_EQ(kv::InflateZlib(theirs), content);
        // Bytes after the end of the stream are not content.
        EXPECT_EQ(kv::InflateZlib(theirs + "trailing"), content);
    }
}

TEST(Blob, DamagedIncompleteAndOversizedStreamsAreRefused)
{
    // A complete stream that later cases cut or alter.
    const QByteArray stream = kv::DeflateZlib(TurkishText(200'000));
    // Bytes that are no zlib stream at all.
    EXPECT_TRUE(ErrorOf([] { kv::InflateZlib(QByteArray("%PDF-1.4 raw bytes marked compressed")); }).contains("bozuk"));
    // A stream cut 10 bytes short and an empty input are both reported as incomplete, not damaged.
    EXPECT_TRUE(ErrorOf([&] { kv::InflateZlib(stream.left(stream.size() - 10)); }).contains("eksik"));
    EXPECT_TRUE(ErrorOf([] { kv::InflateZlib(QByteArray()); }).contains("eksik"));
    QByteArray flipped = stream;
    flipped[stream.size() - 1] = char(flipped[stream.size() - 1] ^ 0x55);  // the Adler-32 no longer fits
    EXPECT_TRUE(ErrorOf([&] { kv::InflateZlib(flipped); }).contains("bozuk"));

    // 4 MB that inflate to 4 GiB: refused once the content passes the limit, not after it is all there.
    const QByteArray bomb = blobtest::ZlibBomb(4096);
    EXPECT_LT(bomb.size(), 5'000'000);
    // InflateZlib hands its output on in pieces, so the running sum shows how far it got before
    // refusing.
    qint64 handedOn = 0;
    const QString error =
        ErrorOf([&] { kv::InflateZlib(bomb, [&](QByteArrayView piece) { handedOn += piece.size(); }); });
    EXPECT_TRUE(error.contains("256 MB sınırını aşıyor")) << error.toStdString();
    // At most kMaxAttachmentSize bytes are handed on, so the refusal comes as the limit is passed.
    EXPECT_LE(handedOn, kv::kMaxAttachmentSize);
}

TEST(Blob, MarkersSayWhetherTheBlobIsCompressed)
{
    struct Case {
        bool hasZipli;
        QVariant zipli;
        bool hasOzel;
        QVariant ozel;
        bool compressed;
    };
    // An invalid QVariant makes AddRaw leave the marker NULL.
    const QVariant none;
    // clang-format off
    const Case cases[] = {
        {false, none, false, none, true},        // neither marker: compressed
        {true, 1, false, none, true},
        {true, 0, false, none, false},
        {true, none, false, none, false},        // NULL is not 1
        {false, none, true, "UNZIPPED", false},
        {false, none, true, "BASKA", true},
        {true, 1, true, "UNZIPPED", false},      // "UNZIPPED" wins
    };
    // clang-format on
    for (const Case& c : cases) {
        // Only the markers the case has become columns of the table.
        AttachmentTable table(c.hasZipli, c.hasOzel);
        table.AddRaw("a.txt", "x", c.zipli, c.ozel);
        // IsCompressedBlob reads the markers of the current record, the one just added.
        EXPECT_EQ(kv::IsCompressedBlob(table.ds), c.compressed)
            << c.zipli.toString().toStdString() << " " << c.ozel.toString().toStdString();
    }
}

TEST(Blob, PictureNamesAndSafeFileNames)
{
    // Picture names go by the last suffix in any case, even under a dotted folder.
    for (const char* name : {"a.jpg", "B.JPG", "c.Jpeg", "d.bmp", "e.gif", "f.WMF", "/x/y.z/g.jpg"})
        EXPECT_TRUE(kv::FileIsPicture(name)) << name;
    // png and tif are not picture names, a bare "jpg" has no suffix, and "d.jpg.txt" ends in txt.
    for (const char* name : {"a.png", "b.tif", "c.tiff", "jpg", "d.jpg.txt", ""})
        EXPECT_FALSE(kv::FileIsPicture(name)) << name;

    // Only the last path part is kept, with either separator. Names that leave nothing usable
    // become "ek", and each control character becomes "_".
    const std::pair<QString, QString> names[] = {
        {"rapor.docx", "rapor.docx"},
        {"../../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\evil.exe", "evil.exe"},
        {"C:\\Belgeler\\özet.pdf", "özet.pdf"},
        {"..", "ek"},
        {".", "ek"},
        {"", "ek"},
        {"a/", "ek"},
        {"sat\x01\x1Fır.txt", "sat__ır.txt"},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(kv::SafeFileName(in), out) << in.toStdString();
    // For 300 two-byte letters plus ".pdf", the name is cut to at most 200 UTF-8 bytes and keeps
    // its end, suffix included.
    const QString longName = kv::SafeFileName(QString(300, QChar(u'ş')) + ".pdf");
    EXPECT_LE(longName.toUtf8().size(), 200);
    EXPECT_TRUE(longName.endsWith("ş.pdf"));
}

TEST(Blob, GraphicFromStreamTriesEachFormatInTurn)
{
    // The ICO is written into memory, since it is built with QImageWriter rather than taken from
    // PictureFile.
    QBuffer ico;
    ico.open(QIODevice::WriteOnly);
    QImageWriter(&ico, "ico").write(testsupport::TwoColourPicture(16, 16));
    // Each format must come back as the graphic class of its own.
    const std::pair<QByteArray, QString> cases[] = {
        {PictureFile(40, 20, "jpeg"), "TJPEGImage"},
        {PictureFile(40, 20, "gif"), "TJvGIFImage"},
        {PictureFile(40, 20, "png"), "TPngImage"},
        {PictureFile(40, 20, "bmp"), "TBitmap"},
        {ico.data(), "TIcon"},
    };
    for (const auto& [bytes, className] : cases) {
        const TGraphic* graphic = kv::GraphicFromStream(bytes);
        ASSERT_NE(graphic, nullptr) << className.toStdString();
        EXPECT_EQ(graphic->ClassName(), className);
        EXPECT_TRUE(LooksLikeTwoColourPicture(graphic->Image())) << className.toStdString();
    }
    // One graphic per format, overwritten by the next picture of that format.
    const TGraphic* first = kv::GraphicFromStream(PictureFile(40, 20, "gif"));
    const TGraphic* second = kv::GraphicFromStream(PictureFile(10, 30, "gif"));
    EXPECT_EQ(first, second);
    // The shared graphic now holds the second picture, 10 pixels wide.
    EXPECT_EQ(first->Width(), 10);
    // No data: the empty JPEG graphic; data no format reads: none.
    const TGraphic* empty = kv::GraphicFromStream(QByteArray());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ClassName(), "TJPEGImage");
    EXPECT_TRUE(empty->Empty());
    // Readable text that is no picture gives a null graphic.
    EXPECT_EQ(kv::GraphicFromStream("no picture here"), nullptr);
}

TEST_F(BlobStore, BitmapIsStoredAsJpegAndItsTemporaryFileIsGone)
{
    const QString bitmap = File("Fotoğraf.bmp", PictureFile(64, 32, "bmp"));
    AttachmentTable table;
    // A new record coded K-7, with compression asked for.
    kv.GDBAddEditFile(bitmap, "K-7", table.Blob(), true, 0, true);
    ASSERT_EQ(table.ds.RecordCount(), 1);
    // The stored name takes the .jpg suffix of the converted picture.
    EXPECT_EQ(table.ds.FieldByName("DOSYAADI")->AsString(), "Fotoğraf.jpg");
    EXPECT_EQ(table.ds.FieldByName("BAGKODU")->AsString(), "K-7");
    EXPECT_EQ(table.ds.FieldByName("ZIPLI_DOSYA")->AsInteger(), 1);
    const QByteArray stored = table.Blob()->AsBytes();
    // The recorded size is that of the compressed JPEG actually stored.
    EXPECT_EQ(table.ds.FieldByName("DOSYA_KAPASITE")->AsInteger(), stored.size());
    TJPEGImage jpeg;
    // The blob inflates to a JPEG that still shows the two-colour picture.
    jpeg.LoadFromBytes(kv::InflateZlib(stored));
    EXPECT_TRUE(LooksLikeTwoColourPicture(jpeg.Image()));
    // Nothing was written beside the bitmap, and nothing stays in the temporary folder.
    EXPECT_EQ(FilesBelow(files.path()), QStringList{"Fotoğraf.bmp"});
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
}

TEST_F(BlobStore, SizeLimitsApplyToTheStoredSizeOfNewRecords)
{
    // 150 KB of random bytes stays above the 100 KB limit, while 150 KB of text compresses far
    // below it.
    const QString random = File("rastgele.bin", RandomBytes(150 * 1024, 2));
    const QString text = File("metin.txt", TurkishText(150 * 1024));
    AttachmentTable table;

    // A new raw record over the limit is refused, told once, and leaves the dataset in browse
    // state.
    kv.GDBAddEditFile(random, "", table.Blob(), true, 100, false);
    EXPECT_EQ(table.ds.RecordCount(), 0);
    EXPECT_EQ(Messages(), QStringList{"Maksimum 100 KB boyutunda dosya ekleyebilirsiniz."});
    EXPECT_EQ(table.ds.State(), dsBrowse);

    // The same limit is checked against the compressed size, so this text is accepted.
    kv.GDBAddEditFile(text, "", table.Blob(), true, 100, true);  // compresses far below 100 KB
    ASSERT_EQ(table.ds.RecordCount(), 1);
    // Editing the record ignores the limit.
    kv.GDBAddEditFile(random, "", table.Blob(), false, 100, false);
    EXPECT_EQ(table.ds.RecordCount(), 1);
    EXPECT_EQ(table.Blob()->AsBytes(), ReadFile(random));
    // 150 * 1024 = 153,600: the raw file is stored whole, so the recorded size is the file's size.
    EXPECT_EQ(table.ds.FieldByName("DOSYA_KAPASITE")->AsInteger(), 150 * 1024);
    EXPECT_EQ(table.ds.FieldByName("ZIPLI_DOSYA")->AsInteger(), 0);
    // Only the refusal told the user anything.
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(BlobStore, EmptyFileGivesTheStreamOfNothingOrAnEmptyBlob)
{
    const QString empty = File("bos.dat", QByteArray());
    AttachmentTable table;
    kv.GDBAddEditFile(empty, "", table.Blob(), true, 0, true);
    // Compressed, nothing becomes an 8-byte stream and its size is recorded as 8; raw, the blob is
    // empty and the size 0.
    EXPECT_EQ(table.Blob()->AsBytes().toHex(), "789c030000000001");
    EXPECT_EQ(table.ds.FieldByName("DOSYA_KAPASITE")->AsInteger(), 8);
    kv.GDBAddEditFile(empty, "", table.Blob(), true, 0, false);
    EXPECT_EQ(table.Blob()->AsBytes(), QByteArray());
    EXPECT_EQ(table.ds.FieldByName("DOSYA_KAPASITE")->AsInteger(), 0);
}

TEST_F(BlobStore, StoredBlobsKeepTheirMarkersConsistent)
{
    const QByteArray content = TurkishText(5000);
    const QString file = File("not.txt", content);
    const QString target = files.filePath("okunan.txt");
    // "OZELKODU" is the host's: a record it marks "UNZIPPED" gets the file raw even when compression
    // is asked for, and one that nothing marks raw gets it compressed; both read back.
    struct Case {
        // storedZipli of -1 means the table has no ZIPLI_DOSYA to check.
        QVariant zipli, ozel;
        bool compress;
        int storedZipli;
    };
    // UNZIPPED with compression asked for stores raw. MUHS with raw asked for, and a record with
    // no markers, both store compressed, because without ZIPLI_DOSYA only UNZIPPED marks a blob
    // raw. ZIPLI_DOSYA 0 with UNZIPPED stays raw and stays 0.
    for (const Case& c : {Case{QVariant(), "UNZIPPED", true, -1}, Case{QVariant(), "MUHS", false, -1},
                          Case{QVariant(), QVariant(), false, -1}, Case{0, "UNZIPPED", true, 0}}) {
        SCOPED_TRACE(c.ozel.toString().toStdString() + (c.compress ? " compressed" : " raw"));
        AttachmentTable table(c.zipli.isValid(), true);
        table.AddRaw("not.txt", "eski", c.zipli, c.ozel);
        kv.GDBAddEditFile(file, "", table.Blob(), false, 0, c.compress);
        // OZELKODU is never rewritten by the store.
        EXPECT_EQ(table.ds.FieldByName("OZELKODU")->AsString(), c.ozel.toString());
        if (c.storedZipli >= 0) {
            EXPECT_EQ(table.ds.FieldByName("ZIPLI_DOSYA")->AsInteger(), c.storedZipli);
        }
        // The expected form follows the host's code, not the compress argument.
        const bool raw = c.ozel.toString() == "UNZIPPED";
        EXPECT_EQ(table.Blob()->AsBytes(), raw ? content : kv::DeflateZlib(content));
        kv.GDBFileSaveAs("not.txt", table.Blob(), target);
        EXPECT_EQ(ReadFile(target), content);
        // The target is removed, so the next case cannot pass on a file left by this one.
        QFile::remove(target);
    }
    // With "ZIPLI_DOSYA" that says it, "OZELKODU" is left as the host wrote it.
    {
        // With ZIPLI_DOSYA 1 and MUHASEBE, a raw store turns ZIPLI_DOSYA to 0 and leaves OZELKODU
        // alone.
        AttachmentTable table(true, true);
        table.AddRaw("not.txt", "eski", 1, "MUHASEBE");
        kv.GDBAddEditFile(file, "", table.Blob(), false, 0, false);
        EXPECT_EQ(table.ds.FieldByName("OZELKODU")->AsString(), "MUHASEBE");
        EXPECT_EQ(table.ds.FieldByName("ZIPLI_DOSYA")->AsInteger(), 0);
    }
}

TEST_F(BlobStore, SaveAsHonoursTheRawMarkers)
{
    const QByteArray pdf = "%PDF-1.4\n" + RandomBytes(3000, 3);
    const QString target = files.filePath("kayit.pdf");
    struct Case {
        QVariant zipli, ozel;
    };
    // ZIPLI_DOSYA 0 alone, UNZIPPED alone, and UNZIPPED over ZIPLI_DOSYA 1 all mean raw, so
    // save-as writes the bytes unchanged.
    for (const Case& c : {Case{0, QVariant()}, Case{QVariant(), "UNZIPPED"}, Case{1, "UNZIPPED"}}) {
        AttachmentTable table;
        table.AddRaw("kayit.pdf", pdf, c.zipli, c.ozel);
        kv.GDBFileSaveAs("kayit.pdf", table.Blob(), target);
        EXPECT_EQ(ReadFile(target), pdf);
    }
}

TEST_F(BlobStore, SaveAsAsksForTheTargetAndWritesWholeOrNothing)
{
    const QByteArray content = TurkishText(20'000);
    AttachmentTable table;
    table.AddRaw("Yıllık Rapor.xlsx", kv::DeflateZlib(content), 1, QVariant());
    SaveDialog dialog;

    // An empty target makes GDBFileSaveAs ask for one. The dialog answers empty, which counts as
    // cancelled, and nothing is written.
    kv.GDBFileSaveAs("Yıllık Rapor.xlsx", table.Blob(), "");  // cancelled
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.offeredName, "Yıllık Rapor.xlsx");
    // The suffix is offered without its dot.
    EXPECT_EQ(dialog.offeredSuffix, "xlsx");
    EXPECT_EQ(FilesBelow(files.path()), QStringList{});

    // The dialog now answers with a path, and the inflated content is written there.
    dialog.answer = files.filePath("secilen.xlsx");
    kv.GDBFileSaveAs("Yıllık Rapor.xlsx", table.Blob(), "");
    EXPECT_EQ(ReadFile(dialog.answer), content);

    // A damaged blob leaves the file that was there.
    table.AddRaw("bozuk.xlsx", "not a zlib stream", 1, QVariant());
    // A given target skips the dialog. The damaged blob is refused with EAttachmentError.
    EXPECT_THROW(kv.GDBFileSaveAs("bozuk.xlsx", table.Blob(), dialog.answer), kv::EAttachmentError);
    // The earlier file stays whole, and nothing partial or temporary is left beside it.
    EXPECT_EQ(ReadFile(dialog.answer), content);
    EXPECT_EQ(FilesBelow(files.path()), QStringList{"secilen.xlsx"});
}

TEST_F(BlobStore, OpenedFilesStayInTheTemporaryFolderAndAreRemoved)
{
    QMainWindow mainWindow;
    mainWindow.show();
    AttachmentTable table;
    // A stored name that climbs out of its folder.
    table.AddRaw("../../../kaçak.txt", "içerik", 0, QVariant());
    Desktop desktop;
    bool mainWindowEnabled = true;
    QByteArray seen;
    desktop.program = [&](const QString& path) {
        // The program records whether the main window was disabled while it had the document.
        mainWindowEnabled = mainWindow.isEnabled();
        seen = ReadFile(path);
        return true;
    };

    kv.GDBFileLoad("../../../kaçak.txt", nullptr, table.Blob(), false, true, "");
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString opened = desktop.opened.first();
    // The document is opened inside the temporary folder under its bare name, whatever path the
    // stored name carries.
    EXPECT_TRUE(opened.startsWith(kv.TempDizini())) << opened.toStdString();
    EXPECT_TRUE(opened.endsWith("/kaçak.txt")) << opened.toStdString();
    EXPECT_EQ(seen, "içerik");
    // The main window is disabled while the program runs and enabled again afterwards.
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
    // No copy escaped into the program folder either.
    EXPECT_EQ(FilesBelow(programFolder.dir.path()).filter("kaçak"), QStringList{});
    // The user was asked to say when the work is done; the file was not stored back.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("\"kaçak.txt\" kendi programında açıldı.\n"));

    // No program for the file: told so, nothing left behind.
    boxes.shown.clear();
    // The opener now reports that no program took the document.
    desktop.program = [](const QString&) { return false; };
    kv.GDBFileLoad("../../../kaçak.txt", nullptr, table.Blob(), true, true, "");
    EXPECT_EQ(Messages(), QStringList{"Bu dosyayı açacak herhangi bir program sisteminizde yüklü değil"});
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
}

// An edited document goes back to the record it came from, whatever the dataset did while the program
// had it; where that record is gone or cannot take it, the edited file stays and the user is told where.
TEST_F(BlobStore, EditedDocumentGoesBackToItsRecordOrIsKept)
{
    const QByteArray edited = TurkishText(3000) + "düzeltildi";
    using Table = std::unique_ptr<AttachmentTable>;
    struct Case {
        const char* name;
        std::function<void(Table&, const QString& path)> meanwhile;
        bool stored;
        const char* error;
    };
    // Each case acts while the program has the document. Moving to the other record still stores
    // to record 1. Closing, freeing, deleting, a throwing BeforePost and a file grown past the
    // limit keep the edited file instead, and only the refused post brings its message out of
    // GDBFileLoad.
    const Case cases[] = {
        {"moved to another record", [](Table& t, auto&) { t->ds.Last(); }, true, "(no error)"},
        {"closed", [](Table& t, auto&) { t->ds.Close(); }, false, "(no error)"},
        {"freed", [](Table& t, auto&) { t.reset(); }, false, "(no error)"},
        {"record deleted", [](Table& t, auto&) { t->ds.First(), t->ds.Delete(); }, false, "(no error)"},
        {"store refused",
         [](Table& t, auto&) { t->ds.BeforePost = [](TDataSet*) { throw platform::Exception("kayıt kilitli"); }; },
         false, "kayıt kilitli"},
        // Sparse: takes no room.
        {"grown past the limit", [](Table&, const QString& path) { QFile(path).resize(kv::kMaxAttachmentSize + 1); },
         false, "(no error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        auto table = std::make_unique<AttachmentTable>();
        // Two records with the first current, so the document comes from record 1.
        table->AddRaw("mektup.txt", "eski mektup", 0, QVariant());
        table->AddRaw("öbür.txt", "öbür kayıt", 0, QVariant());
        table->ds.First();
        Desktop desktop;
        desktop.program = [&](const QString& path) {
            WriteFile(path, edited);
            // The change happens after the edited file is written, while the program still holds
            // it.
            c.meanwhile(table, path);
            return true;
        };
        EXPECT_EQ(ErrorOf([&] { kv.GDBFileLoad("mektup.txt", nullptr, table->Blob(), true, true, ""); }), c.error);

        if (c.stored) {
            EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
            ASSERT_TRUE(table->ds.Locate("ID", 1));
            // The record the document came from now holds the edited text, compressed.
            EXPECT_EQ(kv::InflateZlib(table->Blob()->AsBytes()), edited);
        } else {
            // The edited file is where the last message says.
            const QStringList kept = FilesBelow(kv.TempDizini()).filter("mektup.txt");
            ASSERT_EQ(kept.size(), 1);
            const QString path = QDir(kv.TempDizini()).filePath(kept[0]);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Only the first edited.size() bytes are compared, since in the grown case the file
            // was extended past them.
            EXPECT_EQ(file.read(edited.size()), edited);
            ASSERT_FALSE(boxes.shown.isEmpty());
            // The last message gives the full path of the kept file.
            EXPECT_TRUE(boxes.shown.last().text.contains(path)) << boxes.shown.last().text.toStdString();
            // Its folder is removed, so the next case starts with an empty temporary folder.
            QDir(QFileInfo(path).path()).removeRecursively();
        }
        // The other record keeps its own document.
        if (table && table->ds.Active() && table->ds.Locate("ID", 2)) {
            EXPECT_EQ(table->Blob()->AsBytes(), "öbür kayıt");
            EXPECT_EQ(table->ds.FieldByName("DOSYAADI")->AsString(), "öbür.txt");
        }
    }

    // The document of a record not posted yet goes into that record.
    AttachmentTable fresh;
    // Appended but not posted: the dataset is still inserting when the document is opened.
    fresh.ds.Append();
    fresh.ds.FieldByName("ID")->SetAsInteger(1);
    fresh.Blob()->SetAsBytes("taslak");
    Desktop desktop;
    desktop.program = [&](const QString& path) {
        WriteFile(path, edited);
        return true;
    };
    kv.GDBFileLoad("taslak.txt", nullptr, fresh.Blob(), true, true, "");
    // Storing back posted the new record, leaving one record in browse state.
    EXPECT_EQ(fresh.ds.State(), dsBrowse);
    ASSERT_EQ(fresh.ds.RecordCount(), 1);
    EXPECT_EQ(kv::InflateZlib(fresh.Blob()->AsBytes()), edited);
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});

    // The attachment keeps its name, also one too long for the file it was edited in.
    const QString longName = QStringLiteral("çok uzun bir belge adı ").repeated(8) + QStringLiteral(".txt");
    AttachmentTable named;
    named.AddRaw(longName, "eski", 0, QVariant());
    // The desktop declared above is still installed and writes edited into this document too.
    kv.GDBFileLoad(longName, nullptr, named.Blob(), true, true, "");
    // DOSYAADI keeps the whole name, not the shortened one the file had.
    EXPECT_EQ(named.ds.FieldByName("DOSYAADI")->AsString(), longName);
    EXPECT_EQ(kv::InflateZlib(named.Blob()->AsBytes()), edited);
}

TEST_F(BlobStore, PictureControlsShowTheBlobOrStayEmpty)
{
    AttachmentTable table;
    // A compressed GIF under a picture name.
    table.AddRaw("resim.gif", kv::DeflateZlib(PictureFile(30, 20, "gif")), 1, QVariant());
    TImage image;
    TImage32 image32;
    kv.GDBFileLoad("resim.gif", &image, table.Blob(), false, false, "");
    kv.GDBFileLoad("resim.gif", &image32, table.Blob(), false, false, "");
    EXPECT_TRUE(LooksLikeTwoColourPicture(image.Picture().Graphic()->Image()));
    EXPECT_TRUE(LooksLikeTwoColourPicture(image32.Bitmap().Image()));

    // A ".jpg" attachment whose bytes are no picture empties the controls and raises nothing.
    table.AddRaw("sahte.jpg", kv::DeflateZlib("bu bir resim değil"), 1, QVariant());
    // A ".jpg" whose bytes are not a picture.
    kv.GDBFileLoad("sahte.jpg", &image, table.Blob(), false, false, "");
    kv.GDBFileLoad("sahte.jpg", &image32, table.Blob(), false, false, "");
    EXPECT_TRUE(image.Picture().Empty());
    EXPECT_TRUE(image32.Bitmap().Empty());
    // Loading into picture controls leaves nothing in the temporary folder.
    EXPECT_EQ(FilesBelow(kv.TempDizini()), QStringList{});
}

TEST_F(BlobStore, ConvertToJpgReadsBitmapsGifsAndJpegsOnly)
{
    TJPEGImage jpeg;
    // A missing file and an unrecognized TIFF header are each told once, in this order.
    kv.ConvertToJPG(files.filePath("yok.bmp"), jpeg);
    kv.ConvertToJPG(File("resim.tif", "II*\0"), jpeg);
    EXPECT_EQ(Messages(), (QStringList{"Resim dosyası bulunamadı.", "Tanınmayan resim formatı."}));
    // Neither leaves anything in the JPEG.
    EXPECT_TRUE(jpeg.Empty());

    for (const char* format : {"gif", "bmp", "jpeg"}) {
        const QString target = files.filePath(QStringLiteral("cikti-%1.jpg").arg(format));
        // ConvertToJPG2 reads a GIF, BMP or JPEG source and writes a JPEG file to the target.
        kv.ConvertToJPG2(File(QStringLiteral("kaynak.%1").arg(format), PictureFile(48, 24, format)), target);
        TJPEGImage written;
        written.LoadFromFile(target);
        EXPECT_TRUE(LooksLikeTwoColourPicture(written.Image())) << format;
    }
    // A picture that could not be read is not written as an empty JPEG.
    kv.ConvertToJPG2(files.filePath("resim.tif"), files.filePath("bos.jpg"));
    EXPECT_FALSE(QFile::exists(files.filePath("bos.jpg")));
}

TEST(PictureViewer, WindowFitsThePictureWithinItsLimits)
{
    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Tabulix ana pencere");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize picture, window;
    };
    // A 50×50 picture gets the 300×300 minimum. A 640×200 picture keeps its width and gets a
    // height of 300. A picture larger than the work area is capped to it.
    const Case cases[] = {
        {{50, 50}, {300, 300}},
        {{640, 200}, {640, 300}},
        {{work.width() + 500, work.height() + 500}, work.size()},
    };
    for (const Case& c : cases) {
        TPicture picture;
        TBitmap bitmap;
        bitmap.SetImage(testsupport::TwoColourPicture(c.picture.width(), c.picture.height()));
        picture.SetGraphic(&bitmap);
        const auto window = kv::FotoGosterPenceresi(picture);
        EXPECT_EQ(window->size(), c.window);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());  // a fixed frame
        // The window is centred in the work area. For example, a 300-pixel window in a
        // 1000-pixel-wide area sits 350 pixels from its left edge.
        EXPECT_EQ(window->pos(), work.topLeft() + QPoint((work.width() - c.window.width()) / 2,
                                                         (work.height() - c.window.height()) / 2));
        // The viewer takes the main window's title.
        EXPECT_EQ(window->windowTitle(), "Tabulix ana pencere");
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
        const auto* image = window->findChild<TImage*>("Image");
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->Center() && image->Proportional());
        EXPECT_EQ(image->Picture().Width(), c.picture.width());

        // The 32-bit viewer gets the same window size for the same picture.
        TBitmap32 bitmap32;
        bitmap32.Assign(bitmap);
        const auto window32 = kv::FotoGosterPenceresi32(bitmap32);
        EXPECT_EQ(window32->size(), c.window);
        const auto* image32 = window32->findChild<TImage32*>("Image32");
        ASSERT_NE(image32, nullptr);
        EXPECT_EQ(image32->ScaleMode(), smOptimalScaled);
        EXPECT_EQ(image32->BitmapAlign(), baCenter);
        EXPECT_EQ(image32->Resampler(), "TLinearResampler");
    }
}

TEST(PictureViewer, EscClosesTheModalWindow)
{
    TImage image;
    TBitmap bitmap;
    bitmap.SetImage(testsupport::TwoColourPicture(40, 40));
    image.Picture().SetGraphic(&bitmap);
    bool shown = false;
    // The 0 ms timer fires only from within the event loop of FotoGoster's modal window. It finds
    // that window, checks that it holds the picture, and presses Esc.
    QTimer::singleShot(0, [&] {
        QWidget* viewer = QApplication::activeModalWidget();
        shown = viewer && viewer->findChild<TImage*>("Image");
        if (viewer)
            QTest::keyClick(viewer, Qt::Key_Escape);
    });
    // Should Esc not close it, the test ends anyway.
    QTimer::singleShot(5000, [] {
        if (QWidget* viewer = QApplication::activeModalWidget())
            viewer->close();
    });
    TKvGenelCmp kv;
    // Returns only once the modal window is closed.
    kv.FotoGoster(&image);
    EXPECT_TRUE(shown);
}

TEST_F(BlobStore, OnSqliteATextColumnIsRefusedAndABlobColumnKeepsTheBytes)
{
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + files.filePath("ekler.db");
    connection.ExecSQL(
        "CREATE TABLE EK (ID INTEGER PRIMARY KEY, DOSYAADI VARCHAR(255), ZIPLI_DOSYA SMALLINT, "
        "METIN TEXT, DOSYA BLOB)");
    const QByteArray bytes = RandomBytes(5000, 11);
    const QString file = File("veri.bin", bytes);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT * FROM EK");
    q.OnNewRecord = [](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(1); };
    q.Open();
    // A TEXT column is refused with one message, and nothing is appended.
    kv.GDBAddEditFile(file, "", q.FieldByName("METIN"), true, 0, false);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 0);

    // The BLOB column takes the file raw. After reopening, the bytes are unchanged, ZIPLI_DOSYA is
    // 0 and the refused column stays NULL.
    kv.GDBAddEditFile(file, "", q.FieldByName("DOSYA"), true, 0, false);
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("DOSYA")->AsBytes(), bytes);
    EXPECT_EQ(q.FieldByName("ZIPLI_DOSYA")->AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("METIN")->IsNull());
}
