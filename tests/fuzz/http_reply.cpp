// HTTP answers (status line, headers, lengths, chunks): any bytes are read or refused with a reason,
// the body never exceeds its cap, and bytes arriving in pieces give what they give arriving whole.
#include "platform/net/HttpReplyParser.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::HttpReplyParser;

void ExpectSame(const HttpReplyParser& a, const HttpReplyParser& b)
{
    FUZZ_ASSERT(a.CurrentState() == b.CurrentState());
    FUZZ_ASSERT(a.HeadDone() == b.HeadDone());
    FUZZ_ASSERT(a.Status() == b.Status());
    FUZZ_ASSERT(a.TooLarge() == b.TooLarge());
    FUZZ_ASSERT(a.Error() == b.Error());
    if (a.CurrentState() != HttpReplyParser::State::Failed)
        FUZZ_ASSERT(a.Body() == b.Body());
}

void ExpectSound(const HttpReplyParser& p, qint64 cap)
{
    FUZZ_ASSERT(p.Body().size() <= cap);
    FUZZ_ASSERT((p.CurrentState() == HttpReplyParser::State::Failed) == !p.Error().isEmpty());
    if (p.CurrentState() == HttpReplyParser::State::Done || p.CurrentState() == HttpReplyParser::State::Body)
        FUZZ_ASSERT(p.HeadDone() && p.Status() >= 200 && p.Status() <= 599);
    if (p.TooLarge())
        FUZZ_ASSERT(p.CurrentState() == HttpReplyParser::State::Failed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte: the size of the pieces; the second: the body's cap.
    const qsizetype piece = data[0] % 64 + 1;
    const qint64 cap = qint64(data[1]) * 16;
    const QByteArray bytes = fuzz::Bytes(data + 2, size - 2);

    HttpReplyParser whole(cap), pieces(cap);
    whole.Feed(bytes);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        pieces.Feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
    ExpectSame(whole, pieces);
    ExpectSound(whole, cap);
    whole.Finish();
    pieces.Finish();
    ExpectSame(whole, pieces);
    ExpectSound(whole, cap);
    FUZZ_ASSERT(whole.CurrentState() == HttpReplyParser::State::Done ||
                whole.CurrentState() == HttpReplyParser::State::Failed);
    return 0;
}
