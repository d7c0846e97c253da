// The database environment without a server: the client-version rule, the SQL Server Browser's reply
// and a responder of our own, a lost connection, the function-library installation and the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWidget>

#include <future>
#include <stdexcept>
#include <thread>

#include "general/DbEnvironment.h"
#include "general/FileSearch.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/DbTypes.h"
#include "platform/db/FirebirdServices.h"
#include "platform/ui/ProgramEnd.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

namespace {

// Builds a reply in the shape the parser expects: a type byte (5 by default), the text length as
// two bytes low then high, then the text. For example, a 300-byte text gives the header bytes 5,
// 0x2C, 0x01.
QByteArray Reply(const QByteArray& text, int type = 5)
{
    QByteArray r;
    r.append(char(type)).append(char(text.size() & 0xFF)).append(char(text.size() >> 8)).append(text);
    return r;
}

// The second instance is MSSQLSERVER, which the parser reports as "(local)" instead of
// "PC1\MSSQLSERVER".
const QByteArray kTwoInstances =
    "ServerName;PC1;InstanceName;SQLEXPRESS;IsClustered;No;Version;10.0.1600.22;tcp;1433;;"
    "ServerName;PC1;InstanceName;MSSQLSERVER;IsClustered;No;Version;10.0.1600.22;tcp;1433;;";

// A SQL Server Browser of our own on 127.0.0.1: answers the first request (when it is the one byte 2)
// with the given datagrams.
class Responder {
public:
    // The promise hands the bound port back to the constructor, which blocks in port.get() until
    // the socket is bound, so Port() is valid once construction returns. The thread waits up to
    // 5000 ms for one datagram, reads at most 16 bytes of it into requestSeen_, and sends the
    // replies only if it was the single byte 2.
    explicit Responder(QList<QByteArray> replies)
    {
        std::promise<quint16> bound;
        auto port = bound.get_future();
        thread_ = std::thread([replies, promise = std::move(bound), this]() mutable {
            QUdpSocket socket;
            socket.bind(QHostAddress::LocalHost, 0);
            promise.set_value(socket.localPort());
            if (!socket.waitForReadyRead(5000))
                return;
            QByteArray request(16, '\0');
            QHostAddress from;
            quint16 fromPort = 0;
            request.resize(socket.readDatagram(request.data(), request.size(), &from, &fromPort));
            requestSeen_ = request;
            if (request != QByteArray(1, '\x02'))
                return;
            for (const QByteArray& r : replies)
                socket.writeDatagram(r, from, fromPort);
        });
        port_ = port.get();
    }
    // The join returns once the thread has sent its replies, seen a request other than the byte 2,
    // or waited 5 seconds in vain.
    ~Responder() { thread_.join(); }
    quint16 Port() const { return port_; }
    QByteArray requestSeen_;

private:
    std::thread thread_;
    quint16 port_ = 0;
};

class RecordingEnd : public platform::ProgramEnd {
public:
    QList<int> codes;
    void Exit(int code) override { codes << code; }
};

// Counts close requests, so a test can see whether ConnectionLost closed the shown windows.
class ClosingWindow : public QWidget {
public:
    int closeAsked = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closeAsked;
        QWidget::closeEvent(e);
    }
};

}  // namespace

// Versions are compared number by number: "2.0.3.12981" passes while "2.0.1.12855" fails, so the
// threshold lies between them. "10.0" also passes, which a text comparison would fail because "1"
// sorts before "2". Empty, alphabetic and "V"-prefixed versions are rejected.
TEST(DbEnvironment, ClientVersionsCompareAsNumbers)
{
    struct Case {
        const char* version;
        bool accepted;
    };
    const Case cases[] = {
        {"2.5.2.26540", true},  {"2.1.7.18553", true}, {"2.0.3.12981", true}, {"3.0.1.32609", true},
        {"3.0.11.33703", true}, {"10.0", true},        {"4", true},           {"2.0.1.12855", false},
        {"1.5.6", false},       {"", false},           {"abc", false},        {"V3.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::FirebirdSurumuUygun(c.version), c.accepted) << c.version;

    // The library this process loaded answers for itself.
    const platform::db::FirebirdClient client = platform::db::LoadedFirebirdClient();
    EXPECT_TRUE(client.version.startsWith("3.")) << qPrintable(client.version);
    EXPECT_TRUE(client.file.contains("libfbclient")) << qPrintable(client.file);
}

TEST(DbEnvironment, UnsupportedClientIsExplained)
{
    // The program folder holds FIREBIRD2KURULUM.TXT. Each rejected version shows a message and
    // opens that file through the shell, so two rejections give two boxes and two files.
    testsupport::TemporaryProgramFolder folder;
    QFile(QDir(folder.dir.path()).filePath("FIREBIRD2KURULUM.TXT")).open(QIODevice::WriteOnly);
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installBoxes(&boxes);
    testsupport::RecordingShell shell;
    testsupport::ScopedShell installShell(&shell);
    TKvGenelCmp cmp;

    // Without an argument, the check uses the client library this process loaded.
    EXPECT_TRUE(cmp.FirebirdSurumKontrol());
    EXPECT_TRUE(cmp.FirebirdSurumKontrol({"2.5.2.26540", {}}));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(cmp.FirebirdSurumKontrol({"1.5.6.5026", {}}));
    EXPECT_FALSE(cmp.FirebirdSurumKontrol({"", {}}));
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text,
              "Uyumsuz firebird sürümü : \r\nKullanılan Sürüm : 1.5.6.5026\r\nGerekli Sürüm : 2.1.xxxx");
    EXPECT_EQ(boxes.shown[0].caption, "Bilgi");
    EXPECT_EQ(boxes.shown[1].text, "Uyumsuz firebird sürümü : \r\nKullanılan Sürüm : \r\nGerekli Sürüm : 2.1.xxxx");
    EXPECT_EQ(shell.files.size(), 2);
    EXPECT_TRUE(shell.files.value(0).endsWith("/FIREBIRD2KURULUM.TXT"));
}

TEST(DbEnvironment, BrowserRepliesReadWithinTheirBounds)
{
    struct Case {
        QByteArray datagram;
        QStringList instances;
    };
    const Case cases[] = {
        {Reply(kTwoInstances), {"PC1\\SQLEXPRESS", "(local)"}},
        {Reply("servername;pc2;instancename;x1;;"), {"PC2\\X1"}},
        // Another type, a length beyond the datagram, no instance, a name with a control character.
        {Reply(kTwoInstances, 4), {}},
        {Reply(kTwoInstances).left(40), {}},
        {Reply("IsClustered;No;"), {}},
        {Reply("ServerName;P\x01;InstanceName;A;;"), {}},
        {QByteArray("\x05\x00"), {}},
        {QByteArray(), {}},
        {Reply(";;;;"), {}},
        {Reply("ServerName"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SQLServerYanitiCoz(c.datagram), c.instances) << c.datagram.toHex().constData();
    // The length field counts: bytes after it are not read.
    EXPECT_EQ(kv::SQLServerYanitiCoz(Reply("ServerName;A;InstanceName;B;;") + "ServerName;C;InstanceName;D;;"),
              QStringList{"A\\B"});

    // ParcaAl removes and returns the text up to the separator. With no separator left it returns
    // the rest, and on an empty text it returns an empty string.
    QString text = "a;b";
    EXPECT_EQ(kv::ParcaAl(text, ';'), "a");
    EXPECT_EQ(kv::ParcaAl(text, ';'), "b");
    EXPECT_EQ(text, "");
    EXPECT_EQ(kv::ParcaAl(text, ';'), "");
}

TEST(DbEnvironment, ProbeAsksOnceAndTakesTheFirstWellFormedReply)
{
    TKvGenelCmp cmp;
    // The list starts with an old entry, "eski", and each probe replaces the list's contents
    // rather than adding to them.
    platform::TStringList list(QStringList{"eski"});
    {
        Responder browser({Reply(kTwoInstances)});
        cmp.FindSQLServers(list, "127.0.0.1", browser.Port(), 3000);
        EXPECT_EQ(browser.requestSeen_, QByteArray(1, '\x02'));
    }
    EXPECT_EQ(list.Lines(), QStringList({"PC1\\SQLEXPRESS", "(local)"}));
    {
        // The "garbage" datagram is skipped, and the following well-formed reply is taken.
        Responder browser({QByteArray("garbage"), Reply("ServerName;A;InstanceName;B;;")});
        cmp.FindSQLServers(list, "127.0.0.1", browser.Port(), 3000);
    }
    EXPECT_EQ(list.Lines(), QStringList({"A\\B"}));
    {
        // A type-5 reply whose text is all control bytes yields no instance. The old entries are
        // still cleared.
        Responder browser({QByteArray(2000, '\x05')});
        cmp.FindSQLServers(list, "127.0.0.1", browser.Port(), 300);
    }
    EXPECT_TRUE(list.IsEmpty());
    {
        Responder silent({});
        cmp.FindSQLServers(list, "127.0.0.1", silent.Port(), 300);
    }
    EXPECT_TRUE(list.IsEmpty());
}

TEST(DbEnvironment, OnlyALostConnectionEndsTheProgram)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installBoxes(&boxes);
    RecordingEnd end;
    platform::ScopedInstall<platform::ProgramEnd> installEnd(&end);
    TKvGenelCmp cmp;
    ClosingWindow window;
    window.show();

    EXPECT_FALSE(cmp.ConnectionLost(nullptr, EDatabaseError("Deadlock")));
    EXPECT_FALSE(cmp.ConnectionLost(nullptr, std::runtime_error("connection was lost")));
    EXPECT_FALSE(cmp.ConnectionLost(nullptr, EDatabaseError("Bağlantı ZORLA KAPATILDI")));  // dotless I
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(end.codes.isEmpty());
    EXPECT_EQ(window.closeAsked, 0);

    // The connection-lost code 335544726 alone is enough. One box is shown, the shown window is
    // asked to close once, and an exit with code 1 is requested.
    EXPECT_TRUE(
        cmp.ConnectionLost(nullptr, EDBConnectionLost("Error reading data from the connection.", {}, 335544726)));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Dikkat : Veritabanı bağlantısı koptu!.\nŞimdi program kapatılacaktır.");
    EXPECT_EQ(window.closeAsked, 1);
    EXPECT_EQ(end.codes, QList<int>{1});

    // Without a connection-lost code the three texts still tell it, in any letter case.
    const EDatabaseError lost("Connection Lost to database");
    const std::runtime_error odbc("[TDS] Session provider: Physical connection is not usable");
    const EDatabaseError closed("Varolan bir bağlantı uzaktaki bir ana bilgisayar tarafından ZORLA kapatıldı.");
    int n = 1;
    // Each of the three texts ends the program once more, so the count of exit codes grows by one
    // per text.
    for (const std::exception* e :
         {static_cast<const std::exception*>(&lost), static_cast<const std::exception*>(&odbc),
          static_cast<const std::exception*>(&closed)}) {
        EXPECT_TRUE(cmp.ConnectionLost(nullptr, *e)) << e->what();
        EXPECT_EQ(end.codes.size(), ++n);
    }
    // Plain text goes through the QString form, with the same letter-case-blind matching.
    EXPECT_FALSE(cmp.ConnectionLost(nullptr, QStringLiteral("Deadlock")));
    EXPECT_TRUE(cmp.ConnectionLost(nullptr, QStringLiteral("CONNECTION LOST to database")));
    EXPECT_EQ(end.codes.size(), ++n);
}

TEST(DbEnvironment, FunctionLibrariesInstalledOnlyWhenMissingOrDifferent)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    ASSERT_TRUE(base.mkpath("fb/UDF"));
    ASSERT_TRUE(base.mkpath("src"));
    const QString fb = base.filePath("fb") + "/";
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString first = base.filePath("src/kvudf.so"), second = base.filePath("src/kvudf2.so");
    write(first, "bir");
    write(second, "iki");
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installBoxes(&boxes);
    testsupport::RecordingShell shell;
    testsupport::ScopedShell installShell(&shell);
    TKvGenelCmp cmp;
    const int serviceRuns = geteuid() == 0 ? 2 : 0;  // stopped and started only where the user may

    // Not installed: copied without a question, the server left alone.
    cmp.FirebirdUDFKur({first, second}, fb);
    EXPECT_EQ(read(fb + "UDF/kvudf.so"), "bir");
    EXPECT_EQ(read(fb + "UDF/kvudf2.so"), "iki");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(shell.runs.isEmpty());
    // The same library: nothing to do.
    cmp.FirebirdUDFKur({first, second}, fb);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Another library: asked first; No keeps the installed one.
    write(first, "bir, yeni");
    boxes.answers = {platform::IDNO};
    // The No answer aborts with EAbort, and the installed copy and the server service stay
    // untouched.
    EXPECT_THROW(cmp.FirebirdUDFKur({first}, fb), platform::EAbort);
    EXPECT_EQ(read(fb + "UDF/kvudf.so"), "bir");
    EXPECT_TRUE(shell.runs.isEmpty());
    boxes.answers = {platform::IDYES};
    // After Yes the new copy is in place. Where the user is root, the service is stopped before
    // the copy and started after it, giving two runs, the first with "stop".
    cmp.FirebirdUDFKur({first}, fb);
    EXPECT_EQ(read(fb + "UDF/kvudf.so"), "bir, yeni");
    ASSERT_EQ(shell.runs.size(), serviceRuns);
    for (const auto& run : shell.runs)
        EXPECT_FALSE(run.first.endsWith("sh")) << qPrintable(run.first);  // a program and its arguments
    if (serviceRuns)
        EXPECT_EQ(shell.runs[0].second.first(), "stop");

    // A library whose new copy cannot be made (its source gone) stays installed as it was.
    write(first, "bir, daha yeni");
    boxes.answers = {platform::IDYES};
    cmp.FirebirdUDFKur({first, base.filePath("gone/kvudf2.so")}, fb);
    EXPECT_EQ(read(fb + "UDF/kvudf.so"), "bir, daha yeni");
    EXPECT_EQ(read(fb + "UDF/kvudf2.so"), "iki");
    EXPECT_EQ(QDir(fb + "UDF").entryList(QDir::Files).size(), 2);  // no half-made copy left behind

    // A folder that takes no file: the user is told where to copy it, and the action stops.
    boxes.shown.clear();
    const QString blocked = base.filePath("blocked") + "/";
    ASSERT_TRUE(base.mkpath("blocked"));
    write(base.filePath("blocked/UDF"), "a file, not a folder");
    EXPECT_THROW(cmp.FirebirdUDFKur({first}, blocked), platform::EAbort);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("\"kvudf.so\" dosyası kopyalanamadı")) << qPrintable(boxes.shown[0].text);
    EXPECT_TRUE(boxes.shown[0].text.contains("Hedef Klasör : " + blocked + "UDF"));
    // Besides the message, the shell opens the source folder, so the user can copy the file by
    // hand.
    EXPECT_TRUE(shell.files.contains(base.filePath("src")));

    // A language file keyed with the message as the program's own text translates it.
    QFile language(base.filePath("english.lng"));
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    // The file begins with the language name, then one line of the key made by AnahtarKodla from
    // the Turkish message, "=", and the translation. The "^M" in the translation becomes a line
    // break in the box shown.
    language.write("english\r\n" +
                   TFileSearch::AnahtarKodla(
                       "Dikkat : Programın çalışması için gerekli olan \"%s\" dosyası kopyalanamadı (güvenlik "
                       "seviyesi yazılımlarından kaynaklanabilir).^MProgramın çalışmaya devam edebilmesi için "
                       "aşağıdaki dosyayı belirtilen hedefe kopyalayınız.")
                       .toUtf8() +
                   "=Warning: \"%s\" could not be copied.^MCopy it by hand.\r\n");
    language.close();
    TFileSearch table;
    table.SetFilename(language.fileName());
    cmp.SetFileSearch(&table);
    boxes.shown.clear();
    EXPECT_THROW(cmp.FirebirdUDFKur({first}, blocked), platform::EAbort);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Warning: \"kvudf.so\" could not be copied.\nCopy it by hand."))
        << qPrintable(boxes.shown[0].text);
    // Unhooks the table before it goes out of scope.
    cmp.SetFileSearch(nullptr);
}

TEST(DbEnvironment, ClockAndIndexesNeedTheirDatabase)
{
    testsupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    TKvGenelCmp cmp;
    // With no database set, creating the server clock reads nothing and later ticks do not move
    // it, so SunucuTarihi stays 0.
    cmp.ServerTarihCreate();  // no database: nothing is read, nothing moves
    clock.tick += 5000;
    QMetaObject::invokeMethod(&cmp, "ServerTarihTimer");
    EXPECT_EQ(cmp.SunucuTarihi(), 0.0);
    cmp.SetDatabaseType(TDatabaseType::dbtSQLServer);
    // For a SQL Server database with no connection, the rebuild does nothing and returns false.
    EXPECT_FALSE(cmp.ReBuildIndexInFB(nullptr));
}
