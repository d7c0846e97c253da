#pragma once
// Attachments made in the test: a desktop that opens documents, a memory table shaped like an attachment table, file
// contents, and a zlib bomb (a few megabytes that inflate to gigabytes).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <zlib.h>

#include "platform/db/MemoryData.h"
#include "tests/support/UiDoubles.h"

namespace blobtest {

// A desktop whose opener runs the test's program on the document, in place of the user's desktop.
class Desktop : public testsupport::RecordingShell {
public:
    std::function<bool(const QString& path)> program = [](const QString&) { return true; };
    QStringList opened;
    bool OpenDocument(const QString& path, const QString&) override
    {
        opened << path;
        return program(path);
    }

private:
    testsupport::ScopedShell installed_{this};
};

// ID, DOSYAADI, BAGKODU, DOSYA_KAPASITE, [ZIPLI_DOSYA], [OZELKODU], DOSYA.
struct AttachmentTable {
    TJvMemoryData ds;
    AttachmentTable(bool zipli = true, bool ozel = true)
    {
        ds.AddFieldDef("ID", ftInteger);
        ds.AddFieldDef("DOSYAADI", ftString, 255);
        ds.AddFieldDef("BAGKODU", ftString, 30);
        ds.AddFieldDef("DOSYA_KAPASITE", ftInteger);
        if (zipli)
            ds.AddFieldDef("ZIPLI_DOSYA", ftSmallint);
        if (ozel)
            ds.AddFieldDef("OZELKODU", ftString, 20);
        ds.AddFieldDef("DOSYA", ftBlob);
        ds.Open();
    }
    TField* Blob() const { return ds.FieldByName("DOSYA"); }
    // A record holding the bytes as they are, with the given marker values (invalid: left NULL).
    void AddRaw(const QString& name, const QByteArray& bytes, const QVariant& zipli, const QVariant& ozel)
    {
        ds.Append();
        ds.FieldByName("ID")->SetAsInteger(ds.RecordCount() + 1);
        ds.FieldByName("DOSYAADI")->SetAsString(name);
        if (zipli.isValid())
            ds.FieldByName("ZIPLI_DOSYA")->SetValue(zipli);
        if (ozel.isValid())
            ds.FieldByName("OZELKODU")->SetValue(ozel);
        Blob()->SetAsBytes(bytes);
        ds.Post();
    }
};

inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Text that compresses well.
inline QByteArray TurkishText(qsizetype size)
{
    const QByteArray line =
        QStringLiteral("Işık, gölge ve çiçek: şu ağaçların üstündeki %1 kuş öğleden sonra uçtu.\r\n").toUtf8();
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += QByteArray(line).replace("%1", QByteArray::number(i % 97));
    return text.left(size);
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder (its sub-folders included), relative to it.
inline QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

// A zlib stream whose content would be `mebibytes` MiB of zeros: one MiB deflated after a full flush
// gives the same bytes every time, so the piece is repeated instead of compressing gigabytes.
inline QByteArray ZlibBomb(int mebibytes)
{
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    const auto piece = [&](bool input, int flush) {
        QByteArray out(2 << 20, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = input ? uInt(zeros.size()) : 0;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
    const QByteArray first = piece(true, Z_FULL_FLUSH);
    const QByteArray repeated = piece(true, Z_FULL_FLUSH);
    EXPECT_EQ(piece(true, Z_FULL_FLUSH), repeated);
    const QByteArray end = piece(false, Z_FINISH);
    deflateEnd(&z);
    QByteArray bomb = first;
    bomb.reserve(first.size() + repeated.size() * mebibytes + end.size());
    for (int i = 1; i < mebibytes; ++i)
        bomb += repeated;
    return bomb + end;
}

}  // namespace blobtest
