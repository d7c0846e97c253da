// Blowfish with the standard vectors, the export cipher's text form, and damaged input.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "text/Blowfish.h"
#include "text/Crypt.h"

namespace {

// Every table field is hex text. Decoding through this helper keeps the key, plain and cipher
// columns readable as written.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The block is taken by value, so the caller's bytes stay as they were. A new key schedule is
// built from key on each call. The size goes through as given, and every caller here passes whole
// 8-byte blocks.
QByteArray Encrypt(const QByteArray& key, QByteArray block)
{
    kvcrypt::BlowfishEcb(key).EncryptBlocks(reinterpret_cast<unsigned char*>(block.data()), block.size());
    return block;
}

// Standard Blowfish vectors (Schneier / Eric Young): key, plain text, cipher text.
TEST(Blowfish, StandardVectors)
{
    // All three fields are hex text, decoded only when used. In every row, plain and cipher are
    // exactly one 8-byte block, while key lengths differ.
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        // Variable key lengths: the first 1, 8 and 24 bytes of one key.
        {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
        {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    // Each vector is checked both ways. Encryption must give the cipher column, and decrypting
    // that cipher with a second schedule from the same key must give back the plain bytes.
    for (const Case& c : cases) {
        // Several rows share a plain text, so the trace labels a failure by its key.
        SCOPED_TRACE(c.key);
        // toHex writes lower-case digits, so the result is upper-cased to match the table's
        // spelling.
        EXPECT_EQ(Encrypt(Hex(c.key), Hex(c.plain)).toHex().toUpper(), QByteArray(c.cipher));
        QByteArray back = Hex(c.cipher);
        kvcrypt::BlowfishEcb(Hex(c.key)).DecryptBlocks(reinterpret_cast<unsigned char*>(back.data()), back.size());
        EXPECT_EQ(back, Hex(c.plain));
    }
}

// The empty key must be refused when the object is constructed, before any block is processed.
TEST(Blowfish, EmptyKeyIsRefused) { EXPECT_THROW(kvcrypt::BlowfishEcb{QByteArray()}, platform::Exception); }

TEST(Blowfish, LenientBase64Decoding)
{
    struct Case {
        const char* text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QUJDRA==", "ABCD"},
        {"QUJD*UJD", "ABC"},  // stops at the first character outside the alphabet
        {"QUJ", ""},          // length not a multiple of 4
        {"", ""},
    };
    // These rows pin the decoder to four-character groups. A trailing '=' shortens the group's
    // bytes ("QUI=" gives 2 bytes). A length that is not a multiple of 4 yields nothing. A
    // character outside the alphabet keeps only the groups completed before it.
    for (const Case& c : cases)
        EXPECT_EQ(kvcrypt::DecodeBase64Lenient(c.text), c.bytes) << c.text;
}

// Expected texts from an independent Blowfish-ECB with PKCS#5 padding (openssl enc -bf-ecb) and
// base64, with a 16-byte password.
TEST(MadSifrele, KnownAnswers)
{
    const QByteArray password = "Tabulix-Parola16";
    // "Merhaba" is 7 bytes, so it fills one padded block. 8 cipher bytes become 12 Base64
    // characters, ending in one '='.
    EXPECT_EQ(kv::MadSifrele("Merhaba", password), QByteArray("AcQgwj6E0oI="));
    // Exactly 8 bytes of text still get a whole padding block: 16 cipher bytes, 24 characters.
    EXPECT_EQ(kv::MadSifrele("12345678", password), QByteArray("r5GNRmXNy/lhTZM/7xeWNB=="));
    // The text is encrypted as UTF-8. Four of its 14 letters take two bytes, so 18 bytes become 3
    // blocks (24 bytes) and 32 characters.
    EXPECT_EQ(kv::MadSifrele(QStringLiteral("Şişli Çağlayan").toUtf8(), password),
              QByteArray("1TEfqnlZQRuiCq0vRN7hTGzL67PYizw3"));
}

TEST(MadSifrele, LengthsFollowTheBlocks)
{
    // Empty text gives empty output, not the lone padding block the formula below would give for n
    // = 0.
    EXPECT_EQ(kv::MadSifrele("", "pw"), QByteArray());
    // n bytes of text take n div 8 + 1 blocks: 8 bytes give 16 cipher bytes, 24 Base64 characters.
    for (int n = 1; n <= 17; ++n) {
        const QByteArray out = kv::MadSifrele(QByteArray(n, 'x'), "pw");
        // Worked: n = 7 gives 8 cipher bytes, and n = 8 or 15 gives 16.
        const int cipherBytes = (n / 8 + 1) * 8;
        // Base64 writes 4 characters per started 3 bytes: 16 bytes give 4 * 6 = 24, and 8 bytes
        // give 4 * 3 = 12.
        EXPECT_EQ(out.size(), 4 * ((cipherBytes + 2) / 3)) << n;
        // Decoding back must give the whole cipher length, so the output holds no characters the
        // lenient decoder would stop at.
        EXPECT_EQ(kvcrypt::DecodeBase64Lenient(out).size(), cipherBytes) << n;
    }
    EXPECT_EQ(kv::MadSifrele("ABCDEFGH", "pw").size(), 24);
}

TEST(MadSifrele, RoundTrips)
{
    // The sizes are explicit where the text holds a zero byte, since the char-pointer constructor
    // would stop there. The trailing 0x02 bytes test that real data that looks like padding
    // survives.
    const QByteArray texts[] = {
        "a",
        "ABCDEFGH",
        "Hidrojen 1,00794 g/mol",
        QStringLiteral("İĞÜŞÖÇ ığüşöç — ½ €").toUtf8(),
        QByteArray("ends in padding-like bytes\x02\x02", 28),
        QByteArray("\x00\x01\x08 binary", 10),
        QByteArray(1000, 'z'),
    };
    // The passwords range from one byte to 100 bytes and include multi-byte UTF-8.
    const QByteArray passwords[] = {"k", "masterkey", QStringLiteral("Gizli Şifre").toUtf8(), QByteArray(100, 'p')};
    for (const QByteArray& password : passwords)
        for (const QByteArray& text : texts) {
            const QByteArray encrypted = kv::MadSifrele(text, password);
            // Output is Base64 text of at least 12 characters for these inputs, so it never equals
            // the plain text.
            EXPECT_NE(encrypted, text);
            EXPECT_EQ(kv::MadSifreCoz(encrypted, password), text) << text.toHex().constData();
            // Same input, same output: the kept key schedule changes nothing.
            EXPECT_EQ(kv::MadSifrele(text, password), encrypted);
        }
}

TEST(MadSifrele, AlternatingPasswordsUseTheirOwnKeys)
{
    const QByteArray a = kv::MadSifrele("hücre", "birinci");
    const QByteArray b = kv::MadSifrele("hücre", "ikinci");
    EXPECT_NE(a, b);
    // Asking for the first password again, after the second one, must give a again. A schedule
    // kept from "ikinci" must not leak into this call.
    EXPECT_EQ(kv::MadSifrele("hücre", "birinci"), a);
    // Building the cipher by hand from the password bytes must match MadSifrele's result exactly.
    EXPECT_EQ(kvcrypt::EncryptToBase64(kvcrypt::BlowfishEcb("ikinci"), "hücre"), b);
    EXPECT_EQ(kv::MadSifreCoz(b, "ikinci"), QByteArray("hücre"));
}

TEST(MadSifrele, EmptyPasswordIsRefused)
{
    // Both directions throw on an empty password, even when the cipher text itself is well formed.
    EXPECT_THROW(kv::MadSifrele("text", ""), platform::Exception);
    EXPECT_THROW(kv::MadSifreCoz("AcQgwj6E0oI=", ""), platform::Exception);
}

TEST(MadSifreCoz, DamagedInput)
{
    const QByteArray pw = "Tabulix-Parola16";
    struct Case {
        const char* text;
        QByteArray result;
    };
    const Case cases[] = {
        {"", ""},
        {"AcQgwj6E0oI", ""},              // length not a multiple of 4
        {"AcQg", ""},                     // no whole block
        {"AcQgwj6E*oI=", ""},             // decoding stops after 4 characters: no whole block
        {"AcQgwj6E0oI=AcQg", "Merhaba"},  // a trailing partial block is dropped
    };
    // Damaged input never throws. It yields only the whole blocks that decode, which may be none.
    for (const Case& c : cases)
        EXPECT_EQ(kv::MadSifreCoz(c.text, pw), c.result) << c.text;
}

TEST(MadSifreCoz, PaddingIsRemovedOnlyWhenWellFormed)
{
    const QByteArray pw = "anahtar";
    struct Case {
        QByteArray block;
        QByteArray result;
    };
    // Each block is one 8-byte plain block, with no padding added, so the last byte alone decides
    // what the pad check does. For example, \x03 is kept because the two bytes before it are not
    // also 0x03.
    const Case cases[] = {
        {QByteArray("ABCDEF\x02\x02", 8), "ABCDEF"},
        {QByteArray("ABCDEFG\x01", 8), "ABCDEFG"},
        {QByteArray("\x08\x08\x08\x08\x08\x08\x08\x08", 8), ""},
        {QByteArray("ABCDEFG\x03", 8), QByteArray("ABCDEFG\x03", 8)},  // bytes before it differ
        {QByteArray("ABCDEFG\x09", 8), QByteArray("ABCDEFG\x09", 8)},  // beyond a block
        {QByteArray("ABCDEFG\x00", 8), QByteArray("ABCDEFG\x00", 8)},
    };
    for (const Case& c : cases) {
        // The block is encrypted with raw Blowfish and Qt's own Base64, bypassing MadSifrele, so
        // the test controls every byte the decoder sees.
        QByteArray cipher = Encrypt(pw, c.block);
        EXPECT_EQ(kv::MadSifreCoz(cipher.toBase64(), pw), c.result) << c.block.toHex().constData();
    }
}

TEST(MadSifreCoz, WrongPasswordGivesOtherBytesWithoutFailing)
{
    // The text is 22 UTF-8 bytes, so the cipher is 3 blocks, or 24 bytes.
    const QByteArray encrypted = kv::MadSifrele(QStringLiteral("Gizli hücre içeriği").toUtf8(), "doğru");
    for (int i = 0; i < 200; ++i) {
        const QByteArray wrong = "yanlis" + QByteArray::number(i);
        // A wrong key decrypts to other bytes. If the random last block happens to end in a valid
        // pad, up to 8 bytes are removed, which gives the 16 to 24 range checked below.
        const QByteArray out = kv::MadSifreCoz(encrypted, wrong);
        EXPECT_NE(out, QStringLiteral("Gizli hücre içeriği").toUtf8());
        EXPECT_GE(out.size(), 24 - 8);
        EXPECT_LE(out.size(), 24);
    }
}

}  // namespace
