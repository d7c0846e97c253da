/*
 * Reads an HTTP/1.x answer incrementally: Feed appends bytes to pending_ and drives the state from
 * Head to Body to Done, and Failed can follow any step and is final. ParseHead pulls lines through
 * TakeLine until the empty line, and EndHead then picks the body framing from Transfer-Encoding or
 * Content-Length. Body bytes, whether length-framed or chunked through ParseChunks, pass through
 * Append, which enforces maxBodyBytes_. After each Feed the bytes already read are dropped. Finish
 * is called when the connection closes and decides whether an open body ended correctly.
 */
#include "platform/net/HttpReplyParser.h"

#include <algorithm>

namespace platform {

namespace {

// The cap on a chunk-size line and on the empty line after chunk data.
constexpr qsizetype kMaxChunkLine = 4096;

// The header-name character set; a name with a space or another separator before its colon fails.
bool IsTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// A number of decimal digits only (no sign, no blanks inside), at most 18 of them.
bool ParseDecimal(QByteArrayView text, qint64& value)
{
    // Eighteen digits stay below 10^18, so value never overflows a qint64.
    if (text.isEmpty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseHex(QByteArrayView text, qint64& value)
{
    // Fifteen hex digits are at most 2^60, well inside a qint64.
    if (text.isEmpty() || text.size() > 15)
        return false;
    value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

}  // namespace

// Clearing pending_ and the positions drops any unread input; Feed returns early in Failed, so
// nothing more is parsed.
HttpReplyParser::State HttpReplyParser::Fail(const QString& reason)
{
    state_ = State::Failed;
    error_ = reason;
    pending_.clear();
    pos_ = scanned_ = 0;
    return state_;
}

// Returns a null array when absent, which lets EndHead tell a missing header from an empty one.
QByteArray HttpReplyParser::Header(QByteArrayView name) const
{
    for (const auto& header : headers_)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return QByteArray();
}

// The search resumes at scanned_, so a long line arriving in pieces is not rescanned from pos_.
// For "HTTP/1.1 200 OK\r\n" with pos_ 0, the newline is at 16, the CR is dropped, line has 15
// bytes and pos_ becomes 17. A bare LF is accepted.
bool HttpReplyParser::TakeLine(QByteArray& line, qsizetype cap)
{
    const qsizetype end = pending_.indexOf('\n', scanned_);
    if (end < 0) {
        scanned_ = pending_.size();
        // An unfinished line already past the cap fails without waiting for its newline.
        if (pending_.size() - pos_ > cap)
            Fail(QStringLiteral("The answer's head or a chunk line is too long"));
        return false;
    }
    if (end - pos_ > cap) {
        Fail(QStringLiteral("The answer's head or a chunk line is too long"));
        return false;
    }
    qsizetype length = end - pos_;
    if (length > 0 && pending_.at(end - 1) == '\r')
        --length;
    line = pending_.mid(pos_, length);
    pos_ = scanned_ = end + 1;
    return true;
}

HttpReplyParser::State HttpReplyParser::Feed(QByteArrayView bytes)
{
    if (state_ == State::Done || state_ == State::Failed)
        return state_;
    pending_.append(bytes.data(), bytes.size());
    // When the head ends inside this Feed, the bytes after it go to the body step in the same
    // call.
    if (state_ == State::Head)
        ParseHead();
    if (state_ == State::Body) {
        if (framing_ == Framing::Chunked) {
            ParseChunks();
        } else {
            QByteArrayView available = QByteArrayView(pending_).sliced(pos_);
            // Bytes past the declared length are not taken into the body.
            if (framing_ == Framing::Length && available.size() > remaining_)
                available = available.first(remaining_);
            pos_ += available.size();
            if (Append(available) && framing_ == Framing::Length) {
                remaining_ -= available.size();
                if (remaining_ == 0)
                    state_ = State::Done;
            }
        }
    }
    // What was read goes, so the buffer holds no more than one unfinished line or chunk.
    if (state_ != State::Failed && pos_ > 0) {
        // The consumed prefix is removed and scanned_ is shifted with it, clamped at 0.
        pending_.remove(0, pos_);
        scanned_ = std::max<qsizetype>(scanned_ - pos_, 0);
        pos_ = 0;
    }
    return state_;
}

HttpReplyParser::State HttpReplyParser::Finish()
{
    switch (state_) {
    case State::Head:
        return Fail(statusSeen_ ? QStringLiteral("The connection closed inside the answer's head")
                                : QStringLiteral("The connection closed without an answer"));
    case State::Body:
        // Only a body without length or chunks may end with the connection; a cut length or
        // chunked body fails.
        if (framing_ == Framing::UntilClose) {
            state_ = State::Done;
            return state_;
        }
        if (framing_ == Framing::Length)
            return Fail(QStringLiteral("The connection closed %1 bytes before the end of the body").arg(remaining_));
        return Fail(QStringLiteral("The connection closed before the last chunk"));
    default:
        return state_;
    }
}

bool HttpReplyParser::ParseStatusLine(const QByteArray& line)
{
    // "HTTP/1.1 200 OK": the version, three digits, and a reason that may be empty.
    if (!(line.startsWith("HTTP/1.1 ") || line.startsWith("HTTP/1.0 ")) || line.size() < 12 ||
        (line.size() > 12 && line.at(12) != ' '))
        return false;
    qint64 status = 0;
    if (!ParseDecimal(QByteArrayView(line).sliced(9, 3), status) || status < 100 || status > 599)
        return false;
    status_ = int(status);
    return true;
}

void HttpReplyParser::ParseHead()
{
    QByteArray line;
    // The cap shrinks as the head grows, so all head lines together stay within kMaxHeadBytes;
    // each line counts 2 more bytes even when it ended with a bare LF.
    while (state_ == State::Head && TakeLine(line, kMaxHeadBytes - headBytes_)) {
        headBytes_ += line.size() + 2;
        if (!statusSeen_) {
            if (!ParseStatusLine(line)) {
                Fail(QStringLiteral("No HTTP status line: %1").arg(QString::fromLatin1(line.left(80))));
                return;
            }
            statusSeen_ = true;
        } else if (line.isEmpty()) {
            if (!EndHead())
                return;
        } else {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || !std::all_of(line.cbegin(), line.cbegin() + colon, IsTokenChar)) {
                Fail(QStringLiteral("A malformed header line: %1").arg(QString::fromLatin1(line.left(80))));
                return;
            }
            if (headers_.size() >= kMaxHeaders) {
                Fail(QStringLiteral("The answer has more than %1 headers").arg(kMaxHeaders));
                return;
            }
            headers_.append({line.left(colon), Trimmed(QByteArrayView(line).sliced(colon + 1)).toByteArray()});
        }
    }
}

bool HttpReplyParser::EndHead()
{
    // headBytes_ is not reset here, so interim heads count toward the same head cap.
    if (status_ < 200) {
        // An interim answer (100 Continue): the real one follows.
        statusSeen_ = false;
        status_ = 0;
        headers_.clear();
        return true;
    }
    headDone_ = true;
    const QByteArray coding = Header("Transfer-Encoding");
    const QByteArray length = Header("Content-Length");
    // Transfer-Encoding takes precedence over Content-Length, and only exactly "chunked" is
    // accepted; "gzip, chunked" fails.
    if (!coding.isNull()) {
        if (coding.trimmed().compare("chunked", Qt::CaseInsensitive) != 0) {
            Fail(QStringLiteral("Unsupported transfer coding: %1").arg(QString::fromLatin1(coding.left(80))));
            return false;
        }
        framing_ = Framing::Chunked;
    } else if (!length.isNull()) {
        qint64 value = 0;
        // Every Content-Length must parse and equal the first byte for byte; "10" twice passes,
        // "10" and "010" fail.
        for (const auto& header : std::as_const(headers_))
            if (header.first.compare("Content-Length", Qt::CaseInsensitive) == 0 &&
                (!ParseDecimal(header.second, value) || header.second != length)) {
                Fail(QStringLiteral("A malformed Content-Length: %1").arg(QString::fromLatin1(header.second.left(80))));
                return false;
            }
        // A declared length over the limit fails before any body byte is read.
        if (value > maxBodyBytes_) {
            tooLarge_ = true;
            Fail(QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_));
            return false;
        }
        framing_ = Framing::Length;
        remaining_ = value;
    } else {
        framing_ = Framing::UntilClose;
    }
    // A 204, a 304 or a zero length ends the answer at its head.
    const bool noBody = status_ == 204 || status_ == 304 || (framing_ == Framing::Length && remaining_ == 0);
    state_ = noBody ? State::Done : State::Body;
    return true;
}

void HttpReplyParser::ParseChunks()
{
    QByteArray line;
    while (state_ == State::Body) {
        switch (chunkStep_) {
        case ChunkStep::Size: {
            if (!TakeLine(line, kMaxChunkLine))
                return;
            // A chunk extension after ';' is ignored, so "1a;x=y" gives a 26-byte chunk.
            const qsizetype extension = line.indexOf(';');
            qint64 size = 0;
            if (!ParseHex(Trimmed(QByteArrayView(line).first(extension < 0 ? line.size() : extension)), size)) {
                Fail(QStringLiteral("A malformed chunk size: %1").arg(QString::fromLatin1(line.left(80))));
                return;
            }
            // Written as a subtraction so the check cannot overflow; an oversized chunk fails
            // before its data arrives.
            if (size > maxBodyBytes_ - body_.size()) {
                tooLarge_ = true;
                Fail(QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_));
                return;
            }
            remaining_ = size;
            chunkStep_ = size == 0 ? ChunkStep::Trailer : ChunkStep::Data;
            break;
        }
        case ChunkStep::Data: {
            // Takes what has arrived up to the chunk's end; with nothing left it returns and waits
            // for the next Feed.
            const qsizetype take = qsizetype(qMin<qint64>(remaining_, pending_.size() - pos_));
            if (take == 0)
                return;
            Append(QByteArrayView(pending_).sliced(pos_, take));
            pos_ += take;
            // Keeps the line search from starting inside chunk data that is already consumed.
            scanned_ = pos_;
            remaining_ -= take;
            if (remaining_ == 0)
                chunkStep_ = ChunkStep::DataEnd;
            break;
        }
        case ChunkStep::DataEnd:
            if (!TakeLine(line, kMaxChunkLine))
                return;
            // The line after a chunk's data must be empty; anything else means the chunk held more
            // bytes than its size.
            if (!line.isEmpty()) {
                Fail(QStringLiteral("A chunk is longer than its size says"));
                return;
            }
            chunkStep_ = ChunkStep::Size;
            break;
        case ChunkStep::Trailer:
            // Trailer lines are read and discarded but count toward the head cap; the empty line
            // ends the answer.
            if (!TakeLine(line, kMaxHeadBytes - headBytes_))
                return;
            headBytes_ += line.size() + 2;
            if (line.isEmpty())
                state_ = State::Done;
            break;
        }
    }
}

bool HttpReplyParser::Append(QByteArrayView bytes)
{
    // The total body is checked against the limit before each append, on every framing path.
    if (body_.size() + bytes.size() > maxBodyBytes_) {
        tooLarge_ = true;
        Fail(QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_));
        return false;
    }
    body_.append(bytes.data(), bytes.size());
    return true;
}

}  // namespace platform
