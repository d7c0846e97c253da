#pragma once
// The service component's ciphers, without the component: the password cipher of the grid exports
// and random keys. TKvGenelCmp's methods of the same names forward to them.
#include <QByteArray>
#include <QString>

namespace kv {

// Blowfish (ECB, padding of n bytes of value n) and Base64, on bytes of the ANSI code page (UTF-8).
// The key schedule of the last password is kept, so encrypting many cells costs one schedule.
// An empty password raises platform::Exception. A wrong password gives unreadable bytes, never a crash.
QByteArray MadSifrele(const QByteArray& text, const QByteArray& password);
QByteArray MadSifreCoz(const QByteArray& text, const QByteArray& password);
// 32 upper-case hexadecimal digits from the cryptographic random source.
QString GenerateRandomString();

}  // namespace kv
