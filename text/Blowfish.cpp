/*
 * Wraps the Blowfish ECB routines reached through Crypto() in a key-schedule object and builds the
 * Base64 cell text on it. EncryptToBase64 pads the text, encrypts it in place and encodes it.
 * DecryptFromBase64 decodes leniently, drops a trailing partial block, decrypts, and strips the
 * padding only when it is well formed. CachedSchedule keeps one schedule per thread, so repeated
 * calls with one password skip BF_set_key.
 */
#include "text/Blowfish.h"

#include <array>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "text/LibCrypto.h"

namespace kvcrypt {

namespace {

constexpr int kBlock = 8;
// Cells are short; their padded bytes fit on the stack.
constexpr qsizetype kStackBytes = 512;

// Value of a Base64 character, -1 outside the alphabet.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

}  // namespace

// The key is kept next to its schedule so that CachedSchedule can tell whether a new password
// needs a new schedule.
BlowfishEcb::BlowfishEcb(const QByteArray& key) : key_(key), schedule_(std::make_unique<bf_key_st>())
{
    if (key.isEmpty())
        throw platform::Exception(QStringLiteral("Blowfish key must not be empty"));
    Crypto().BF_set_key(schedule_.get(), static_cast<int>(key.size()),
                        reinterpret_cast<const unsigned char*>(key.constData()));
}

BlowfishEcb::~BlowfishEcb() = default;

void BlowfishEcb::EncryptBlocks(unsigned char* data, qsizetype length) const
{
    const auto encrypt = Crypto().BF_ecb_encrypt;
    // The condition stops before a trailing partial block: a length of 20 encrypts bytes 0 to 15
    // and leaves bytes 16 to 19 as they are.
    for (qsizetype i = 0; i + kBlock <= length; i += kBlock)
        encrypt(data + i, data + i, schedule_.get(), BF_ENCRYPT);
}

void BlowfishEcb::DecryptBlocks(unsigned char* data, qsizetype length) const
{
    const auto encrypt = Crypto().BF_ecb_encrypt;
    for (qsizetype i = 0; i + kBlock <= length; i += kBlock)
        encrypt(data + i, data + i, schedule_.get(), BF_DECRYPT);
}

const BlowfishEcb& CachedSchedule(const QByteArray& password)
{
    // Each thread keeps its own last schedule, so no locking is needed; asking for a different
    // password replaces the schedule and frees the old one.
    thread_local std::unique_ptr<BlowfishEcb> cached;
    if (!cached || cached->Key() != password)
        cached = std::make_unique<BlowfishEcb>(password);
    return *cached;
}

QByteArray EncryptToBase64(const BlowfishEcb& cipher, const QByteArray& text)
{
    if (text.isEmpty())
        return {};
    // pad is 1 to 8, never 0: a 16-byte text gets a whole block of eight 8s and a 13-byte text
    // gets three 3s, so the decrypting side can always read the length from the last byte.
    const qsizetype pad = kBlock - text.size() % kBlock;
    const qsizetype padded = text.size() + pad;

    std::array<unsigned char, kStackBytes> stack;
    QByteArray heap;
    unsigned char* bytes = stack.data();
    if (padded > kStackBytes) {
        heap.resize(padded);
        bytes = reinterpret_cast<unsigned char*>(heap.data());
    }
    memcpy(bytes, text.constData(), static_cast<size_t>(text.size()));
    memset(bytes + text.size(), static_cast<int>(pad), static_cast<size_t>(pad));
    cipher.EncryptBlocks(bytes, padded);

    // Four characters for every started group of three bytes: 16 padded bytes give 4 * 6 = 24
    // characters.
    QByteArray result(4 * ((padded + 2) / 3), Qt::Uninitialized);
    // EVP_EncodeBlock writes a terminating NUL after the text; QByteArray keeps room for it.
    Crypto().EVP_EncodeBlock(reinterpret_cast<unsigned char*>(result.data()), bytes, static_cast<int>(padded));
    return result;
}

QByteArray DecodeBase64Lenient(const QByteArray& text)
{
    if (text.isEmpty() || text.size() % 4 != 0)
        return {};
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    quint32 bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = kDecode[static_cast<unsigned char>(c)];
        // The "=" padding lies outside the alphabet, so decoding ends there; leftover bits short
        // of a byte are dropped.
        if (v < 0)
            break;
        // Only the low count bits are still pending; after each append fewer than 8 remain, so the
        // mask always picks the complete byte above them.
        bits = (bits << 6) | static_cast<quint32>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.append(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

QByteArray DecryptFromBase64(const BlowfishEcb& cipher, const QByteArray& text)
{
    QByteArray bytes = DecodeBase64Lenient(text);
    // 20 decoded bytes become 16, because only whole blocks can be decrypted.
    bytes.truncate(bytes.size() - bytes.size() % kBlock);
    if (bytes.isEmpty())
        return bytes;
    cipher.DecryptBlocks(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());

    // The last byte must be 1 to 8, and the p bytes ending the text must all equal p; otherwise,
    // as under a wrong password, the decrypted bytes come back unchanged.
    const int p = static_cast<unsigned char>(bytes.back());
    if (p < 1 || p > kBlock)
        return bytes;
    for (int i = 2; i <= p; ++i)
        if (static_cast<unsigned char>(bytes[bytes.size() - i]) != p)
            return bytes;
    bytes.chop(p);
    return bytes;
}

}  // namespace kvcrypt
