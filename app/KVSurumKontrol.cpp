/*
 * Holds the window-free parts of the version check: reading the service's answer, comparing dotted
 * versions, and reading and writing the per-machine settings. A process-wide override of the web
 * base address sits beside them. TKVSurumKontrol runs TSurumKontrolF for one check. OtoKontrolYap
 * reads or creates the settings file and decides by the interval whether to check. It then runs
 * Execute(false), reloads the file the window may have rewritten, and stamps the day of the check.
 */
#include "app/KVSurumKontrol.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include "app/SurumKontrolU7.h"
#include "general/KvGenelU.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace surumkontrol {

Reply ParseReply(const QByteArray& body)
{
    platform::TStringList lines;
    // The first SetText splits the decoded body on line breaks. Joining and splitting again turns
    // each "<br>" into a line of its own, so "SURUM=3.1<br>DOWNLOADLINK=x" gives two keys.
    lines.SetText(platform::DecodeText(body));
    lines.SetText(lines.Text().replace(QStringLiteral("<br>"), QStringLiteral("\r\n")));
    return {lines.Values(QStringLiteral("SURUM")), lines.Values(QStringLiteral("DOWNLOADLINK"))};
}

std::optional<QList<quint32>> VersionParts(const QString& text)
{
    // The whole trimmed text must match, and each part has 1 to 9 digits. At most 999,999,999 fits
    // in quint32, so toUInt cannot overflow. "", "3." and "3..2" all give nothing.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    QList<quint32> parts;
    for (const QString& part : trimmed.split(QLatin1Char('.')))
        parts.append(part.toUInt());
    return parts;
}

std::optional<int> CompareVersions(const QString& a, const QString& b)
{
    const auto left = VersionParts(a);
    const auto right = VersionParts(b);
    if (!left || !right)
        return std::nullopt;
    // The longer list sets the count and the shorter one is padded with 0. "3.2" against "3.2.1"
    // differs at i = 2 (0 < 1), which gives -1.
    const qsizetype count = std::max(left->size(), right->size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 x = i < left->size() ? left->at(i) : 0;
        const quint32 y = i < right->size() ? right->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

int IntegerOr(const platform::TStringList& settings, const QString& key, int fallback)
{
    bool ok = false;
    // A missing key gives an empty value, so toInt fails and the fallback is used, as it is for "
    // x ".
    const int value = settings.Values(key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

bool OtoKontrolOf(const platform::TStringList& settings)
{
    return settings.Values(kOtoKontrol) == QLatin1String("True");
}

int AralikOf(const platform::TStringList& settings)
{
    // "45" gives 30, "3" gives 7, and "abc" falls back to 7.
    return std::clamp(IntegerOr(settings, kAralik, kMinAralik), kMinAralik, kMaxAralik);
}

QDate SonKontrolOf(const platform::TStringList& settings)
{
    // A day that does not exist, a year outside 1 to 9999 among them, means never checked: QDate
    // alone would take a mistyped year as a day far ahead and hold off every check until then.
    const int year = IntegerOr(settings, kSonKontrolYil, 1980);
    const int month = IntegerOr(settings, kSonKontrolAy, 1);
    const int day = IntegerOr(settings, kSonKontrolGun, 1);
    // TryEncodeDate only validates the day; its encoded value is not used.
    platform::TDateTime unused = 0;
    return platform::TryEncodeDate(year, month, day, unused) ? QDate(year, month, day) : QDate();
}

void SetSonKontrol(platform::TStringList& settings, const QDate& day)
{
    settings.SetValues(kSonKontrolGun, QString::number(day.day()));
    settings.SetValues(kSonKontrolAy, QString::number(day.month()));
    // The year is padded to four digits (980 gives "0980"); day and month are written unpadded.
    settings.SetValues(kSonKontrolYil, QString::number(day.year()).rightJustified(4, QLatin1Char('0')));
}

}  // namespace surumkontrol

namespace {

QString& WebBaseOverride()
{
    // A function-local static shared by every instance and initialised on first use. It is empty
    // until SetWebBase is called.
    static QString base;
    return base;
}

}  // namespace

QString TKVSurumKontrol::WebBase() { return WebBaseOverride().isEmpty() ? Firma::WebAdresi : WebBaseOverride(); }

void TKVSurumKontrol::SetWebBase(const QString& base)
{
    WebBaseOverride() = base.endsWith(QLatin1Char('/')) ? base.chopped(1) : base;
}

TKVSurumKontrol::TKVSurumKontrol(QObject* owner) : QObject(owner) {}

TKVSurumKontrol::~TKVSurumKontrol() = default;

QString TKVSurumKontrol::AyarDosyasi() const
{
    if (!KvGenel)
        throw platform::Exception(QStringLiteral("TKVSurumKontrol: KvGenel is not set"));
    return QStringLiteral("%1guncellemeayar_%2.ini").arg(KvGenel->IniDizini(), KvGenel->GetMachine());
}

QString TKVSurumKontrol::SettingsFileOrEmpty() const
{
    // Only platform::Exception becomes an empty name; any other exception from AyarDosyasi passes
    // on.
    if (!KvGenel)
        return {};
    try {
        return AyarDosyasi();
    } catch (const platform::Exception&) {
        return {};
    }
}

bool TKVSurumKontrol::Execute(bool GizliKontrol)
{
    QWidget* ownerWindow = qobject_cast<QWidget*>(parent());
    // The dialog lives on the stack and is destroyed when Execute returns. It is parented to the
    // owner's top-level window when the owner is a widget.
    TSurumKontrolF form(this, ownerWindow ? ownerWindow->window() : nullptr);
    if (!GizliKontrol) {
        // exec shows the window; showEvent then runs FormShow and starts the timer that sends the
        // request.
        form.exec();
    } else {
        // The answer is fetched before the window appears; it appears only for a newer version.
        form.FormShow();
        // The request runs before exec. When exec later shows the window, formShowDone_ and
        // requestDone_ stop FormShow and the request from running a second time.
        form.Timer1Timer();
        if (form.YeniSurumVar)
            form.exec();
    }
    // This stays false when the request failed or the versions could not be compared.
    return form.YeniSurumVar;
}

void TKVSurumKontrol::OtoKontrolYap()
{
    namespace sk = surumkontrol;
    // Unlike SettingsFileOrEmpty, a missing KvGenel is an error here.
    if (!KvGenel)
        throw platform::Exception(QStringLiteral("TKVSurumKontrol: KvGenel is not set"));
    const QString fileName = SettingsFileOrEmpty();
    // today is taken once, so the first-run stamp and the final stamp are the same day.
    const QDate today = platform::Clock::Current().CurrentDateTime().date();
    // Settings that cannot be written are lost, silently; the check itself does not depend on them.
    auto save = [&fileName](const platform::TStringList& lines) {
        if (fileName.isEmpty())
            return;
        try {
            lines.SaveToFile(fileName);
        } catch (const platform::Exception&) {}
    };

    platform::TStringList settings;
    if (!fileName.isEmpty() && QFile::exists(fileName)) {
        settings.LoadFromFile(fileName);
    } else {
        // First run: defaults are written with today as the last check. At the interval test
        // below, daysTo is 0 and 0 < 7, so the first real check waits seven days.
        settings.SetValues(sk::kOtoKontrol, QStringLiteral("True"));
        settings.SetValues(sk::kAralik, QString::number(sk::kMinAralik));
        sk::SetSonKontrol(settings, today);
        save(settings);
    }
    if (!sk::OtoKontrolOf(settings))
        return;

    const QDate last = sk::SonKontrolOf(settings);
    // An invalid date checks at once. With a last check on 1 March, today 5 March and an interval
    // of 7, 4 < 7 returns without checking.
    if (last.isValid() && last.daysTo(today) < sk::AralikOf(settings))
        return;

    Execute(false);

    // The window may have written new choices meanwhile: only the day of the check is added.
    platform::TStringList fresh;
    // FormClose may have rewritten OTOKONTROL and ARALIK, so the file is reloaded rather than
    // saving the older copy. The day is stamped even when the request failed.
    if (!fileName.isEmpty() && QFile::exists(fileName))
        fresh.LoadFromFile(fileName);
    else
        fresh = settings;
    sk::SetSonKontrol(fresh, today);
    save(fresh);
}
