// The main window through a language file: captions, hints and titles in the other language; without
// a file every text stays Turkish.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/AnaFormU.h"
#include "components/KVFormHeader.h"
#include "general/FileSearch.h"
#include "general/KvGenelU.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsLabelFX.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

namespace {

// Language table written to the temporary folder: a first line naming the language, then one
// Turkish=English pair per line, ended by CRLF. Both the versioned and the bare title have their
// own entry, so the window title and the header title each find a whole-text match. Helyum and
// İrtibat are left out on purpose: the test checks that they stay Turkish.
const char* const kEnglish =
    "Tabulix English\r\n"
    "Yardım=Help\r\n"
    "Hakkında=About\r\n"
    "Programdan Çık=Exit program\r\n"
    "Program Sürümünü Kontrol Et=Check for a new version\r\n"
    "Korvanta Tabulix=Korvanta Periodic Table\r\n"
    "Korvanta Tabulix s3.02.01f=Korvanta Periodic Table s3.02.01f\r\n"
    "Hidrojen=Hydrogen\r\n"
    "Aliminyum=Aluminium\r\n"
    "Soygaz=Noble gas\r\n"
    "Yarı ^MMetal=Semi-^Mmetal\r\n"
    "Yarı Metal=Semi-metal\r\n"
    "Lantanitler=Lanthanides\r\n"
    "Programı kapatmak istiyor musunuz?=Do you want to close the program?\r\n";

// boxGuard takes the address of boxes, so boxes must be declared before it. That keeps the
// recording double alive for as long as it is installed.
class TranslationMainWindow : public ::testing::Test {
protected:
    testsupport::TemporaryProgramFolder program;
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes boxGuard{&boxes};

    // The QFile closes when the function returns, so the bytes are on disk before the caller hands
    // the path to TFileSearch. A failed open is recorded as a test failure but does not stop the
    // test.
    QString LanguageFile()
    {
        const QString path = program.dir.filePath(QStringLiteral("English.lng"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kEnglish);
        return path;
    }

    // Returns the first QLabel under the form whose text matches exactly, or nullptr. This lets
    // the test check that a label's text was replaced, rather than only that some label shows it.
    static QLabel* LabelWithText(const TAnaF& form, const QString& text)
    {
        for (QLabel* label : form.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
};

TEST_F(TranslationMainWindow, ShowsTranslatedCaptionsHintsAndTitle)
{
    TAnaF form;
    // The test stops here if the global KvGenel does not exist after the form is built, since
    // every later step goes through it.
    ASSERT_NE(KvGenel, nullptr);
    TFileSearch table(&form);
    table.SetFilename(LanguageFile());
    // The table must be installed before ControlDilYukle runs, because the translation reads its
    // entries from it.
    KvGenel->SetFileSearch(&table);
    KvGenel->ControlDilYukle(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvanta Periodic Table s3.02.01f"));
    EXPECT_EQ(form.KVFormHeader1->Title(), QStringLiteral("Korvanta Periodic Table"));
    EXPECT_EQ(form.Yardim1->title(), QStringLiteral("Help"));
    EXPECT_EQ(form.Hakknda1->text(), QStringLiteral("About"));
    EXPECT_EQ(form.ProgramdanCik1->text(), QStringLiteral("Exit program"));
    EXPECT_EQ(form.ProgramSrmnKontrolEt1->text(), QStringLiteral("Check for a new version"));
    EXPECT_EQ(form.Irtibat1->text(), QStringLiteral("İrtibat"));  // no entry: stays

    // Element hints, legend captions and hints, the period row's name.
    EXPECT_EQ(form.ElementButonu(1)->Hint(), QStringLiteral("Hydrogen"));
    EXPECT_EQ(form.ElementButonu(1)->toolTip(), QStringLiteral("Hydrogen"));
    EXPECT_EQ(form.ElementButonu(13)->Hint(), QStringLiteral("Aluminium"));
    // Helium has no entry in kEnglish, so its Turkish hint is left unchanged.
    EXPECT_EQ(form.ElementButonu(2)->Hint(), QStringLiteral("Helyum"));
    EXPECT_EQ(form.ElementButonu(1)->Caption(), QStringLiteral("1\r\nH"));  // numbers and symbols stay
    EXPECT_EQ(form.sBitBtn5->Caption(), QStringLiteral("Noble gas"));
    // The ^M in the English entry comes out as a line break in the caption.
    EXPECT_EQ(form.sBitBtn6->Caption(), QStringLiteral("Semi-\nmetal"));
    EXPECT_EQ(form.sBitBtn6->Hint(), QStringLiteral("Semi-metal"));
    EXPECT_NE(LabelWithText(form, QStringLiteral("Lanthanides")), nullptr);
    // The lanthanide row's Turkish label must be gone, not shown next to the English one.
    EXPECT_EQ(LabelWithText(form, QStringLiteral("Lantanitler")), nullptr);

    // Messages of the window pass through the same table.
    EXPECT_EQ(KvGenel->_(QStringLiteral("Programı kapatmak istiyor musunuz?")),
              QStringLiteral("Do you want to close the program?"));
    // table is a local that dies at the end of the test, but KvGenel outlives it. Clearing the
    // pointer keeps later tests from reaching a destroyed table.
    KvGenel->SetFileSearch(nullptr);
}

TEST_F(TranslationMainWindow, WithoutLanguageFileEverythingStaysTurkish)
{
    TAnaF form;
    ASSERT_NE(KvGenel, nullptr);
    KvGenel->ControlDilYukle(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
    EXPECT_EQ(form.KVFormHeader1->Title(), QStringLiteral("Korvanta Tabulix"));
    EXPECT_EQ(form.Yardim1->title(), QStringLiteral("Yardım"));
    EXPECT_EQ(form.ElementButonu(1)->Hint(), QStringLiteral("Hidrojen"));
    EXPECT_EQ(form.sBitBtn6->Caption(), QStringLiteral("Yarı \r\nMetal"));
    // ^M becomes a line break even when no table is installed.
    EXPECT_EQ(KvGenel->_(QStringLiteral("Satır^MSatır")), QStringLiteral("Satır\nSatır"));
    EXPECT_TRUE(KvGenel->TurkceAraYuz());
}

}  // namespace
