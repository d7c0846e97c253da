// The language-file helpers without a component: the line-break token, the untranslated text and the
// key collection, each given the files and folders it works on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "general/LanguageFiles.h"

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper; the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

TEST(LanguageFiles, LineBreakTokenBothWays)
{
    struct Case {
        const char* text;
        const char* token;
        const char* encoded;
    } cases[] = {
        {"Kay&det", "^M", "Kaydet"},
        {"bir\r\niki\rüç\ndört", "^M", "bir^Miki^Müç^Mdört"},
        {"&Evet\nHayır", "<br>", "Evet<br>Hayır"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), token = QString::fromUtf8(c.token);
        EXPECT_EQ(kv::EncodeLineBreak(text, token), QString::fromUtf8(c.encoded)) << c.text;
    }
    EXPECT_EQ(kv::DecodeLineBreak(QStringLiteral("bir^Miki^M"), QStringLiteral("^M")), QStringLiteral("bir\niki\n"));
    // A partial token is left as it is.
    EXPECT_EQ(kv::DecodeLineBreak(QStringLiteral("a^b"), QStringLiteral("^M")), QStringLiteral("a^b"));
    // With an empty token the text is unchanged.
    EXPECT_EQ(kv::DecodeLineBreak(QStringLiteral("a^Mb"), QString()), QStringLiteral("a^Mb"));

    // Without language files the text is shown as written, its token a line break, in Turkish.
    EXPECT_EQ(kv::Cevir(nullptr, QStringLiteral("Dikkat :^MKaydedilsin mi?")),
              QStringLiteral("Dikkat :\nKaydedilsin mi?"));
    EXPECT_TRUE(kv::TurkceAraYuz(nullptr));
}

TEST(LanguageFiles, KeysCollectedOnlyWhereTheGivenMarkerExists)
{
    QTemporaryDir dir;
    const QString marker = kv::DilCikarmaIsaretDosyasi(dir.path() + "/");
    // The marker path and the form list path are built by appending fixed names to the folder,
    // which must end in a slash.
    EXPECT_EQ(marker, dir.path() + "/programci_dil_dosyasi.txt");
    EXPECT_EQ(kv::DilCikarmaFormListesi(dir.path() + "/"), dir.path() + "/activeform.ini");
    const QString keyFile = dir.filePath("keys.lng");
    WriteFile(keyFile, "STOK.KODU=Code\r\n");
    QWidget form;
    auto* frame = new QWidget(&form);
    frame->setObjectName("FR_FilterSort1");
    auto* combo = new QComboBox(frame);
    combo->setObjectName("ComboSIRA2");
    // The combo's FieldList gives the keys: an empty entry, one key already in the file, a new one
    // and a custom field.
    combo->setProperty("FieldList", QStringList{QString(), "STOK.KODU", "CARI.ADI", "STOK.OZELALANTANIM_1"});

    // No marker file, so nothing is written.
    kv::VeritabaniDilDosyasiCikarTek(keyFile, &form, marker);
    EXPECT_EQ(ReadFile(keyFile), "STOK.KODU=Code\r\n");

    WriteFile(marker, "");
    kv::VeritabaniDilDosyasiCikarTek(keyFile, &form, marker);
    // With the marker present, the missing keys and their table prefixes are appended with a blank
    // value; the existing key is not repeated, and the empty entry and the custom field add
    // nothing.
    EXPECT_EQ(ReadFile(keyFile), "STOK.KODU=Code\r\nSTOK= \r\nCARI.ADI= \r\nCARI= \r\n");
}
