/*
 * Turns a database or system error text into a Turkish explanation and, in some cases, acts on it.
 * HataMetniCoz upper-cases the text and tries an ordered table of substring rules. The first match
 * gives a rule number and its parts, each translated and joined by blank lines. A unique-key
 * violation that no rule caught is reported as rule 12 with no text. HataMesajBul adds the side
 * effects: for rules 1, 2 and 5 it closes the connection, for rules 1 and 2 also the visible main
 * window, and for rule 12 it asks the database, through UNIQUEMesajBul, which table and field the
 * constraint covers. The fixed texts pass through Cevir with the given translation.
 */
#include "general/ErrorTexts.h"

#include <QApplication>
#include <QMainWindow>

#include <iterator>

#include "platform/db/Query.h"
#include "platform/db/SqlLiterals.h"

namespace kv {

namespace {

const QString kNl = QStringLiteral("\n");

// One row of the rule table: a test on the upper-cased error text, and the parts of its
// explanation. Rule 5 has no parts, because its text is built around the file path.
struct Rule {
    bool (*matches)(const QString& upper);
    QStringList parts;  // translated one by one, joined by an empty line
};

// The text passed in is already upper case, so each word must also be given in upper case to
// match.
bool Has(const QString& upper, const char* word) { return upper.contains(QLatin1String(word)); }

const QString kProgramHatasi = QStringLiteral("Programda bir hatayla karşılaşıldı!..");

// Closes the first visible QMainWindow among the top-level widgets, then stops. Hidden main
// windows and other windows are left alone.
void CloseMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            w->close();
            return;
        }
}

}  // namespace

HataAciklamasi HataMetniCoz(const QString& hataMetni, const Ceviri& ceviri)
{
    // Each part is translated on its own, so the translation keys are the single parts, not the
    // joined text.
    const auto _ = [&ceviri](const QString& text) { return Cevir(ceviri, text); };
    // Upper-cased once so every rule matches without regard to case. The original text is kept for
    // the quoted path, which must keep its case.
    const QString e = hataMetni.toUpper();
    const QString yetkiCozum = QStringLiteral("Çözüm  :^M   Program yöneticinize başvurunuz.");
    // The rules in the order they are tried; the first that matches decides.
    const Rule rules[] = {
        {[](const QString& u) { return Has(u, "UNABLE TO COMPLETE NETWORK REQUEST TO HOST"); },
         {QStringLiteral("Problem  :^M   Server bilgisayar ile bağlantı kurulamadı..."),
          QStringLiteral("Çözüm  :^M   Ağ komşularından Server bilgisayarın göründüğünden^Memin olduktan sonra "
                         "yeniden deneyiniz."),
          QStringLiteral("NOT : Eğer herhangi bir firewall programı kullanıyorsanız,^M3050 nolu portu açmanız "
                         "gerekir.")}},
        {[](const QString& u) { return Has(u, "CONNECTION LOST TO DATABASE"); },
         {QStringLiteral("Veritabanı ile bağlantı kurulamadı...")}},
        {[](const QString& u) { return Has(u, "DEADLOCK"); },
         {QStringLiteral("Problem  :^M   İşlem yapmaya çalıştığınız kayıt baska bir^Mkullanıcı tarafından "
                         "kullanılmaktadır."),
          QStringLiteral("Çözüm  :^M   Diğer kullanıcı işlemini bitirdikten sonra yeniden deneyiniz..."),
          QStringLiteral("NOT : Düzenleme işlemine başlamadan önce mutlaka,^M\"Kaydı Yenile (Refresh)\" butonuna "
                         "basınız...")}},
        {[](const QString& u) { return Has(u, "YOUR USER NAME AND PASSWORD"); },
         {QStringLiteral("Problem  :^M   Geçersiz kullanıcı adı veya parolası..."),
          QStringLiteral("Çözüm  :^M   Kullanıcı adını ve parolasını yeniden giriniz.."),
          QStringLiteral("NOT : Programı Client olarak kullanıyorsanız, Server bilgisayara ^Mkullanıcı "
                         "hesabınızın kaydedildiğinden emin olunuz...")}},
        // Rule 5 is built below: it carries the database path.
        {[](const QString& u) {
             // Both forms contain "FOR FILE", which the path extraction below searches for.
             return Has(u, "I/O ERROR FOR FILE") || (Has(u, "I/O ERROR DURING") && Has(u, "FOR FILE"));
         },
         {}},
        {[](const QString& u) {
             return Has(u, "CANVAS DOES NOT ALLOW DRAWING") || Has(u, "PARAMETRE HATALI") ||
                    Has(u, "OUT OF SYSTEM RESOURCE");
         },
         {QStringLiteral("Problem  :^M   Yetersiz sistem kaynakları..."),
          QStringLiteral("Çözüm  :^M   1- Programı kapatıp yeniden açınız.^M   2- Bilgisayarı yeniden başlatınız.")}},
        {[](const QString& u) {
             // These two match only at the start of the text; every other rule matches anywhere.
             return u.startsWith(QLatin1String("CONNECTION FAILED")) || u.startsWith(QLatin1String("CONNECT TIME OUT"));
         },
         {QStringLiteral("Problem  :^M   Aktif bir internet bağlantısı bulunamadı..."),
          QStringLiteral("Çözüm :^M   İşletim sistemi internete bağlanma yönlendirmelerini inceleyiniz.")}},
        {[](const QString& u) { return Has(u, "CANNOT INSERT INTO DATASET"); },
         {QStringLiteral("Problem  :^M   Kayıt eklemek için yetkiniz yok."), yetkiCozum}},
        {[](const QString& u) { return Has(u, "CANNOT UPDATE") || Has(u, "MODIFY A READ-ONLY DATASET"); },
         {QStringLiteral("Problem  :^M   Kayıt düzenlemek için yetkiniz yok."), yetkiCozum}},
        {[](const QString& u) { return Has(u, "CANNOT DELETE FROM DATASET"); },
         {QStringLiteral("Problem  :^M   Kayıt silmek için yetkiniz yok."), yetkiCozum}},
        {[](const QString& u) { return Has(u, "NEW SIZE SPECIFIED FOR COLUMN"); },
         {QStringLiteral("Problem  :^M   Girilen alan boyutu önceki alan boyutundan küçük olamaz."),
          QStringLiteral("Çözüm  :^M   Girilen yeni alan boyutunu eski alan boyutundan daha uzun giriniz.")}},
    };

    // A connection lost during a commit: the server may have committed before the reply was lost.
    const auto commitNote = [&](QString metin) {
        // Added after any rule's text and after the fallback, but never to rule 12, which returns
        // before this is applied.
        if (e.contains(QLatin1String("OUTCOME OF THE COMMIT IS UNKNOWN")))
            metin += kNl + kNl +
                     _(QStringLiteral("Dikkat : Kaydetme işleminin sonucu bilinmiyor, veriler kaydedilmiş olabilir.^M"
                                      "Verileri yeniden girmeden önce kaydedilip kaydedilmediğini kontrol ediniz."));
        return metin;
    };
    HataAciklamasi result;
    // Rule numbers are the 1-based positions in the table, and HataMesajBul's switch depends on
    // them, so inserting a rule shifts the numbers. Example: a text holding both "UNABLE TO
    // COMPLETE NETWORK REQUEST TO HOST" and "DEADLOCK" gives rule 1.
    for (int i = 0; i < int(std::size(rules)); ++i) {
        if (!rules[i].matches(e))
            continue;
        result.kural = i + 1;
        if (result.kural == 5) {
            // The path stands in quotes right after "for file".
            const int at = e.indexOf(QLatin1String("FOR FILE"));
            // The first '"' at or after "FOR FILE" opens the path, and the next '"' closes it.
            // Example: I/O error for file "C:\DB\A.FDB" gives C:\DB\A.FDB. With no closing quote,
            // the path is empty and only the quotes are shown.
            const int open = hataMetni.indexOf(QLatin1Char('"'), at);
            const int close = open < 0 ? -1 : hataMetni.indexOf(QLatin1Char('"'), open + 1);
            const QString path = close < 0 ? QString() : hataMetni.mid(open + 1, close - open - 1);
            result.metin = _(QStringLiteral("Problem  :^M   Veritabanı dosyasına bağlanılamadı.")) + kNl +
                           QStringLiteral("   \"") + path + QStringLiteral("\"") + kNl + kNl +
                           _(QStringLiteral("Çözüm  :^M   Yolun doğruluğunu kontrol edip yeniden deneyiniz.."));
        } else {
            QStringList parts;
            for (const QString& part : rules[i].parts)
                parts << _(part);
            result.metin = parts.join(kNl + kNl);
        }
        result.metin = commitNote(result.metin);
        return result;
    }
    // Checked only after all eleven rules fail, so a violation text that also matches a rule is
    // reported under that rule.
    if (UniqueIhlali(hataMetni)) {
        result.kural = 12;
        return result;
    }
    // Rule 0: the generic program-error line, followed by the unchanged original text.
    result.metin = commitNote(_(kProgramHatasi) + kNl + hataMetni);
    return result;
}

bool UniqueIhlali(const QString& hataMetni)
{
    const QString e = hataMetni.toUpper();
    return e.contains(QLatin1String("VIOLATION OF UNIQUE KEY CONSTRAINT")) ||
           e.contains(QLatin1String("PRIMARY OR UNIQUE KEY"));
}

// Returns the text between the quotes after the first "KEY CONSTRAINT". Either ' or " may open it,
// and the same character must close it; spaces before the quote are skipped. Example: violation of
// PRIMARY or UNIQUE KEY constraint "INTEG_12" on table "T" gives INTEG_12. Without a quote after
// the words, the result is empty.
QString UniqueKisitAdi(const QString& hataMetni)
{
    const QString e = hataMetni.toUpper();
    int at = e.indexOf(QLatin1String("KEY CONSTRAINT"));
    if (at < 0)
        return {};
    at += int(qstrlen("KEY CONSTRAINT"));
    while (at < hataMetni.size() && hataMetni.at(at).isSpace())
        ++at;
    if (at >= hataMetni.size())
        return {};
    const QChar quote = hataMetni.at(at);
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
        return {};
    const int close = hataMetni.indexOf(quote, at + 1);
    return close < 0 ? QString() : hataMetni.mid(at + 1, close - at - 1);
}

QString UniqueMesajMetni(const QString& tablo, const QString& alan, const Ceviri& ceviri)
{
    const auto _ = [&ceviri](const QString& text) { return Cevir(ceviri, text); };
    // Two known field names get readable labels; any other field is shown as stored.
    QString gorunen = alan;
    if (alan == QLatin1String("GRUP_ADI"))
        gorunen = QStringLiteral("GRUP ADI");
    else if (alan == QLatin1String("USERNAME"))
        gorunen = QStringLiteral("KULLANICI ADI");
    return _(QStringLiteral("Problem  :^M   Bu veri değeri daha önce kaydedilmiş.")) + kNl +
           _(QStringLiteral("Veri Tablosu")) + QStringLiteral("\t: ") + tablo + kNl + _(QStringLiteral("Veri Alanı")) +
           QStringLiteral("\t\t: ") + gorunen + kNl + kNl +
           _(QStringLiteral("Çözüm  :^M   Veri değerini değiştirerek yeniden kaydediniz..."));
}

QString HataMesajBul(TADConnection* connection, QObject* context, const QString& hataMetni, TDatabaseType dialect,
                     const Ceviri& ceviri)
{
    const HataAciklamasi aciklama = HataMetniCoz(hataMetni, ceviri);
    QString result = aciklama.metin;
    // A null context or a missing property gives false.
    const bool keepRunning = context && context->property("ProgramCalisiyor").toInt() != 0;
    switch (aciklama.kural) {
    // Rule 1 closes the main window only when keepRunning is false. Rule 2 closes it whatever the
    // property says.
    case 1:
        if (connection)
            connection->Close();
        if (!keepRunning)
            CloseMainWindow();
        break;
    case 2:
        if (connection)
            connection->Close();
        CloseMainWindow();
        break;
    case 5:
        if (connection)
            connection->Close();
        break;
    case 12:
        // Rule 12 arrives with an empty text, which is built here from a database lookup. If the
        // lookup gives nothing, the fallback below applies.
        result = UNIQUEMesajBul(connection, dialect, hataMetni, ceviri);
        break;
    default:
        break;
    }
    // Keeps the result non-empty for every rule, including a rule 12 whose lookup found nothing.
    if (result.trimmed().isEmpty())
        result = Cevir(ceviri, kProgramHatasi) + kNl + hataMetni;
    return result;
}

// Returns the column first, then the table. The constraint name goes in as a literal quoted by
// SQLQuoted.
QString UniqueSorguSQLServer(const QString& kisit)
{
    return QStringLiteral(
               "SELECT c.name column_name, object_name(i.object_id) table_name FROM SYS.indexes AS i INNER JOIN "
               "sys.index_columns AS ic ON (i.object_id = ic.object_id AND i.index_id = ic.index_id) INNER JOIN "
               "sys.columns AS c ON (ic.object_id = c.object_id AND c.column_id = ic.column_id) JOIN sys.tables AS T "
               "ON (T.OBJECT_ID=i.object_id) WHERE i.name = ") +
           SQLQuoted(kisit);
}

QString UNIQUEMesajBul(TADConnection* connection, TDatabaseType dialect, const QString& hataMetni, const Ceviri& ceviri)
{
    if (!UniqueIhlali(hataMetni))
        return {};
    const QString kisit = UniqueKisitAdi(hataMetni);
    if (!connection || kisit.isEmpty())
        return {};
    QString tablo, alan;
    // A lookup that fails leaves the original error to be shown, never an error of its own.
    try {
        TADQuery query;
        query.SetConnection(connection);
        if (dialect == TDatabaseType::dbtSQLServer) {
            query.SQL.SetText(UniqueSorguSQLServer(kisit));
            query.Open();
            if (query.Eof())
                return {};
            alan = query.Fields(0)->AsString().trimmed();
            tablo = query.Fields(1)->AsString().trimmed();
        } else {
            // Firebird takes two steps: the constraint gives its index and table, then the index
            // gives its fields by position. Only the first field is reported, even for a key of
            // several fields.
            query.SQL.SetText(
                QStringLiteral("SELECT RDB$INDEX_NAME, RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS "
                               "WHERE RDB$CONSTRAINT_NAME = :KISIT"));
            query.ParamByName(QStringLiteral("KISIT"))->SetAsString(kisit);
            query.Open();
            if (query.Eof())
                return {};
            const QString index = query.Fields(0)->AsString().trimmed();
            tablo = query.Fields(1)->AsString().trimmed();
            // Closed before the text and parameter change, so the same query object can be opened
            // again.
            query.Close();
            query.SQL.SetText(
                QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :INDEKS "
                               "ORDER BY RDB$FIELD_POSITION"));
            query.ParamByName(QStringLiteral("INDEKS"))->SetAsString(index);
            query.Open();
            if (query.Eof())
                return {};
            alan = query.Fields(0)->AsString().trimmed();
        }
    } catch (const std::exception&) {
        return {};
    }
    return UniqueMesajMetni(tablo, alan, ceviri);
}

}  // namespace kv
