// Information messages, confirmations and the explanations of error texts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/BalloonHint.h"
#include "tests/support/UiDoubles.h"

using testsupport::RecordingMessageBoxes;
using testsupport::ScopedMessageBoxes;

namespace {

// The caption expected on information boxes: the application's display name with " - Bilgi"
// appended.
QString InfoCaption() { return QGuiApplication::applicationDisplayName() + " - Bilgi"; }

}  // namespace

TEST(Messages, MesajBilgiChoosesBalloonOrBox)
{
    TKvGenelCmp kv;
    // The recorder keeps each box's text, caption and flags and hands out queued answers; the
    // scoped object puts it in place for this test.
    RecordingMessageBoxes boxes;
    ScopedMessageBoxes scoped(&boxes);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();

    kv.MesajBilgi("kutu", 0, edit);  // no balloon yet: a box
    TJvBalloonHint balloon;
    // Even after Init supplies a balloon, mode 1 always forces a box, and a null control has
    // nothing to anchor a balloon to, so both calls still land in the box list.
    kv.Init(&balloon, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    kv.MesajBilgi("her zaman kutu", 1, edit);
    kv.MesajBilgi("kontrolsüz", 0, nullptr);
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[0].text, "kutu");
    EXPECT_EQ(boxes.shown[0].caption, InfoCaption());
    EXPECT_EQ(boxes.shown[0].flags, 64u);
    EXPECT_EQ(boxes.shown[1].text, "her zaman kutu");

    // Only with a balloon, mode 0 and a control does the message skip the boxes: the count stays
    // at three and the balloon shows it under the "Bilgi" header.
    kv.MesajBilgi("balon", 0, edit);
    EXPECT_EQ(boxes.shown.size(), 3);
    EXPECT_TRUE(balloon.IsShowing());
    EXPECT_EQ(balloon.Header(), "Bilgi");
    EXPECT_EQ(balloon.Text(), "balon");
}

TEST(Messages, ExitVariantsFocusShowAndStop)
{
    TKvGenelCmp kv;
    RecordingMessageBoxes boxes;
    ScopedMessageBoxes scoped(&boxes);
    QTabWidget tabs;
    tabs.addTab(new QWidget, "bir");
    auto* page = new QWidget;
    auto* edit = new QLineEdit(page);
    tabs.addTab(page, "iki");
    tabs.show();
    tabs.activateWindow();

    // With a false condition MesajBilgiExit neither shows a box nor throws.
    EXPECT_NO_THROW(kv.MesajBilgiExit(false, "yok", 1, edit));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // With a true condition it shows the box, brings the control's tab page to the front, then
    // stops the caller with EAbort.
    EXPECT_THROW(kv.MesajBilgiExit(true, "Boş geçilemez", 1, edit), platform::EAbort);
    EXPECT_EQ(tabs.currentWidget(), page);
    ASSERT_EQ(boxes.shown.size(), 1);

    // Leaving the page first proves the returning variant also switches back to it.
    tabs.setCurrentIndex(0);
    // MesajBilgiExitF returns instead of throwing: true when the condition is false, false after
    // showing the message.
    EXPECT_TRUE(kv.MesajBilgiExitF(false, "yok", 1, edit));
    EXPECT_FALSE(kv.MesajBilgiExitF(true, "var", 1, edit));
    EXPECT_EQ(tabs.currentWidget(), page);
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST(Messages, ConfirmationsAndQuestions)
{
    TKvGenelCmp kv;
    RecordingMessageBoxes boxes;
    // The recorder answers the boxes in order, 6 for the first and 7 for the second.
    boxes.answers = {6, 7};
    ScopedMessageBoxes scoped(&boxes);
    EXPECT_EQ(kv.MesajGosterONAY(0), 6);
    EXPECT_EQ(kv.MesajGosterONAY(1), 7);
    // A code other than 0 or 1 shows no box and returns 2 directly, which is why only two boxes
    // are recorded.
    EXPECT_EQ(kv.MesajGosterONAY(5), 2);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, "Bu kaydı silmek istediğinizden emin misiniz?");
    EXPECT_EQ(boxes.shown[0].caption, "Soru");
    EXPECT_EQ(boxes.shown[0].flags, 292u);
    EXPECT_EQ(boxes.shown[1].text, "Kart üzerindeki değişiklikleri kaydetmek ister misiniz?");
    EXPECT_EQ(boxes.shown[1].flags, 35u);

    // Flags are or-ed: the same flag given twice stays one flag.
    kv.MesajYESNO("Devam?", 0x20, 0x20);
    // 0x24 is 0x20 or-ed with 0x04; since both arguments were 0x20, the 0x04 comes from MesajYESNO
    // itself.
    EXPECT_EQ(boxes.shown[2].flags, 0x24u);
    // Question captions join the name with a space, unlike the " - " in InfoCaption.
    EXPECT_EQ(boxes.shown[2].caption, QGuiApplication::applicationDisplayName() + " Soru");
}

TEST(Messages, ErrorTextRulesInOrder)
{
    TKvGenelCmp kv;
    struct Case {
        const char* error;
        int rule;
        const char* starts;
    };
    // Each error string must select the given rule number and produce a text with the given start;
    // rule 7 is reached by two different wordings.
    const Case cases[] = {
        {"Unable to complete network request to host \"srv\".", 1, "Problem  :\n   Server bilgisayar ile"},
        {"connection lost to database", 2, "Veritabanı ile bağlantı kurulamadı..."},
        {"deadlock; update conflicts; cannot update", 3, "Problem  :\n   İşlem yapmaya"},
        {"Your user name and password are not defined", 4, "Problem  :\n   Geçersiz kullanıcı"},
        {"Canvas does not allow drawing", 6, "Problem  :\n   Yetersiz sistem kaynakları..."},
        {"connection failed", 7, "Problem  :\n   Aktif bir internet"},
        {"Connect time out to server", 7, "Problem  :\n   Aktif bir internet"},
        {"Cannot insert into dataset", 8, "Problem  :\n   Kayıt eklemek"},
        {"Cannot modify a read-only dataset", 9, "Problem  :\n   Kayıt düzenlemek"},
        {"Cannot delete from dataset", 10, "Problem  :\n   Kayıt silmek"},
        {"New size specified for column X", 11, "Problem  :\n   Girilen alan boyutu"},
    };
    for (const Case& c : cases) {
        // HataMetniCoz reports the rule it matched in kural and the explanation in metin; kural 0
        // means no rule matched.
        const auto result = kv.HataMetniCoz(c.error);
        EXPECT_EQ(result.kural, c.rule) << c.error;
        EXPECT_TRUE(result.metin.startsWith(QString::fromUtf8(c.starts))) << c.error << "\n"
                                                                          << qPrintable(result.metin);
    }
    // A unique-key violation is left to the database lookup.
    const auto unique = kv.HataMetniCoz("violation of PRIMARY or UNIQUE KEY constraint \"UQ_A\" on table \"T\"");
    // Rule 12 gives no text of its own: the caller has to ask the database about the constraint,
    // as HataMesajBul does in MessagesFirebird.
    EXPECT_EQ(unique.kural, 12);
    EXPECT_TRUE(unique.metin.isEmpty());
    // Rule 7 alone has one blank before the colon of the solution.
    EXPECT_TRUE(kv.HataMetniCoz("connection failed").metin.contains("\n\nÇözüm :\n   İşletim"));
    EXPECT_TRUE(
        kv.HataMetniCoz("Cannot delete from dataset").metin.endsWith("Çözüm  :\n   Program yöneticinize başvurunuz."));
    // "connection failed" must begin the text.
    EXPECT_EQ(kv.HataMetniCoz("the connection failed").kural, 0);
}

TEST(Messages, ErrorTextFallbackAndPath)
{
    TKvGenelCmp kv;
    // The fallback puts a fixed line and a newline before the raw error, even when the error is
    // empty.
    const auto x = kv.HataMetniCoz("X");
    EXPECT_EQ(x.kural, 0);
    EXPECT_EQ(x.metin, "Programda bir hatayla karşılaşıldı!..\nX");
    EXPECT_EQ(kv.HataMetniCoz("").metin, "Programda bir hatayla karşılaşıldı!..\n");

    // Two wordings of the failed file open, one with CRLF and a Windows path and one with a
    // "-Error" line and a Unix path, must both produce an explanation that quotes the path.
    const QString old = "I/O error for file \"C:\\DATA\\X.FDB\"\r\nError while trying to open file";
    const QString fb3 =
        "I/O error during \"open\" operation for file \"/var/db/x.fdb\"\n-Error while trying to open file";
    EXPECT_EQ(kv.HataMetniCoz(old).metin,
              "Problem  :\n   Veritabanı dosyasına bağlanılamadı.\n   \"C:\\DATA\\X.FDB\"\n\n"
              "Çözüm  :\n   Yolun doğruluğunu kontrol edip yeniden deneyiniz..");
    EXPECT_TRUE(kv.HataMetniCoz(fb3).metin.contains("\"/var/db/x.fdb\""));
}

TEST(Messages, UniqueViolationNamesTableAndField)
{
    // Both the double-quoted Firebird wording and the single-quoted SQL Server wording must give
    // the first quoted name; with no quoted name the result is empty.
    EXPECT_EQ(TKvGenelCmp::UniqueKisitAdi("violation of PRIMARY or UNIQUE KEY constraint \"UQ_KULLANICI\" on table "
                                          "\"KULLANICI\""),
              "UQ_KULLANICI");
    EXPECT_EQ(TKvGenelCmp::UniqueKisitAdi("Violation of UNIQUE KEY constraint 'UQ__T__12AB'. Cannot insert duplicate "
                                          "key in object 'dbo.T'."),
              "UQ__T__12AB");
    EXPECT_EQ(TKvGenelCmp::UniqueKisitAdi("Violation of UNIQUE KEY constraint"), "");

    TKvGenelCmp kv;
    // The field name is mapped to a label: USERNAME becomes KULLANICI ADI, and GRUP_ADI becomes
    // GRUP ADI, with the underscore turned into a space.
    EXPECT_EQ(kv.UniqueMesajMetni("KULLANICI", "USERNAME"),
              "Problem  :\n   Bu veri değeri daha önce kaydedilmiş.\nVeri Tablosu\t: KULLANICI\nVeri Alanı\t\t: "
              "KULLANICI ADI\n\nÇözüm  :\n   Veri değerini değiştirerek yeniden kaydediniz...");
    EXPECT_TRUE(kv.UniqueMesajMetni("GRUP", "GRUP_ADI").contains(": GRUP ADI\n"));
}

#include "platform/db/MemoryData.h"

TEST(Messages, ExitDsLetsTheControlsShowAgain)
{
    TKvGenelCmp kv;
    RecordingMessageBoxes boxes;
    ScopedMessageBoxes scoped(&boxes);
    TJvMemoryData data;
    data.AddFieldDef("AD", ftString, 10);
    data.CreateDataSet();
    // Disabling twice nests two levels, so one release alone leaves the controls disabled.
    data.DisableControls();
    data.DisableControls();
    EXPECT_NO_THROW(kv.MesajBilgiExitDs(&data, false, "yok"));
    EXPECT_TRUE(data.ControlsDisabled());
    // An empty text aborts without showing a box, yet it still releases one level of disabled
    // controls.
    EXPECT_THROW(kv.MesajBilgiExitDs(&data, true, "", 1), platform::EAbort);
    EXPECT_TRUE(boxes.shown.isEmpty());    // an empty text shows nothing
    EXPECT_TRUE(data.ControlsDisabled());  // enabled once: one level less
    // The second abort releases the last level, so the controls show again and exactly one box has
    // been shown.
    EXPECT_THROW(kv.MesajBilgiExitDs(&data, true, "Kayıt yok", 1), platform::EAbort);
    EXPECT_FALSE(data.ControlsDisabled());
    EXPECT_EQ(boxes.shown.size(), 1);
}
