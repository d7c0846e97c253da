// Firebird through libfbclient's C API: the client character set the host names (UTF8 by default) and
// the database's own SQL dialect unless one is named, one transaction per session
// (read committed, record versions, lock wait with a time-out), commit and rollback retaining, blobs written and read
// in segments, errors with the server's message.
#include <ibase.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Bcd.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/FbClient.h"
#include "platform/db/FirebirdSockets.h"
#include "platform/db/FirebirdStatus.h"
#include "platform/db/KeptBytes.h"
#include "platform/db/SqlScanner.h"

namespace platform::db {
namespace {

// Days from Firebird's day zero (17 November 1858) to TDateTime's (30 December 1899).
constexpr int kDateOffset = 15018;
constexpr double kTimeUnitsPerDay = 86400.0 * ISC_TIME_SECONDS_PRECISION;

[[noreturn]] void Raise(const ISC_STATUS* status, const QString& sql) { RaiseFirebirdStatus(status, sql); }

void Check(const ISC_STATUS* status, const QString& sql = QString()) { CheckFirebirdStatus(status, sql); }

// A NUMERIC or DECIMAL with fraction digits.
bool IsScaled(const XSQLVAR& v)
{
    const short t = v.sqltype & ~1;
    return (t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64) && v.sqlscale < 0;
}

struct Sqlda {
    std::vector<char> storage;
    XSQLDA* operator->() { return reinterpret_cast<XSQLDA*>(storage.data()); }
    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(storage.data()); }
    void Resize(int n)
    {
        storage.assign(XSQLDA_LENGTH(n), 0);
        get()->version = SQLDA_VERSION1;
        get()->sqln = short(n);
    }
};

// Whether the server still works on a call of the attachment, asked over an attachment of its own.
// A server that answers at all is alive: a refused login, an error or a late answer leave the call
// waiting; only one that keeps silent for the seconds (counted from its last answer), or that runs
// nothing for the attachment and does no work for it (its reply was lost), ends the call. Every call
// of the check is bounded: the check's own sockets are shut down when the server keeps silent.
class BusyCheck {
public:
    BusyCheck(QByteArray database, std::vector<char> dpb, ISC_INT64 attachmentId, int seconds)
        : database_(std::move(database)), dpb_(std::move(dpb)), attachmentId_(attachmentId), seconds_(seconds)
    {
        // The client's own time-out reads as a refused login: the bound below ends the wait first.
        const QByteArray timeout = FbInt32Item(char(isc_dpb_connect_timeout), seconds + 2);
        dpb_.insert(dpb_.end(), timeout.begin(), timeout.end());
    }

    bool Busy(unsigned call)
    {
        // Figures seen during another call tell nothing of this one's work.
        if (call != call_)
            lastWork_.reset();
        call_ = call;
        silent_ = false;
        sockets_.clear();
        ISC_STATUS_ARRAY status;
        isc_db_handle db = 0;
        if (const std::optional<bool> refused = Attach(db))
            return *refused;
        bool busy = true;
        if (const std::optional<Look> first = LookAt(db)) {
            // Work of a commit (an index it builds) shows only in the attachment's figures moving.
            busy = first->Working() || (lastWork_ && *lastWork_ != first->Work());
            lastWork_ = first->Work();
            if (!busy && !first->gone && !silent_) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const std::optional<Look> second = LookAt(db);
                busy = !second || second->Working() || second->Work() != first->Work();
                if (second)
                    lastWork_ = second->Work();
            }
        }
        // A detach the server never answers changes nothing of what it said.
        Bounded(status, [&] { return Fb().isc_detach_database(status, &db); });
        return busy && !silent_;
    }

private:
    struct Look {
        bool gone = false;  // the server no longer knows the attachment
        ISC_INT64 running = 0, stalled = 0, activeTransactions = 0, pages = 0, memory = 0;
        // Pages read, written, fetched and marked, and memory in use: an idle attachment's stay.
        std::pair<ISC_INT64, ISC_INT64> Work() const { return {pages, memory}; }
        // A statement runs, or the transaction runs a request that is no cursor waiting for a
        // fetch: a commit's triggers.
        bool Working() const { return !gone && (running > 0 || (activeTransactions > 0 && stalled == 0)); }
    };

    // Runs one call of the check's attachment within the bound.
    template <typename Call>
    ISC_STATUS Bounded(ISC_STATUS* status, Call call)
    {
        SocketDeadline deadline(
            seconds_, [this] { return sockets_; }, true);
        const ISC_STATUS failed = call();
        if (deadline.Fired() || (failed && IsLostConnection(status[1]))) {
            silent_ = true;
            sockets_.clear();  // their descriptors may soon name other sockets
        }
        return failed;
    }

    // Nothing when attached; else whether the server is taken for busy: a refused login is an answer.
    // A user who may skip the database's connect triggers does, so that a check fires none.
    std::optional<bool> Attach(isc_db_handle& db)
    {
        for (;;) {
            std::vector<char> dpb = dpb_;
            const bool noTriggers = noTriggers_;
            if (noTriggers)
                dpb.insert(dpb.end(), {char(isc_dpb_no_db_triggers), 1, 1});
            ISC_STATUS_ARRAY status;
            const SocketIds before = OpenSockets();
            ISC_STATUS failed = 0;
            bool fired = false;
            {
                SocketDeadline deadline(
                    seconds_, [&before] { return NewTcpSockets(before); }, true);
                failed = Fb().isc_attach_database(status, short(database_.size()), database_.constData(), &db,
                                                  short(dpb.size()), dpb.data());
                fired = deadline.Fired();
            }
            if (!failed) {
                sockets_ = NewTcpSockets(before);
                return std::nullopt;
            }
            db = 0;
            if (fired || IsLostConnection(status[1]))
                return false;
            // Only SYSDBA and the owner may skip the triggers: anyone else logs in as a user does.
            if (!noTriggers || status[1] != isc_adm_task_denied)
                return true;
            noTriggers_ = false;
        }
    }

    // What the server shows of the attachment, in a transaction of its own (the monitoring tables
    // hold still within one); nothing when it did not tell.
    std::optional<Look> LookAt(isc_db_handle& db)
    {
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_nowait};
        ISC_STATUS_ARRAY status;
        isc_tr_handle tr = 0;
        if (Bounded(status, [&] { return Fb().isc_start_transaction(status, &tr, 1, &db, short(sizeof tpb), tpb); }))
            return std::nullopt;
        const QByteArray id = QByteArray::number(qint64(attachmentId_));
        const QByteArray of = " WHERE MON$ATTACHMENT_ID = " + id;
        const QByteArray attachment =
            " FROM MON$ATTACHMENTS A JOIN %1 S ON S.MON$STAT_ID = A.MON$STAT_ID "
            "WHERE A.MON$ATTACHMENT_ID = " +
            id;
        const QByteArray sql = "SELECT (SELECT COUNT(*) FROM MON$STATEMENTS" + of + " AND MON$STATE = 1), " +
                               "(SELECT COUNT(*) FROM MON$STATEMENTS" + of + " AND MON$STATE = 2), " +
                               "(SELECT COUNT(*) FROM MON$TRANSACTIONS" + of + " AND MON$STATE = 1), " +
                               "(SELECT S.MON$PAGE_FETCHES + S.MON$PAGE_MARKS + S.MON$PAGE_READS + S.MON$PAGE_WRITES" +
                               QByteArray(attachment).replace("%1", "MON$IO_STATS") + "), (SELECT S.MON$MEMORY_USED" +
                               QByteArray(attachment).replace("%1", "MON$MEMORY_USAGE") + ") FROM RDB$DATABASE";
        Look look;
        ISC_INT64* values[] = {&look.running, &look.stalled, &look.activeTransactions, &look.pages, &look.memory};
        short nulls[std::size(values)] = {};
        Sqlda out;
        out.Resize(int(std::size(values)));
        out->sqld = short(std::size(values));
        for (size_t i = 0; i < std::size(values); ++i) {
            out->sqlvar[i].sqltype = SQL_INT64 | 1;
            out->sqlvar[i].sqllen = sizeof(ISC_INT64);
            out->sqlvar[i].sqldata = reinterpret_cast<char*>(values[i]);
            out->sqlvar[i].sqlind = &nulls[i];
        }
        const ISC_STATUS failed = Bounded(status, [&] {
            return Fb().isc_dsql_exec_immed2(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr, out.get());
        });
        ISC_STATUS_ARRAY ignored;
        Bounded(ignored, [&] { return Fb().isc_rollback_transaction(ignored, &tr); });
        if (failed)
            return std::nullopt;
        look.gone = nulls[3] != 0;
        return look;
    }

    const QByteArray database_;
    std::vector<char> dpb_;
    const ISC_INT64 attachmentId_;
    const int seconds_;
    std::vector<int> sockets_;  // of the check's attachment while it is there
    bool silent_ = false;
    bool noTriggers_ = true;                                   // kept from one check to the next
    std::optional<std::pair<ISC_INT64, ISC_INT64>> lastWork_;  // the figures the last check saw
    unsigned call_ = 0;                                        // the call the last check was about
};

// Ends a call that waits on a server gone silent, and a statement that runs past the time limit the
// host set. Once a call has waited for the receive time-out, the server is asked whether it still
// works on the call (BusyCheck); while it does, the call waits on, a long statement or commit runs to
// its end. A server that does not answer, or does nothing for it, lost the call: the client side of the
// connection is closed (fb_cancel_abort), so the call returns with a network error, which reads as a
// lost connection. The client library offers no receive time-out of its own.
class ReceiveWatchdog {
public:
    ~ReceiveWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void SetTimeout(int seconds) { timeout_ = std::chrono::seconds(seconds); }
    // No limit when 0.
    void SetStatementLimit(int ms) { limit_ = std::chrono::milliseconds(ms); }
    // Asked, outside the watchdog's lock, whether the server still works on the call, told by a number
    // that changes from one call to the next.
    void SetBusyCheck(std::function<bool(unsigned)> check)
    {
        std::lock_guard lock(mutex_);
        busy_ = std::move(check);
    }

    // Calls may nest; the outermost one sets the deadline. A statement's call also has its limit.
    void Arm(isc_db_handle* db, bool statement)
    {
        std::lock_guard lock(mutex_);
        if (depth_++ > 0 || !*db)
            return;
        db_ = db;
        ++call_;
        const auto now = std::chrono::steady_clock::now();
        deadline_ = now + timeout_;
        limitDeadline_ = statement && limit_.count() > 0 ? now + limit_ : std::chrono::steady_clock::time_point::max();
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        // A watchdog already waiting for an earlier deadline finds the later one when that passes:
        // only an idle one needs waking, which keeps calls row by row cheap. A time limit may end
        // before the deadline it waits for.
        if (idle_ || limitDeadline_ != std::chrono::steady_clock::time_point::max())
            wake_.notify_all();
    }

    void Disarm()
    {
        std::lock_guard lock(mutex_);
        if (--depth_ == 0)
            db_ = nullptr;
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const auto now = std::chrono::steady_clock::now();
            if (!db_) {
                idle_ = true;
                wake_.wait(lock);
                idle_ = false;
            } else if (now >= limitDeadline_) {
                // The server ends the statement with an error; the connection stays.
                ISC_STATUS_ARRAY status;
                Fb().fb_cancel_operation(status, db_, fb_cancel_raise);
                limitDeadline_ = std::chrono::steady_clock::time_point::max();
            } else if (now < deadline_) {
                wake_.wait_until(lock, std::min(deadline_, limitDeadline_));
            } else {
                const unsigned call = call_;
                const std::function<bool(unsigned)> check = busy_;
                lock.unlock();
                const bool busy = check && check(call);
                lock.lock();
                if (!db_ || call_ != call)
                    continue;  // the call ended meanwhile
                if (busy) {
                    deadline_ = std::chrono::steady_clock::now() + timeout_;
                    continue;
                }
                ISC_STATUS_ARRAY status;
                Fb().fb_cancel_operation(status, db_, fb_cancel_abort);
                db_ = nullptr;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::function<bool(unsigned)> busy_;
    std::chrono::seconds timeout_{120};
    std::chrono::milliseconds limit_{0};
    std::chrono::steady_clock::time_point deadline_, limitDeadline_;
    isc_db_handle* db_ = nullptr;  // of the call that runs, while one runs
    unsigned call_ = 0;            // counts the calls, so that an answer about an ended one is dropped
    int depth_ = 0;
    bool idle_ = false;
    bool stop_ = false;
};

class Watch {
public:
    Watch(ReceiveWatchdog& watchdog, isc_db_handle* db, bool statement) : watchdog_(watchdog)
    {
        watchdog_.Arm(db, statement);
    }
    ~Watch() { watchdog_.Disarm(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    ReceiveWatchdog& watchdog_;
};

// Seconds a call may wait for the server before the watchdog asks whether it still works on the call
// (ReceiveTimeout, default two minutes).
int ReceiveTimeoutSeconds(const QStringList& params)
{
    bool ok = false;
    const int seconds = ParamValue(params, QStringLiteral("ReceiveTimeout")).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 120;
}

// The client character set of a connection: how texts go to the server and come back. A byte that the
// set does not decode is kept as the character U+DC00 plus that byte and written back as the byte
// itself, so a value that was read and posted again keeps the bytes nobody edited.
class ClientText {
public:
    // "UTF8" (UNICODE_FSS read as UTF-8 too), "WIN1254" or "NONE"; empty is UTF8. Over NONE the
    // server converts nothing: each value is in its column's own set, WIN1254 for a column of WIN1254
    // or NONE (the Windows program's code page), else UTF-8.
    explicit ClientText(const QString& name = QString())
    {
        name_ = name.trimmed().toUpper().toLatin1();
        if (name_.isEmpty())
            name_ = "UTF8";
        win1254_ = name_ == "WIN1254";
        none_ = name_ == "NONE";
        if (!win1254_ && name_ != "UTF8" && name_ != "UNICODE_FSS" && name_ != "NONE")
            throw EDatabaseError(QStringLiteral("Firebird: the character set %1 is not supported; use UTF8, "
                                                "WIN1254 or NONE")
                                     .arg(QString::fromLatin1(name_)));
    }

    const QByteArray& Name() const { return name_; }

    // The character set id of the value's column matters over NONE only.
    QString Decode(QByteArrayView bytes, int charset = -1) const
    {
        if (Win1254(charset)) {
            const Table& table = Cp1254();
            QString text(bytes.size(), Qt::Uninitialized);
            QChar* out = text.data();
            for (const char c : bytes)
                *out++ = QChar(table.toText[static_cast<unsigned char>(c)]);
            return text;
        }
        return DecodeUtf8Keeping(bytes);
    }

    // Raises for a character the set cannot hold instead of writing another in its place, and for
    // half a surrogate pair (a kept byte aside), which is no character at all.
    QByteArray Encode(const QString& text, const QString& sql, int charset = -1) const
    {
        if (Win1254(charset)) {
            const Table& table = Cp1254();
            QByteArray bytes(text.size(), Qt::Uninitialized);
            char* out = bytes.data();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t u = text[i].unicode();
                const int b = u < 0x80 ? int(u) : (KeptByte(u) >= 0 ? KeptByte(u) : table.toByte.value(u, -1));
                if (b < 0)
                    throw Unwritable(text, i, sql);
                *out++ = char(b);
            }
            return bytes;
        }
        CheckWholeCharacters(text, sql);
        return EncodeUtf8Keeping(text);
    }

    // The statement's text as it goes to the server. Over NONE it is in the program's code page, and
    // each literal holding a letter beyond ASCII says so (_WIN1254 'ğ'), so that the server stores it
    // in a column of any set as it stores the same text given as a parameter.
    QByteArray EncodeStatement(const QString& sql) const
    {
        if (!none_)
            return Encode(sql, sql);
        const auto beyondAscii = [](QStringView text) {
            return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
        };
        if (!beyondAscii(sql))
            return Encode(sql, sql, kNoneId);
        const SqlTokens t(sql);
        QString marked;
        qsizetype copied = 0;
        for (int i = 0; i < t.Count(); ++i) {
            if (t.Kind(i) != SqlTokenKind::String || !beyondAscii(t.Text(i)))
                continue;
            // A prefix (X'..') or an introducer of its own (_UTF8 '..') stays as written.
            const int before = t.PrevSignificant(i - 1);
            if ((i > 0 && t.Kind(i - 1) == SqlTokenKind::Word) ||
                (before >= 0 && t.Kind(before) == SqlTokenKind::Word && t.Text(before).startsWith(u'_')))
                continue;
            marked += QStringView(sql).mid(copied, t.Offset(i) - copied);
            marked += QLatin1String("_WIN1254 ");
            copied = t.Offset(i);
        }
        marked += QStringView(sql).mid(copied);
        return Encode(marked, sql, kNoneId);
    }

private:
    // The whole character at i (both halves of a pair) in the message, or half of one named as such.
    static EDatabaseError Unwritable(const QString& text, qsizetype i, const QString& sql)
    {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair && c.isSurrogate())
            CheckWholeCharacters(QStringView(text).mid(i, 1), sql);
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : char32_t(c.unicode());
        return EDatabaseError(
            QStringLiteral("The character \"%1\" (U+%2) cannot be written in the connection's "
                           "character set WIN1254")
                .arg(text.mid(i, pair ? 2 : 1))
                .arg(QString::number(quint32(code), 16).toUpper().rightJustified(4, QLatin1Char('0'))),
            sql);
    }

    struct Table {
        char16_t toText[256];
        QHash<char16_t, int> toByte;
    };

    static constexpr int kNoneId = 0, kWin1254Id = 55;  // RDB$CHARACTER_SETS
    // Over NONE the program's own texts (the statement, columns of NONE) are in WIN1254, as the Windows
    // program sent them, so a literal and a parameter store the same bytes.
    bool Win1254(int charset) const
    {
        return win1254_ || (none_ && ((charset & 0xFF) == kWin1254Id || (charset & 0xFF) == kNoneId));
    }

    static const Table& Cp1254()
    {
        static const Table table = [] {
            Table t;
            QByteArray all(256, Qt::Uninitialized);
            for (int b = 0; b < 256; ++b)
                all[b] = char(b);
            const QString text = DecodeWindows1254(all);
            for (int b = 0; b < 256; ++b) {
                const char16_t u = text.at(b).unicode();
                t.toText[b] = u == 0xFFFD ? KeptByteChar(static_cast<unsigned char>(b)) : u;
                if (b >= 0x80 && u != 0xFFFD)
                    t.toByte.insert(u, b);
            }
            return t;
        }();
        return table;
    }

    QByteArray name_;
    bool win1254_ = false;
    bool none_ = false;
};

// The statement's first word is SELECT or WITH (an EXECUTE BLOCK that suspends is a select as well).
bool StartsWithSelect(const QString& sql)
{
    SqlScanner scanner(sql);
    for (SqlToken t; scanner.Next(t);)
        if (t.Significant())
            return t.kind == SqlTokenKind::Word &&
                   (EqualsAsciiNoCase(scanner.TextOf(t), u"SELECT") || EqualsAsciiNoCase(scanner.TextOf(t), u"WITH"));
    return false;
}

// Milliseconds a statement may run before it is cancelled (CmdExecTimeout); 0, the default, for none.
int StatementLimitMs(const QStringList& params)
{
    bool ok = false;
    const int ms = ParamValue(params, QStringLiteral("CmdExecTimeout")).trimmed().toInt(&ok);
    return ok && ms > 0 ? ms : 0;
}

class FirebirdSession;

class FirebirdStatement : public Statement {
public:
    FirebirdStatement(FirebirdSession* session, const QString& sql);
    ~FirebirdStatement() override;

    int ParamCount() const override { return in_.storage.empty() ? 0 : const_cast<Sqlda&>(in_)->sqld; }
    void Execute(const QVector<QVariant>& values, const QVector<TFieldType>& types) override;
    const QVector<ColumnInfo>& Columns() const override { return columns_; }
    bool ReturnsNoRows() const override { return columns_.isEmpty(); }
    void DescribeReferences() override;
    bool Fetch(QVector<QVariant>& row) override;
    // Asked of the server only when wanted: a round trip of its own. A count the server could not
    // give raises, however often it is asked.
    qint64 RowsAffected() const override
    {
        KeepCount();
        if (countError_)
            std::rethrow_exception(countError_);
        return rowsAffected_;
    }
    void CloseCursor() override;
    // Frees the server's statement unless rows are being read: the server refuses to change a table
    // that a prepared statement of the attachment uses. The next Execute prepares it again.
    void ReleaseIfIdle();
    // The session closes: the statement cannot run again.
    void Detach();

private:
    void PrepareHandle();
    void Describe();
    void Bind(const QVector<QVariant>& values, const QVector<TFieldType>& types);
    QVariant Read(XSQLVAR& var, TFieldType type);
    QByteArray ReadBlob(ISC_QUAD id);
    ISC_QUAD WriteBlob(const QByteArray& bytes);
    qint64 CountRows();
    // Asks for the pending count while the statement is there; a failure is kept for RowsAffected.
    void KeepCount() const;

    FirebirdSession* session_;
    QString sql_;
    isc_stmt_handle stmt_ = 0;
    Sqlda in_, out_;
    std::vector<XSQLVAR> inDescribed_;  // the parameters as the server described them
    std::vector<std::vector<char>> inBuffers_;
    std::vector<short> inNulls_;
    std::vector<char> outBuffer_;
    std::vector<short> outNulls_;
    QVector<ColumnInfo> columns_;
    bool referencesRead_ = false;
    int type_ = 0;
    bool readsOnly_ = false;  // a plain SELECT: nothing the transaction commits depends on it
    bool cursorOpen_ = false;
    bool singletonDone_ = false;
    mutable qint64 rowsAffected_ = 0;
    mutable bool countPending_ = false;
    mutable std::exception_ptr countError_;  // why the count of the last execution is not known
};

class FirebirdSession : public Session {
public:
    ~FirebirdSession() override { Close(); }

    void Open(const QStringList& params) override
    {
        QString database = ParamValue(params, QStringLiteral("Database"));
        const QString server = ParamValue(params, QStringLiteral("Server"));
        const QString port = ParamValue(params, QStringLiteral("Port"));
        if (!server.isEmpty())
            database = server + (port.isEmpty() ? QString() : QLatin1Char('/') + port) + QLatin1Char(':') + database;
        // The server converts between the client's character set and each column's; a database
        // of character set NONE made by a Windows program is read exactly with WIN1254.
        text_ = ClientText(ParamValue(params, QStringLiteral("CharacterSet")));
        const QByteArray charset = text_.Name();
        const QString dialect = ParamValue(params, QStringLiteral("SQLDialect")).trimmed();
        bool dialectOk = false;
        const int named = dialect.isEmpty() ? 0 : dialect.toInt(&dialectOk);
        if (!dialect.isEmpty() && (!dialectOk || named < 1 || named > 3))
            throw EDatabaseError(QStringLiteral("Firebird: SQLDialect must be 1, 2 or 3, not \"%1\"").arg(dialect));
        std::vector<char> dpb{isc_dpb_version1};
        auto add = [&dpb](char tag, const QByteArray& value) {
            dpb.push_back(tag);
            dpb.push_back(char(value.size()));
            dpb.insert(dpb.end(), value.begin(), value.end());
        };
        add(isc_dpb_user_name, ParamValue(params, QStringLiteral("User_Name")).toUtf8());
        add(isc_dpb_password, ParamValue(params, QStringLiteral("Password")).toUtf8());
        add(isc_dpb_lc_ctype, charset);
        // The check that the server still works logs in the same way, with a time-out of its own.
        const std::vector<char> login = dpb;
        // A server that does not answer ends the attach after LoginTimeout seconds, not the
        // system's TCP time-out of minutes.
        const int timeout = LoginTimeoutSeconds(params);
        const QByteArray timeoutItem = FbInt32Item(char(isc_dpb_connect_timeout), timeout);
        dpb.insert(dpb.end(), timeoutItem.begin(), timeoutItem.end());
        const int receiveTimeout = ReceiveTimeoutSeconds(params);
        watchdog_.SetTimeout(receiveTimeout);
        watchdog_.SetStatementLimit(StatementLimitMs(params));
        const QByteArray name = database.toUtf8();
        ISC_STATUS_ARRAY status;
        // The client's own time-out covers the login's first answer only; the deadline the rest.
        const SocketIds before = OpenSockets();
        SocketDeadline deadline(timeout, [&before] { return NewTcpSockets(before); });
        if (Fb().isc_attach_database(status, short(name.size()), name.constData(), &db_, short(dpb.size()),
                                     dpb.data())) {
            db_ = 0;
            if (deadline.Fired())
                throw EDatabaseError(
                    QStringLiteral("The server did not answer the login within %1 seconds").arg(timeout), QString(),
                    isc_network_error);
            try {
                Raise(status, QString());
            } catch (const EDBConnectionLost& e) {
                // Never connected: the server is not reachable, no connection was lost.
                throw EDatabaseError(e.Message(), QString(), e.ErrorCode());
            }
        }
        dialect_ = (unsigned short)(named > 0 ? named : DatabaseDialect());
        const ISC_INT64 attachment = AttachmentId();
        // The check has as long as a call, but at least two seconds (a busy server is slow to log in)
        // and at most ten.
        const int checkSeconds = std::clamp(receiveTimeout, 2, 10);
        watchdog_.SetBusyCheck([check = std::make_shared<BusyCheck>(name, login, attachment, checkSeconds)](
                                   unsigned call) { return check->Busy(call); });
    }

    // A number the server tells of the database or the attachment; none when the call fails (its
    // status is left in `status`) or the answer lacks the item.
    std::optional<ISC_LONG> DatabaseInfo(char item, ISC_STATUS* status)
    {
        const Watch watch = Watched();
        char info[32] = {};
        if (Fb().isc_database_info(status, &db_, 1, &item, sizeof info, info) || info[0] != item)
            return std::nullopt;
        const short len = short(Fb().isc_vax_integer(info + 1, 2));
        if (len < 1 || len > 4)
            return std::nullopt;
        return Fb().isc_vax_integer(info + 3, len);
    }

    // The dialect the database was made with (1 for one made by old tools, else 3).
    int DatabaseDialect()
    {
        ISC_STATUS_ARRAY status = {};
        const int dialect = int(DatabaseInfo(isc_info_db_sql_dialect, status).value_or(SQL_DIALECT_V6));
        return dialect >= 1 && dialect <= 3 ? dialect : SQL_DIALECT_V6;
    }

    void Close() override
    {
        const Watch watch = Watched();
        for (FirebirdStatement* s : std::exchange(statements_, {}))
            s->Detach();
        ISC_STATUS_ARRAY status;
        if (tr_)
            Fb().isc_rollback_transaction(status, &tr_);
        tr_ = 0;
        if (db_)
            Fb().isc_detach_database(status, &db_);
        db_ = 0;
    }

    bool InTransaction() const override { return tr_ != 0; }

    // The server's number of the attachment (CURRENT_CONNECTION).
    ISC_INT64 AttachmentId()
    {
        ISC_STATUS_ARRAY status = {};
        const std::optional<ISC_LONG> id = DatabaseInfo(isc_info_attachment_id, status);
        if (!id && status[1]) {
            ISC_STATUS_ARRAY ignored;
            Fb().isc_detach_database(ignored, &db_);
            db_ = 0;
            Raise(status, QString());
        }
        return id.value_or(0);
    }

    void StartTransaction() override
    {
        // Waits up to 30 seconds for a lock (the server's garbage collector holds tables briefly).
        // clang-format off
        static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_wait, isc_tpb_lock_timeout, 4, 30, 0, 0, 0};
        // clang-format on
        const Watch watch = Watched();
        ISC_STATUS_ARRAY status;
        if (Fb().isc_start_transaction(status, &tr_, 1, &db_, short(sizeof tpb), tpb)) {
            tr_ = 0;
            Raise(status, QString());
        }
        mayHaveWritten_ = false;
    }

    void Commit(bool retaining) override
    {
        const Watch watch = Watched();
        ISC_STATUS_ARRAY status;
        if (retaining ? Fb().isc_commit_retaining(status, &tr_) : Fb().isc_commit_transaction(status, &tr_)) {
            try {
                Raise(status, QString());
            } catch (const EDBConnectionLost& e) {
                // The request may have reached the server and its reply got lost; a transaction that
                // only read has nothing to lose.
                if (!mayHaveWritten_)
                    throw;
                throw EDBConnectionLost(e.Message() + QStringLiteral("\n") + QLatin1String(kCommitOutcomeUnknown),
                                        e.SQL(), e.ErrorCode());
            }
        }
        if (!retaining)
            tr_ = 0;
        mayHaveWritten_ = false;
    }

    void Rollback(bool retaining) override
    {
        const Watch watch = Watched();
        ISC_STATUS_ARRAY status;
        const ISC_STATUS failed =
            retaining ? Fb().isc_rollback_retaining(status, &tr_) : Fb().isc_rollback_transaction(status, &tr_);
        if (!retaining)
            tr_ = 0;
        if (!failed)
            mayHaveWritten_ = false;
        if (failed)
            Raise(status, QString());
    }

    std::unique_ptr<Statement> Prepare(const QString& sql) override
    {
        if (!tr_)
            throw EDatabaseError(QStringLiteral("Firebird: no active transaction"), sql);
        const Watch watch = Watched();
        return std::make_unique<FirebirdStatement>(this, sql);
    }

    // Before a statement that changes the schema runs: the statements kept prepared let go of it.
    void ReleaseIdleStatements(const FirebirdStatement* except)
    {
        for (FirebirdStatement* s : statements_)
            if (s != except)
                s->ReleaseIfIdle();
    }
    std::vector<FirebirdStatement*> statements_;  // every live statement of the session

    WriteDialect Dialect() const override { return {WriteDialect::Firebird, dialect_}; }

    QStringList PrimaryKey(const QString& table) override
    {
        auto statement = Prepare(QStringLiteral(
            "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = ? ORDER BY S.RDB$FIELD_POSITION"));
        statement->Execute({table}, {ftString});
        QStringList keys;
        QVector<QVariant> row;
        while (statement->Fetch(row))
            keys << row.value(0).toString();
        return keys;
    }

    // Watches the call that runs now (each call that waits for the server); a statement's call also
    // keeps the host's time limit.
    Watch Watched(bool statement = false) { return Watch(watchdog_, &db_, statement); }

    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
    // A statement of the transaction may have changed data: a SELECT that calls a procedure or
    // function counts as a read.
    bool mayHaveWritten_ = false;
    ClientText text_;
    unsigned short dialect_ = SQL_DIALECT_V6;
    ReceiveWatchdog watchdog_;
};

FirebirdStatement::FirebirdStatement(FirebirdSession* session, const QString& sql) : session_(session), sql_(sql)
{
    PrepareHandle();
    session_->statements_.push_back(this);
}

void FirebirdStatement::PrepareHandle()
{
    const QByteArray text = session_->text_.EncodeStatement(sql_);
    // Given its length, the server reads a NUL inside a value as part of the text instead of its
    // end; the length field holds 16 bits, and a longer text without NUL goes by its terminator.
    if (text.size() > 0xFFFF && text.contains('\0'))
        throw EDatabaseError(QStringLiteral("A statement this long cannot hold a NUL character"), sql_);
    const auto length = static_cast<unsigned short>(text.size() > 0xFFFF ? 0 : text.size());
    ISC_STATUS_ARRAY status;
    if (Fb().isc_dsql_allocate_statement(status, &session_->db_, &stmt_))
        Raise(status, sql_);
    out_.Resize(16);
    if (Fb().isc_dsql_prepare(status, &session_->tr_, &stmt_, length, text.constData(), session_->dialect_,
                              out_.get())) {
        ISC_STATUS_ARRAY ignored;
        Fb().isc_dsql_free_statement(ignored, &stmt_, DSQL_drop);
        stmt_ = 0;
        Raise(status, sql_);
    }
    // No destructor runs for a statement that is not made: drop its handle on every failure below.
    try {
        static char typeItem[] = {isc_info_sql_stmt_type};
        char info[16];
        if (Fb().isc_dsql_sql_info(status, &stmt_, sizeof typeItem, typeItem, sizeof info, info))
            Raise(status, sql_);
        if (info[0] == isc_info_sql_stmt_type) {
            const short len = short(Fb().isc_vax_integer(info + 1, 2));
            type_ = int(Fb().isc_vax_integer(info + 3, len));
        }
        readsOnly_ = type_ == isc_info_sql_stmt_select && StartsWithSelect(sql_);
        if (out_->sqld > out_->sqln) {
            const int n = out_->sqld;
            out_.Resize(n);
            if (Fb().isc_dsql_describe(status, &stmt_, session_->dialect_, out_.get()))
                Raise(status, sql_);
        }
        in_.Resize(8);
        if (Fb().isc_dsql_describe_bind(status, &stmt_, session_->dialect_, in_.get()))
            Raise(status, sql_);
        if (in_->sqld > in_->sqln) {
            const int n = in_->sqld;
            in_.Resize(n);
            if (Fb().isc_dsql_describe_bind(status, &stmt_, session_->dialect_, in_.get()))
                Raise(status, sql_);
        }
        inDescribed_.assign(in_->sqlvar, in_->sqlvar + in_->sqld);
        Describe();
    } catch (...) {
        ISC_STATUS_ARRAY ignored;
        Fb().isc_dsql_free_statement(ignored, &stmt_, DSQL_drop);
        stmt_ = 0;
        throw;
    }
}

FirebirdStatement::~FirebirdStatement()
{
    ISC_STATUS_ARRAY status;
    if (stmt_)
        Fb().isc_dsql_free_statement(status, &stmt_, DSQL_drop);
    if (session_)
        std::erase(session_->statements_, this);
}

void FirebirdStatement::Detach()
{
    ReleaseIfIdle();
    cursorOpen_ = singletonDone_ = false;
    if (stmt_) {
        ISC_STATUS_ARRAY status;
        Fb().isc_dsql_free_statement(status, &stmt_, DSQL_drop);
        stmt_ = 0;
    }
    session_ = nullptr;
}

void FirebirdStatement::ReleaseIfIdle()
{
    if (!stmt_ || cursorOpen_ || singletonDone_)
        return;
    KeepCount();  // the count goes with the statement
    ISC_STATUS_ARRAY status;
    Fb().isc_dsql_free_statement(status, &stmt_, DSQL_drop);
    stmt_ = 0;
}

void FirebirdStatement::Describe()
{
    columns_.clear();
    const int n = out_->sqld;
    if (type_ != isc_info_sql_stmt_select && type_ != isc_info_sql_stmt_select_for_upd &&
        type_ != isc_info_sql_stmt_exec_procedure)
        return;
    // One buffer for the whole row, each value aligned.
    size_t offset = 0;
    std::vector<size_t> offsets(n);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out_->sqlvar[i];
        size_t len = v.sqllen;
        if ((v.sqltype & ~1) == SQL_VARYING)
            len += 2;
        offset = (offset + 7) & ~size_t(7);
        offsets[i] = offset;
        offset += len;
    }
    outBuffer_.assign(offset + 8, 0);
    outNulls_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out_->sqlvar[i];
        v.sqldata = outBuffer_.data() + offsets[i];
        v.sqlind = &outNulls_[i];
        ColumnInfo c;
        c.name = session_->text_.Decode(QByteArrayView(v.aliasname, v.aliasname_length));
        c.table = session_->text_.Decode(QByteArrayView(v.relname, v.relname_length));
        c.column = session_->text_.Decode(QByteArrayView(v.sqlname, v.sqlname_length));
        c.required = !(v.sqltype & 1);
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING:
            c.type = ftString;
            // UTF8 columns report bytes: four per character.
            c.size = v.sqlsubtype == 4 ? v.sqllen / 4 : v.sqllen;
            if (v.sqlsubtype == 1)  // OCTETS
                c.type = ftBytes;
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // NUMERIC and DECIMAL keep their digits in the integer type their precision needs.
            const int t = v.sqltype & ~1;
            c.precision = t == SQL_SHORT ? 4 : (t == SQL_LONG ? 9 : 18);
            c.size = v.sqlscale < 0 ? -v.sqlscale : 0;
            c.type = ScaledNumberType(c.precision, c.size);
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            c.type = ftFloat;
            break;
        case SQL_TIMESTAMP:
            c.type = ftTimeStamp;
            break;
        case SQL_TYPE_DATE:
            c.type = ftDate;
            break;
        case SQL_TYPE_TIME:
            c.type = ftTime;
            break;
        case SQL_BLOB:
            c.type = v.sqlsubtype == 1 ? ftMemo : ftBlob;
            break;
        case SQL_BOOLEAN:
            c.type = ftBoolean;
            break;
        default:
            c.type = ftString;
            break;
        }
        columns_ << c;
    }
    referencesRead_ = false;
}

// The alias each column's table is read under in this statement: XSQLVAR names only the table.
void FirebirdStatement::DescribeReferences()
{
    if (referencesRead_ || columns_.isEmpty() || !stmt_)
        return;
    referencesRead_ = true;
    static char items[] = {isc_info_sql_select, isc_info_sql_describe_vars, isc_info_sql_sqlda_seq,
                           isc_info_sql_relation_alias, isc_info_sql_describe_end};
    // A truncated answer leaves the columns after it without: the dataset then reads the statement.
    std::vector<char> info(size_t(qMin(32000, 64 + int(columns_.size()) * 140)));
    ISC_STATUS_ARRAY status;
    const Watch watch = session_->Watched();
    if (Fb().isc_dsql_sql_info(status, &stmt_, sizeof items, items, short(info.size()), info.data()))
        return;
    const char* p = info.data();
    const char* const end = p + info.size();
    int seq = 0;
    while (p < end) {
        const char item = *p++;
        if (item == isc_info_end || item == isc_info_truncated)
            break;
        if (item == isc_info_sql_select || item == isc_info_sql_describe_end)
            continue;
        if (end - p < 2)
            break;
        const int len = int(Fb().isc_vax_integer(p, 2));
        p += 2;
        if (len < 0 || end - p < len)
            break;
        if (item == isc_info_sql_sqlda_seq)
            seq = int(Fb().isc_vax_integer(p, short(len)));
        else if (item == isc_info_sql_relation_alias && seq >= 1 && seq <= columns_.size())
            columns_[seq - 1].reference = session_->text_.Decode(QByteArrayView(p, len));
        p += len;
    }
}

void FirebirdStatement::Bind(const QVector<QVariant>& values, const QVector<TFieldType>& types)
{
    const int n = in_->sqld;
    CheckParamCount(n, values.size(), sql_);
    inBuffers_.assign(n, {});
    inNulls_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = in_->sqlvar[i];
        v = inDescribed_[size_t(i)];  // an earlier Execute bound other types over it
        const QVariant& value = values.at(i);
        const TFieldType type = types.value(i, ftUnknown);
        const ParamKind kind = KindOfParam(value, type);
        const short described = v.sqltype & ~1;
        std::vector<char>& buf = inBuffers_[i];
        v.sqlind = &inNulls_[i];
        if (kind == ParamKind::Null) {
            inNulls_[i] = -1;
            v.sqltype = described | 1;
            buf.assign(std::max<int>(v.sqllen, 8) + 2, 0);
            v.sqldata = buf.data();
            continue;
        }
        auto put = [&](const void* data, size_t size, short sqltype, short len) {
            buf.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
            // An empty text still needs a data address: the client refuses a null one.
            if (buf.empty())
                buf.push_back('\0');
            v.sqltype = sqltype | 1;
            v.sqllen = len;
            v.sqldata = buf.data();
        };
        if (described == SQL_BLOB) {
            const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                         ? value.toByteArray()
                                         : session_->text_.Encode(value.toString(), sql_, v.sqlscale);
            const ISC_QUAD id = WriteBlob(bytes);
            put(&id, sizeof id, SQL_BLOB, sizeof id);
        } else if (described == SQL_BOOLEAN) {
            const char b = value.toBool() ? 1 : 0;
            put(&b, 1, SQL_BOOLEAN, 1);
        } else if (kind == ParamKind::DateTimeNumber) {
            // The whole days count the date, the fraction is the time of day also before 1899-12-30.
            const double d = value.toDouble();
            const double days = std::trunc(d);
            ISC_TIMESTAMP ts;
            ts.timestamp_date = ISC_DATE(days + kDateOffset);
            ts.timestamp_time = ISC_TIME(std::llround(std::fabs(d - days) * kTimeUnitsPerDay));
            if (ts.timestamp_time >= ISC_TIME(kTimeUnitsPerDay)) {
                ts.timestamp_time = 0;
                ++ts.timestamp_date;
            }
            if (described == SQL_TYPE_TIME)
                put(&ts.timestamp_time, sizeof(ISC_TIME), SQL_TYPE_TIME, sizeof(ISC_TIME));
            else
                put(&ts, sizeof ts, SQL_TIMESTAMP, sizeof ts);
        } else if (kind == ParamKind::DateTime || kind == ParamKind::Date) {
            const QByteArray text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
            put(text.constData(), size_t(text.size()), SQL_TEXT, short(text.size()));
            v.sqlsubtype = 0;
        } else if (kind == ParamKind::Bcd || (IsScaled(v) && kind == ParamKind::Double)) {
            // Exact: scaled to the parameter's own scale here (half away from zero, as a field
            // rounds), never through a double.
            const TBcd bcd =
                kind == ParamKind::Double ? TBcd::FromDouble(value.toDouble(), -v.sqlscale) : value.value<TBcd>();
            if (described == SQL_DOUBLE || described == SQL_FLOAT || described == SQL_D_FLOAT) {
                const double d = bcd.ToDouble();
                put(&d, sizeof d, SQL_DOUBLE, sizeof d);
            } else if (described == SQL_TEXT || described == SQL_VARYING) {
                const QByteArray text = bcd.ToString().toLatin1();
                put(text.constData(), size_t(text.size()), SQL_TEXT, short(text.size()));
                v.sqlscale = 0;
            } else {
                const int scale = IsScaled(v) ? -v.sqlscale : bcd.Scale();
                const ISC_INT64 units = bcd.Rescaled(scale).Units();
                put(&units, sizeof units, SQL_INT64, sizeof units);
                v.sqlscale = short(-scale);
            }
        } else if (kind == ParamKind::Double) {
            const double d = value.toDouble();
            put(&d, sizeof d, SQL_DOUBLE, sizeof d);
        } else if (kind == ParamKind::Integer) {
            const ISC_INT64 x = value.toLongLong();
            put(&x, sizeof x, SQL_INT64, sizeof x);
            v.sqlscale = 0;
        } else {
            const QByteArray text = kind == ParamKind::Bytes
                                        ? value.toByteArray()
                                        : session_->text_.Encode(value.toString(), sql_, v.sqlsubtype);
            if (text.size() > 32765)
                throw EDatabaseError(
                    QStringLiteral("Parameter %1 is too long for a string (%2 bytes)").arg(i + 1).arg(text.size()),
                    sql_);
            put(text.constData(), size_t(text.size()), SQL_TEXT, short(text.size()));
            if (described != SQL_TEXT && described != SQL_VARYING)
                v.sqlsubtype = 0;
            v.sqlscale = 0;
        }
    }
}

void FirebirdStatement::Execute(const QVector<QVariant>& values, const QVector<TFieldType>& types)
{
    ISC_STATUS_ARRAY status;
    if (!session_)
        throw EDatabaseError(QStringLiteral("Firebird: the connection of the statement is closed"), sql_);
    const Watch watch = session_->Watched(true);
    CloseCursor();
    if (!stmt_)
        PrepareHandle();
    if (type_ == isc_info_sql_stmt_ddl)
        session_->ReleaseIdleStatements(this);
    Bind(values, types);
    XSQLDA* in = in_->sqld > 0 ? in_.get() : nullptr;
    rowsAffected_ = 0;
    countPending_ = false;
    countError_ = nullptr;
    singletonDone_ = false;
    session_->mayHaveWritten_ = session_->mayHaveWritten_ || !readsOnly_;
    if (type_ == isc_info_sql_stmt_exec_procedure && out_->sqld > 0) {
        if (Fb().isc_dsql_execute2(status, &session_->tr_, &stmt_, session_->dialect_, in, out_.get()))
            Raise(status, sql_);
        singletonDone_ = true;        // the one row is already in the buffer
        rowsAffected_ = CountRows();  // an INSERT or UPDATE with RETURNING
        return;
    }
    if (Fb().isc_dsql_execute(status, &session_->tr_, &stmt_, session_->dialect_, in))
        Raise(status, sql_);
    if (type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd)
        cursorOpen_ = true;
    else
        countPending_ = true;
}

void FirebirdStatement::CloseCursor()
{
    singletonDone_ = false;
    if (!cursorOpen_)
        return;
    ISC_STATUS_ARRAY status;
    Fb().isc_dsql_free_statement(status, &stmt_, DSQL_close);  // fails only when the transaction closed it
    cursorOpen_ = false;
}

void FirebirdStatement::KeepCount() const
{
    if (!countPending_)
        return;
    countPending_ = false;
    try {
        rowsAffected_ = const_cast<FirebirdStatement*>(this)->CountRows();
    } catch (const EDatabaseError&) {
        countError_ = std::current_exception();
    }
}

qint64 FirebirdStatement::CountRows()
{
    if (!session_)
        throw EDatabaseError(QStringLiteral("Firebird: the connection of the statement is closed"), sql_);
    const Watch watch = session_->Watched();
    static char item[] = {isc_info_sql_records};
    char buffer[64];
    ISC_STATUS_ARRAY status;
    if (Fb().isc_dsql_sql_info(status, &stmt_, sizeof item, item, sizeof buffer, buffer))
        Raise(status, sql_);
    if (buffer[0] != isc_info_sql_records)
        return 0;
    qint64 total = 0;
    const char* p = buffer + 3;
    while (*p != isc_info_end) {
        const char kind = *p++;
        const short len = short(Fb().isc_vax_integer(p, 2));
        p += 2;
        const qint64 count = Fb().isc_vax_integer(p, len);
        p += len;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

bool FirebirdStatement::Fetch(QVector<QVariant>& row)
{
    if (!session_)  // its connection closed: the cursor went with it
        return false;
    const Watch watch = session_->Watched(true);
    if (type_ == isc_info_sql_stmt_exec_procedure) {
        if (!singletonDone_)
            return false;
        singletonDone_ = false;
    } else {
        if (!cursorOpen_)
            return false;
        ISC_STATUS_ARRAY status;
        const ISC_STATUS rc = Fb().isc_dsql_fetch(status, &stmt_, session_->dialect_, out_.get());
        if (rc == 100) {
            Fb().isc_dsql_free_statement(status, &stmt_, DSQL_close);
            cursorOpen_ = false;
            return false;
        }
        if (rc)
            Raise(status, sql_);
    }
    const int n = columns_.size();
    row.resize(n);
    for (int i = 0; i < n; ++i)
        row[i] = Read(out_->sqlvar[i], columns_[i].type);
    return true;
}

QVariant FirebirdStatement::Read(XSQLVAR& v, TFieldType type)
{
    if ((v.sqltype & 1) && *v.sqlind < 0)
        return QVariant();
    const char* d = v.sqldata;
    auto scaled = [&v](qint64 x) -> QVariant {
        if (v.sqlscale >= 0)
            return qlonglong(x);
        return QVariant::fromValue(TBcd(x, -v.sqlscale));  // exact: the server's units as they are
    };
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        if (type == ftBytes)
            return QByteArray(d, v.sqllen);
        // CHAR values come padded with blanks to the column's width.
        int len = v.sqllen;
        while (len > 0 && d[len - 1] == ' ')
            --len;
        return session_->text_.Decode(QByteArrayView(d, len), v.sqlsubtype);
    }
    case SQL_VARYING: {
        const short len = *reinterpret_cast<const short*>(d);
        if (type == ftBytes)
            return QByteArray(d + 2, len);
        return session_->text_.Decode(QByteArrayView(d + 2, len), v.sqlsubtype);
    }
    case SQL_SHORT:
        return scaled(*reinterpret_cast<const short*>(d));
    case SQL_LONG:
        return scaled(*reinterpret_cast<const ISC_LONG*>(d));
    case SQL_INT64:
        return scaled(*reinterpret_cast<const ISC_INT64*>(d));
    case SQL_FLOAT:
        return double(*reinterpret_cast<const float*>(d));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return *reinterpret_cast<const double*>(d);
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(d);
        const double days = double(ts->timestamp_date) - kDateOffset;
        const double time = ts->timestamp_time / kTimeUnitsPerDay;
        return days < 0 ? days - time : days + time;
    }
    case SQL_TYPE_DATE:
        return double(*reinterpret_cast<const ISC_DATE*>(d)) - kDateOffset;
    case SQL_TYPE_TIME:
        return *reinterpret_cast<const ISC_TIME*>(d) / kTimeUnitsPerDay;
    case SQL_BOOLEAN:
        return *d != 0;
    case SQL_BLOB: {
        const QByteArray bytes = ReadBlob(*reinterpret_cast<const ISC_QUAD*>(d));
        if (type == ftMemo)
            return session_->text_.Decode(bytes, v.sqlscale);
        return bytes;
    }
    default:
        return QVariant();
    }
}

QByteArray FirebirdStatement::ReadBlob(ISC_QUAD id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    if (Fb().isc_open_blob2(status, &session_->db_, &session_->tr_, &blob, &id, 0, nullptr))
        Raise(status, sql_);
    QByteArray bytes;
    // Room for the whole blob at once, when the server tells its length.
    const char items[] = {isc_info_blob_total_length};
    char info[16] = {};
    ISC_STATUS_ARRAY infoStatus;
    if (!Fb().isc_blob_info(infoStatus, &blob, sizeof items, items, sizeof info, info) &&
        info[0] == isc_info_blob_total_length) {
        const auto length = short(Fb().isc_vax_integer(info + 1, 2));
        if (length > 0 && length <= 4)
            bytes.reserve(qsizetype(quint32(Fb().isc_vax_integer(info + 3, length))));
    }
    char segment[65535];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = Fb().isc_get_segment(status, &blob, &got, sizeof segment, segment);
        if (rc == 0 || status[1] == isc_segment) {
            bytes.append(segment, got);
            continue;
        }
        if (status[1] == isc_segstr_eof)
            break;
        ISC_STATUS_ARRAY ignored;
        Fb().isc_close_blob(ignored, &blob);
        Raise(status, sql_);
    }
    Fb().isc_close_blob(status, &blob);
    return bytes;
}

ISC_QUAD FirebirdStatement::WriteBlob(const QByteArray& bytes)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    session_->mayHaveWritten_ = true;
    if (Fb().isc_create_blob2(status, &session_->db_, &session_->tr_, &blob, &id, 0, nullptr))
        Raise(status, sql_);
    for (qsizetype at = 0; at < bytes.size(); at += 32768) {
        const auto chunk = static_cast<unsigned short>(std::min<qsizetype>(32768, bytes.size() - at));
        if (Fb().isc_put_segment(status, &blob, chunk, bytes.constData() + at)) {
            ISC_STATUS_ARRAY ignored;
            Fb().isc_cancel_blob(ignored, &blob);
            Raise(status, sql_);
        }
    }
    if (Fb().isc_close_blob(status, &blob))
        Raise(status, sql_);
    return id;
}

}  // namespace

std::unique_ptr<Session> CreateFirebirdSession() { return std::make_unique<FirebirdSession>(); }

}  // namespace platform::db
