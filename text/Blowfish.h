#pragma once
// Blowfish in ECB mode (OpenSSL's cipher) and the Base64 text form of the encrypted cells.
// The key schedule costs as much as encrypting some 4 KB, so callers that encrypt many short
// texts with one password keep a BlowfishEcb or go through CachedSchedule.
#include <QByteArray>

#include <memory>

struct bf_key_st;

namespace kvcrypt {

class BlowfishEcb {
public:
    // The standard key schedule over the password bytes (taken cyclically; at most 72 are used).
    // An empty key raises platform::Exception.
    explicit BlowfishEcb(const QByteArray& key);
    ~BlowfishEcb();
    BlowfishEcb(const BlowfishEcb&) = delete;
    BlowfishEcb& operator=(const BlowfishEcb&) = delete;

    const QByteArray& Key() const { return key_; }

    // In place, every whole 8-byte block on its own; a trailing partial block is left alone.
    void EncryptBlocks(unsigned char* data, qsizetype length) const;
    void DecryptBlocks(unsigned char* data, qsizetype length) const;

private:
    QByteArray key_;
    std::unique_ptr<bf_key_st> schedule_;
};

// The schedule of the password most recently asked for on this thread, computed once.
const BlowfishEcb& CachedSchedule(const QByteArray& password);

// Appends n bytes of value n (1 to 8) so that the length becomes a multiple of 8, encrypts and
// writes standard Base64 (with "=" padding, no line breaks). An empty text gives an empty result.
QByteArray EncryptToBase64(const BlowfishEcb& cipher, const QByteArray& text);

// Reverse of EncryptToBase64. Text whose length is 0 or not a multiple of 4 decodes to nothing;
// decoding stops at the first character outside the Base64 alphabet; a trailing partial block is
// dropped; the padding is removed only when it is well formed, else the bytes come back as they are.
QByteArray DecryptFromBase64(const BlowfishEcb& cipher, const QByteArray& text);

// Standard Base64 decoding with the stopping rules above.
QByteArray DecodeBase64Lenient(const QByteArray& text);

}  // namespace kvcrypt
