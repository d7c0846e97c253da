// Attachments in blob fields for the service component and for code that has no component.
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <optional>

#include "general/Attachments.h"
#include "general/Blob.h"
#include "general/PictureViewer.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shell.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TImage32.h"

namespace {

TDataSet& DataSetOf(TField* field)
{
    if (!field || !field->DataSet())
        throw platform::Exception(QStringLiteral("No blob field given for the attachment"));
    if (!field->IsBlob())
        throw platform::Exception(QStringLiteral("Field '%1' is not a blob field").arg(field->FieldName()));
    return *field->DataSet();
}

// A folder of its own below the temporary folder, removed with whatever was put in it.
QTemporaryDir OwnFolder(const QString& tempDizini)
{
    QTemporaryDir dir(tempDizini + QStringLiteral("ek-XXXXXX"));
    if (!dir.isValid())
        throw platform::Exception(
            QStringLiteral("Unable to create a folder in \"%1\": %2").arg(tempDizini, dir.errorString()));
    return dir;
}

void WriteNewFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size() || !file.flush())
        throw platform::Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

// Whether the file is still there and its content differs from the content it was given.
bool FileChanged(const QString& path, const QByteArray& original)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;  // deleted or moved away: nothing to store
    if (file.size() != original.size())
        return true;
    return file.readAll() != original;
}

// Disables the main window for a scope, so that only the attachment's program is used meanwhile.
class MainWindowDisabled {
public:
    MainWindowDisabled() : window_(platform::MainWindow())
    {
        if (window_ && window_->isEnabled())
            window_->setEnabled(false);
        else
            window_ = nullptr;
    }
    ~MainWindowDisabled()
    {
        if (window_)
            window_->setEnabled(true);
    }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;

private:
    QPointer<QWidget> window_;
};

void ShowPicture(QWidget* control, const QByteArray& content)
{
    if (auto* image = qobject_cast<TImage*>(control)) {
        image->Picture().SetGraphic(nullptr);
        image->Picture().SetGraphic(kv::GraphicFromStream(content));
    } else if (auto* image32 = qobject_cast<TImage32*>(control)) {
        image32->Bitmap().Delete();
        if (const TGraphic* graphic = kv::GraphicFromStream(content))
            image32->Bitmap().Assign(*graphic);
    }
}

}  // namespace

namespace kv {

Attachments::Attachments(Seams seams) : seams_(std::move(seams)) {}

bool Attachments::Store(const QString& dosyaAdi, const QString& name, const QString& bagKodu, TField* blobField,
                        bool yeniKayit, int limitKB, bool sikistir) const
{
    TDataSet& ds = DataSetOf(blobField);
    // A text blob goes through the connection's character set: the bytes would come back changed.
    if (blobField->DataType() != ftBlob && blobField->DataType() != ftGraphic) {
        seams_.tell(
            seams_
                .translate(QStringLiteral("\"%s\" alanı metin alanıdır; dosya yalnızca ikili (BINARY) blob alanında "
                                          "saklanabilir. Dosya eklenmedi."))
                .replace(QStringLiteral("%s"), blobField->FieldName()));
        return false;
    }
    QString file = dosyaAdi;
    QString storedName = QFileInfo(name).fileName();
    // A bitmap is stored as a JPEG, made in a folder of its own below the temporary folder.
    std::optional<QTemporaryDir> jpegFolder;
    if (QFileInfo(dosyaAdi).suffix().toLower() == QLatin1String("bmp")) {
        storedName = QFileInfo(name).completeBaseName() + QStringLiteral(".jpg");
        jpegFolder.emplace(OwnFolder(seams_.tempFolder()));
        file = jpegFolder->filePath(kv::SafeFileName(storedName));
        ConvertToJPG2(dosyaAdi, file);
    }

    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        throw platform::Exception(QStringLiteral("Cannot open \"%1\": %2").arg(file, source.errorString()));
    const qint64 fileSize = source.size();
    if (fileSize > kv::kMaxAttachmentSize) {
        seams_.tell(
            seams_.translate(QStringLiteral("Dosya çok büyük: en fazla %d MB boyutunda dosya ekleyebilirsiniz."))
                .replace(QStringLiteral("%d"), QString::number(kv::kMaxAttachmentSize / (1024 * 1024))));
        return false;
    }
    // The host's markers say how the blob is read back, and they are not ours to change: a record
    // marked "UNZIPPED" holds the file raw, one that no marker can call raw holds it compressed.
    TField* zipli = ds.FindField(QStringLiteral("ZIPLI_DOSYA"));
    if (!zipli) {
        const TField* ozel = ds.FindField(QStringLiteral("OZELKODU"));
        const bool markedRaw = ozel && ozel->AsString() == QLatin1String("UNZIPPED");
        sikistir = !markedRaw;
    } else if (const TField* ozel = ds.FindField(QStringLiteral("OZELKODU"));
               ozel && ozel->AsString() == QLatin1String("UNZIPPED")) {
        sikistir = false;
    }
    const QByteArray stored = sikistir ? kv::DeflateZlib(source) : source.readAll();
    if (!sikistir && stored.size() != fileSize)
        throw platform::Exception(QStringLiteral("Cannot read \"%1\": %2").arg(file, source.errorString()));
    if (yeniKayit && limitKB > 0 && stored.size() / 1024 > limitKB) {
        seams_.tell(seams_.translate(QStringLiteral("Maksimum %d KB boyutunda dosya ekleyebilirsiniz."))
                        .replace(QStringLiteral("%d"), QString::number(limitKB)));
        return false;
    }

    if (!ds.Active())
        ds.Open();
    const bool browsing = ds.State() == dsBrowse;
    yeniKayit ? ds.Insert() : ds.Edit();
    try {
        blobField->SetAsBytes(stored);
        ds.FieldByName(QStringLiteral("DOSYAADI"))->SetAsString(storedName);
        if (!bagKodu.isEmpty())
            ds.FieldByName(QStringLiteral("BAGKODU"))->SetAsString(bagKodu);
        if (TField* size = ds.FindField(QStringLiteral("DOSYA_KAPASITE")))
            size->SetAsLargeInt(sikistir ? stored.size() : fileSize);
        if (zipli)
            zipli->SetAsInteger(sikistir ? 1 : 0);
        ds.Post();
        return true;
    } catch (...) {
        // A record that could not be stored is not left half edited.
        if (browsing && ds.State() != dsBrowse)
            ds.Cancel();
        throw;
    }
}

void Attachments::Load(const QString& dosyaAdi, QWidget* resim, TField* blobField, bool geriYaz, bool ac,
                       const QString& verb) const
{
    TDataSet& ds = DataSetOf(blobField);
    // While the program has the document the dataset may move, close (which frees its fields) or be
    // freed: what comes back is stored by the record it came from and the field's name.
    const QPointer<TDataSet> dataSet(&ds);
    const bool inserting = ds.State() == dsInsert;  // a record not posted yet has no bookmark
    const TBookmark record = ds.GetBookmark();
    const QString fieldName = blobField->FieldName();
    const QString tempDizini = seams_.tempFolder();
    const QByteArray blob = blobField->AsBytes();
    const QByteArray content = kv::IsCompressedBlob(ds) ? kv::InflateZlib(blob) : blob;
    if (resim && kv::FileIsPicture(dosyaAdi))
        ShowPicture(resim, content);
    if (!ac)
        return;

    QTemporaryDir folder = OwnFolder(tempDizini);
    const QString path = folder.filePath(kv::SafeFileName(dosyaAdi));
    WriteNewFile(path, content);
    bool opened = false;
    {
        MainWindowDisabled disabled;
        opened = platform::Shell::Current().OpenDocument(path, verb);
        if (!opened) {
            seams_.tell(
                seams_.translate(QStringLiteral("Bu dosyayı açacak herhangi bir program sisteminizde yüklü değil")));
        } else {
            // The opener may have handed the file on and returned at once: the program is still
            // working on it until the user says otherwise.
            const QString wait = geriYaz ? QStringLiteral(
                                               "\"%s\" kendi programında açıldı.^MDeğişikliklerinizi "
                                               "kaydedip programı kapattıktan sonra Tamam'a basınız.")
                                         : QStringLiteral(
                                               "\"%s\" kendi programında açıldı.^MDosyayla işiniz "
                                               "bittiğinde Tamam'a basınız.");
            seams_.tell(seams_.translate(wait).replace(QStringLiteral("%s"), QFileInfo(path).fileName()));
        }
    }
    if (!opened || !geriYaz || !FileChanged(path, content))
        return;

    // Edits that cannot go back stay in their file, and the user is told where.
    const auto keepFile = [&] {
        folder.setAutoRemove(false);
        seams_.tell(
            seams_.translate(QStringLiteral("Değişiklikleriniz eke yazılamadı; düzenlenen dosya burada duruyor:^M%s"))
                .replace(QStringLiteral("%s"), path));
    };
    const bool recordThere =
        dataSet && (inserting ? dataSet->State() == dsInsert : dataSet->Active() && dataSet->BookmarkValid(record));
    TField* field = recordThere ? dataSet->FindField(fieldName) : nullptr;
    if (!field || QFileInfo(path).size() > kv::kMaxAttachmentSize) {
        keepFile();
        return;
    }
    const TBookmark current = dataSet->GetBookmark();
    const bool browsing = dataSet->State() == dsBrowse;
    try {
        if (!inserting && current != record)
            dataSet->GotoBookmark(record);
        // Under its own name: the file's may be shortened.
        if (!Store(path, dosyaAdi, QString(), field, false, 0, true))
            keepFile();
    } catch (...) {
        if (dataSet && browsing && dataSet->State() != dsBrowse)
            dataSet->Cancel();
        keepFile();
        throw;
    }
    // Back to the record the user went to meanwhile.
    if (!inserting && current != record && dataSet && dataSet->BookmarkValid(current))
        dataSet->GotoBookmark(current);
}

void Attachments::SaveAs(const QString& dosyaAdi, TField* blobField, const QString& hedef) const
{
    TDataSet& ds = DataSetOf(blobField);
    QString target = hedef;
    if (target.isEmpty()) {
        target = platform::FileDialogs::Current().SaveFileName(
            platform::MainWindow(), seams_.translate(QStringLiteral("Farklı Kaydet")), kv::SafeFileName(dosyaAdi),
            QFileInfo(dosyaAdi).suffix());
        if (target.isEmpty())
            return;
    }
    const QByteArray blob = blobField->AsBytes();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Exception(QStringLiteral("Cannot write \"%1\": %2").arg(target, file.errorString()));
    const auto write = [&file, &target](QByteArrayView piece) {
        if (file.write(piece.data(), piece.size()) != piece.size())
            throw platform::Exception(QStringLiteral("Cannot write \"%1\": %2").arg(target, file.errorString()));
    };
    if (kv::IsCompressedBlob(ds))
        kv::InflateZlib(blob, write);
    else
        write(blob);
    if (!file.commit())
        throw platform::Exception(QStringLiteral("Cannot write \"%1\": %2").arg(target, file.errorString()));
}

void Attachments::FotoGoster(TImage* resim)
{
    if (resim)
        kv::FotoGosterPenceresi(resim->Picture())->exec();
}

void Attachments::FotoGoster32(TImage32* resim)
{
    if (resim)
        kv::FotoGosterPenceresi32(resim->Bitmap())->exec();
}

void Attachments::ConvertToJPG(const QString& dosyaAdi, TJPEGImage& jpeg) const
{
    if (!QFileInfo::exists(dosyaAdi)) {
        seams_.tell(seams_.translate(QStringLiteral("Resim dosyası bulunamadı.")));
        return;
    }
    const QString extension = QFileInfo(dosyaAdi).suffix().toLower();
    if (extension == QLatin1String("bmp")) {
        TBitmap bitmap;
        bitmap.LoadFromFile(dosyaAdi);
        jpeg.Assign(bitmap);
    } else if (extension == QLatin1String("gif")) {
        TJvGIFImage gif;
        gif.LoadFromFile(dosyaAdi);
        jpeg.Assign(gif);
    } else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        jpeg.LoadFromFile(dosyaAdi);
    } else {
        seams_.tell(seams_.translate(QStringLiteral("Tanınmayan resim formatı.")));
    }
}

void Attachments::ConvertToJPG2(const QString& kaynak, const QString& hedef) const
{
    if (!QFileInfo::exists(kaynak))
        return;
    TJPEGImage jpeg;
    ConvertToJPG(kaynak, jpeg);
    if (!jpeg.Empty())
        jpeg.SaveToFile(hedef);
}

}  // namespace kv
