// Password cipher of the grid exports: Blowfish in ECB mode, then Base64. The key schedule of the
// last password is kept (see Blowfish.h), since an export encrypts every cell with one password.
#include "general/Blowfish.h"
#include "general/KvGenelU.h"

QByteArray TKvGenelCmp::MadSifrele(const QByteArray& text, const QByteArray& password) const
{
    if (text.isEmpty())
        return {};
    return kvcrypt::EncryptToBase64(kvcrypt::CachedSchedule(password), text);
}

QByteArray TKvGenelCmp::MadSifreCoz(const QByteArray& text, const QByteArray& password) const
{
    if (text.isEmpty())
        return {};
    return kvcrypt::DecryptFromBase64(kvcrypt::CachedSchedule(password), text);
}
