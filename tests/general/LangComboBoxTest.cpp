// The sort-field combo under a language file: the captions are translated, the field names the
// combo chooses are not.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "components/KvLangComboBox.h"
#include "general/FileSearch.h"

TEST(KvLangComboBox, TranslationChangesCaptionsNotTheChosenField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("English.lng"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is a header; each following line maps a Turkish caption to its translation,
    // with CRLF line ends.
    file.write("Tabulix\r\nAdı=Name\r\nSoyadı=Surname\r\n");
    file.close();

    QWidget form;
    auto* combo = new TKvLangComboBox(&form);
    combo->addItems({QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Doğum Yeri")});
    platform::TStringList fields({QStringLiteral("K.ADI"), QStringLiteral("K.SOYADI"), QStringLiteral("K.DOGUMYERI")});
    // The field names line up with the items by index.
    combo->SetFieldList(fields);
    fields.Clear();  // the combo holds its own copy
    combo->SelectField(QStringLiteral("K.SOYADI"));

    TFileSearch language;
    language.SetFilename(path);
    // Loading the file translates the captions on the form, the combo's items among them.
    language.DilDosyasiYukle(&form);

    EXPECT_EQ(combo->itemText(0), QStringLiteral("Name"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Surname"));
    // A caption with no entry in the file stays as it was.
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Doğum Yeri"));
    // The index and the field chosen before the load survive the translation.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->SelectedField(), QStringLiteral("K.SOYADI"));
    EXPECT_EQ(combo->FieldList().Count(), 3);
    combo->SelectField(QStringLiteral("K.YOK"));
    // An unknown field clears the selection and SelectedField becomes empty.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->SelectedField(), QString());
}
