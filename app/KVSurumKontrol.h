#pragma once
// TKVSurumKontrol: the reusable version check. Execute asks the maker's version service for the
// newest version of the program with the product code ProgKod and shows the result in
// TSurumKontrolF; OtoKontrolYap does the same when the interval of the per-machine settings file
// has passed.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <optional>

#include "app/Firma.h"

class TKvGenelCmp;

namespace platform {
class TStringList;
}

// The parts of the version check that need no window.
namespace surumkontrol {

// Keys of the settings file "guncellemeayar_<computer>.ini".
inline const QString kOtoKontrol = QStringLiteral("OTOKONTROL");
inline const QString kAralik = QStringLiteral("ARALIK");
inline const QString kSonKontrolGun = QStringLiteral("SONKONTROLGUN");
inline const QString kSonKontrolAy = QStringLiteral("SONKONTROLAY");
inline const QString kSonKontrolYil = QStringLiteral("SONKONTROLYIL");

constexpr int kMinAralik = 7;
constexpr int kMaxAralik = 30;

struct Reply {
    QString surum;         // value of SURUM as received (untrimmed), empty when missing
    QString downloadLink;  // value of DOWNLOADLINK, empty when missing
};

// Reads the service's answer: text by the code-page rule, lines separated by line breaks or "<br>",
// keys without regard to case, the first line with a key wins, the value everything after the
// first "=".
Reply ParseReply(const QByteArray& body);

// The numbers of a dotted version ("3.02.01" -> 3, 2, 1); nothing when the text is not digits
// separated by single dots (blanks around it are allowed).
std::optional<QList<quint32>> VersionParts(const QString& text);

// Compares two dotted versions number by number, missing parts counting as 0 ("3.2" = "3.2.0"):
// negative, 0 or positive like a < b, a = b, a > b; nothing when either is unreadable.
std::optional<int> CompareVersions(const QString& a, const QString& b);

// The settings as the window shows them: OTOKONTROL on only for the exact "True"; ARALIK a number,
// 7 when missing or not a number, kept within 7 to 30.
bool OtoKontrolOf(const platform::TStringList& settings);
int AralikOf(const platform::TStringList& settings);
// The day of the last automatic check; 1 January 1980 when the keys are missing or not numbers,
// an invalid date (never checked) when they name a day that does not exist or a year outside 1 to 9999.
QDate SonKontrolOf(const platform::TStringList& settings);
void SetSonKontrol(platform::TStringList& settings, const QDate& day);

}  // namespace surumkontrol

class TKVSurumKontrol : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QPixmap Picture READ GetPicture WRITE SetPicture)
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString GetFileName MEMBER GetFileName)
    Q_PROPERTY(QString SaveFileName MEMBER SaveFileName)
    Q_PROPERTY(QString ProgName MEMBER ProgName)
    Q_PROPERTY(QString ProgKod MEMBER ProgKod)
    Q_PROPERTY(QString ProgVers MEMBER ProgVers)
    Q_PROPERTY(QString LCompany MEMBER LCompany)
    Q_PROPERTY(QString Abuout READ Abuout WRITE SetAbuout)
    Q_PROPERTY(QString DwnlAdres MEMBER DwnlAdres)
    Q_PROPERTY(QString WebServicePage MEMBER WebServicePage)
    Q_PROPERTY(bool OtoKontrol MEMBER OtoKontrol)

public:
    // The maker's hosts. The version service and the news page live on the web host; the test
    // service (asked when "lisanstest.txt" lies in the program folder) on the office network.
    static inline const QString kFtpHost = QStringLiteral("ftp.korvanta.com.tr");
    static inline const QString kServicePath = QStringLiteral("/musteri/pelmoraninterface/versiyonkontrol.php");
    static inline const QString kDefaultTestServicePage =
        QStringLiteral("http://lisanstest.korvanta.local/onlinelisans/versiyonkontrol.php");
    static inline const QString kDefaultNewsPage = Firma::WebAdresi + QStringLiteral("/programlar/guncelhaber.php");
    static constexpr int kDefaultRequestTimeoutMs = 15000;

    // The web address ("http://host[:port]") that new components ask the service on; the maker's
    // unless set (tests point it at a local server; empty restores the maker's).
    static QString WebBase();
    static void SetWebBase(const QString& base);

    explicit TKVSurumKontrol(QObject* owner = nullptr);
    ~TKVSurumKontrol() override;

    QString Caption;
    QPixmap Picture;
    QString Host = kFtpHost;  // stored only
    QString UserName;         // stored only; no account is built in
    QString Password;         // stored only; no account is built in
    int Port = 21;            // stored only
    QString GetFileName = QStringLiteral("version.dll");
    QString SaveFileName;
    QString ProgName;
    QString ProgKod;
    QString ProgVers;  // a leading letter and the dotted number, "s3.02.01"
    QString LCompany = Firma::TamAdi;
    QString DwnlAdres;
    QString WebServicePage = WebBase() + kServicePath;
    bool OtoKontrol = false;

    QPixmap GetPicture() const { return Picture; }
    void SetPicture(const QPixmap& picture) { Picture = picture; }

    QString Abuout() const { return QStringLiteral("s1.05"); }
    void SetAbuout(const QString&) {}

    // Where the test service and the news page are, and how long a request may take.
    QString TestServicePage = kDefaultTestServicePage;
    QString NewsPage = kDefaultNewsPage;
    int RequestTimeoutMs = kDefaultRequestTimeoutMs;

    TKvGenelCmp* KvGenel = nullptr;

    // One check. GizliKontrol False: the window is always shown; True: only when a newer version
    // exists. Returns whether a newer version exists.
    bool Execute(bool GizliKontrol);
    // Checks when automatic checking is on and the interval has passed since the last check.
    void OtoKontrolYap();
    // IniDizini + "guncellemeayar_" + computer name + ".ini".
    QString AyarDosyasi() const;
    // The same, or empty when the settings folder cannot be made: the check runs all the same, its
    // settings are then neither read nor kept.
    QString SettingsFileOrEmpty() const;
};
