#pragma once
// The reader of an HTTP/1.x answer as it arrives: status line, headers, then a body framed by
// Content-Length, by chunks, or by the end of the connection. Bytes may come in pieces of any size;
// anything malformed (a status line that is none, a chunk size that is no hexadecimal number, a
// length that is no number, a body cut before its end) fails with the reason, never yields an empty
// success. The head and the body have caps, so no answer costs more than those.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

class HttpReplyParser {
public:
    enum class State { Head, Body, Done, Failed };
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    static constexpr int kMaxHeaders = 100;

    explicit HttpReplyParser(qint64 maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes the next bytes of the connection.
    State Feed(QByteArrayView bytes);
    // The connection ended: a body without a length ends here; anything unfinished fails.
    State Finish();

    State CurrentState() const { return state_; }
    bool HeadDone() const { return headDone_; }
    int Status() const { return status_; }
    // The value of a header (the first one of that name); null when absent.
    QByteArray Header(QByteArrayView name) const;
    const QByteArray& Body() const { return body_; }
    // The body exceeded the limit (the state is then Failed).
    bool TooLarge() const { return tooLarge_; }
    const QString& Error() const { return error_; }

private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    State Fail(const QString& reason);
    bool TakeLine(QByteArray& line, qsizetype cap);
    void ParseHead();
    bool ParseStatusLine(const QByteArray& line);
    bool EndHead();
    void ParseChunks();
    bool Append(QByteArrayView bytes);

    qint64 maxBodyBytes_;
    State state_ = State::Head;
    QByteArray pending_;  // bytes not yet read, from pos_ on
    qsizetype pos_ = 0;
    qsizetype scanned_ = 0;  // where the search for the next line break goes on
    qsizetype headBytes_ = 0;
    int status_ = 0;
    bool statusSeen_ = false;
    bool headDone_ = false;
    QList<QPair<QByteArray, QByteArray>> headers_;
    Framing framing_ = Framing::UntilClose;
    qint64 remaining_ = 0;  // bytes of the body (Length) or of the chunk (Chunked) still to come
    ChunkStep chunkStep_ = ChunkStep::Size;
    QByteArray body_;
    bool tooLarge_ = false;
    QString error_;
};

}  // namespace platform
