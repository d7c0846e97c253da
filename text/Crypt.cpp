// Password cipher of the grid exports: Blowfish in ECB mode, then Base64. The key schedule of the
// last password is kept (see Blowfish.h), since an export encrypts every cell with one password.
#include "text/Crypt.h"

#include "platform/core/Exceptions.h"
#include "text/Blowfish.h"
#include "text/LibCrypto.h"

namespace kv {

QByteArray MadSifrele(const QByteArray& text, const QByteArray& password)
{
    if (text.isEmpty())
        return {};
    return kvcrypt::EncryptToBase64(kvcrypt::CachedSchedule(password), text);
}

QByteArray MadSifreCoz(const QByteArray& text, const QByteArray& password)
{
    if (text.isEmpty())
        return {};
    return kvcrypt::DecryptFromBase64(kvcrypt::CachedSchedule(password), text);
}

QString GenerateRandomString()
{
    unsigned char bytes[16];
    if (kvcrypt::Crypto().RAND_bytes(bytes, sizeof bytes) != 1)
        throw platform::Exception(QStringLiteral("The random source failed"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex().toUpper());
}

}  // namespace kv
