// The explanations of error texts, called without a service component: the translation, the
// dialect and the connection are what the caller gives.
#include <gtest/gtest.h>

#include <QMainWindow>

#include "general/ErrorTexts.h"
#include "platform/db/Connection.h"

namespace {

QString Marked(const QString& text) { return "<" + text + ">"; }

}  // namespace

TEST(ErrorTexts, EachPartIsTranslatedAloneAndNamesStayAsGiven)
{
    const kv::Ceviri ceviri = Marked;
    EXPECT_EQ(kv::HataMetniCoz("deadlock", ceviri).metin,
              "<Problem  :^M   İşlem yapmaya çalıştığınız kayıt baska bir^Mkullanıcı tarafından kullanılmaktadır.>\n\n"
              "<Çözüm  :^M   Diğer kullanıcı işlemini bitirdikten sonra yeniden deneyiniz...>\n\n"
              "<NOT : Düzenleme işlemine başlamadan önce mutlaka,^M\"Kaydı Yenile (Refresh)\" butonuna basınız...>");
    // The path, the original text, the table and the field are the server's: never translated.
    EXPECT_EQ(kv::HataMetniCoz("I/O error for file \"/x.fdb\"", ceviri).metin,
              "<Problem  :^M   Veritabanı dosyasına bağlanılamadı.>\n   \"/x.fdb\"\n\n"
              "<Çözüm  :^M   Yolun doğruluğunu kontrol edip yeniden deneyiniz..>");
    EXPECT_EQ(kv::HataMetniCoz("Bilinmeyen", ceviri).metin, "<Programda bir hatayla karşılaşıldı!..>\nBilinmeyen");
    EXPECT_EQ(kv::UniqueMesajMetni("T", "GRUP_ADI", ceviri),
              "<Problem  :^M   Bu veri değeri daha önce kaydedilmiş.>\n<Veri Tablosu>\t: T\n<Veri Alanı>\t\t: GRUP ADI"
              "\n\n<Çözüm  :^M   Veri değerini değiştirerek yeniden kaydediniz...>");
}

TEST(ErrorTexts, LostServerClosesTheConnectionAndTheMainWindow)
{
    struct Case {
        const char* error;
        int running;  // the context's "ProgramCalisiyor"
        bool mainWindowCloses;
    };
    const Case cases[] = {
        {"Unable to complete network request to host \"srv\"", 0, true},
        {"Unable to complete network request to host \"srv\"", 1, false},
        {"connection lost to database", 1, true},
        {"I/O error for file \"/x.fdb\"", 0, false},
    };
    for (const Case& c : cases) {
        TADConnection connection;
        connection.SetDriverName("SQLite");
        connection.Params << "Database=:memory:";
        connection.Open();
        QMainWindow main;
        main.show();
        QObject context;
        context.setProperty("ProgramCalisiyor", c.running);
        const QString text = kv::HataMesajBul(&connection, &context, c.error, TDatabaseType::dbtFirebird, kv::Ceviri());
        EXPECT_FALSE(text.isEmpty()) << c.error;
        EXPECT_FALSE(connection.Connected()) << c.error;
        EXPECT_EQ(!main.isVisible(), c.mainWindowCloses) << c.error << " " << c.running;
    }
}

// A commit whose reply was lost may have been done: whatever rule explains the lost connection, the
// user reads that the outcome is unknown, so that the data are checked before they are entered again.
TEST(ErrorTexts, ACommitLostOnTheWaySaysItsOutcomeIsUnknown)
{
    const QString unknown = "the outcome of the commit is unknown: the server may have committed the transaction";
    const struct {
        const char* error;
        int rule;
    } cases[] = {
        {"Error reading data from the connection.\nconnection lost to database", 2},
        {"Unable to complete network request to host \"srv\".\nconnection lost to database", 1},
        {"connection shutdown", 0},
    };
    for (const auto& c : cases) {
        const kv::HataAciklamasi plain = kv::HataMetniCoz(c.error, Marked);
        const kv::HataAciklamasi lost = kv::HataMetniCoz(QString(c.error) + "\n" + unknown, Marked);
        EXPECT_EQ(lost.kural, c.rule) << c.error;
        EXPECT_FALSE(plain.metin.contains("bilinmiyor")) << c.error;
        EXPECT_TRUE(
            lost.metin.contains("\n\n<Dikkat : Kaydetme işleminin sonucu bilinmiyor, veriler kaydedilmiş "
                                "olabilir.^MVerileri yeniden girmeden önce kaydedilip kaydedilmediğini "
                                "kontrol ediniz.>"))
            << lost.metin.toStdString();
    }
}
