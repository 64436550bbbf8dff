/*
 * Checks AesCtrCipher's AES-256 counter mode, its PKCS#7 padding and its random bytes. The
 * keystream is compared with a published test vector and with single blocks encrypted here by
 * OpenSSL in ECB mode, which is the block function CTR mode applies to each counter value. Padding
 * is checked in both directions for lengths around block boundaries. Malformed padding and wrong
 * key or IV sizes must throw EncryptedValueError, and encrypt followed by decrypt must return the
 * input.
 */
#include "data/storage/preference/aes_ctr_cipher.h"

#include <gtest/gtest.h>
#include <QString>
#include <openssl/evp.h>

#include "data/storage/preference/encrypted_value_error.h"

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// AES-256 of one block, straight from OpenSSL's ECB mode: the keystream a
// counter block must produce.
QByteArray aesBlock(const QByteArray &key, const QByteArray &block) {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    QByteArray out(32, '\0');
    int len = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       nullptr);
    // Padding is off, so exactly one 16-byte block goes in and one comes out; the 32-byte buffer
    // leaves room beyond that block, and only the first 16 bytes are returned.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(block.constData()), 16);
    EVP_CIPHER_CTX_free(ctx);
    return out.left(16);
}

const QByteArray kNistKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

TEST(AesCtrCipherTest, MatchesTheNistCounterModeVector) {
    // NIST SP 800-38A, F.5.5 CTR-AES256.Encrypt.
    const QByteArray counter = hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const QByteArray plaintext =
        hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray ciphertext =
        hex("601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
            "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6");
    // CTR only XORs the keystream into the data, so the same call turns the ciphertext back into
    // the plaintext.
    EXPECT_EQ(AesCtrCipher::transform(kNistKey, counter, plaintext).toHex(), ciphertext.toHex());
    EXPECT_EQ(AesCtrCipher::transform(kNistKey, counter, ciphertext).toHex(), plaintext.toHex());
}

// The counter is one 128-bit big-endian number: each case names where the increment's carry must
// travel, and the last one wraps all ones to all zeros.
TEST(AesCtrCipherTest, CounterCarriesAcrossAllSixteenBytes) {
    struct Case {
        const char *name;
        QByteArray iv;
        QByteArray secondCounter;
    };
    const Case cases[] = {
        {"carry past the low 64 bits", hex("0000000000000000ffffffffffffffff"),
         hex("00000000000000010000000000000000")},
        {"carry into the top byte", hex("00ffffffffffffffffffffffffffffff"), hex("01000000000000000000000000000000")},
        {"wrap of the whole counter", hex("ffffffffffffffffffffffffffffffff"), hex("00000000000000000000000000000000")},
    };
    // Encrypting zeros yields the keystream itself, since x XOR 0 is x, so two blocks of zeros
    // expose the blocks for the IV and for the next counter.
    const QByteArray zeros(32, '\0');
    for (const auto &c : cases) {
        const QByteArray keystream = AesCtrCipher::transform(kNistKey, c.iv, zeros);
        EXPECT_EQ(keystream.left(16).toHex(), aesBlock(kNistKey, c.iv).toHex()) << c.name;
        EXPECT_EQ(keystream.mid(16).toHex(), aesBlock(kNistKey, c.secondCounter).toHex()) << c.name;
    }
}

TEST(AesCtrCipherTest, Pkcs7PadsEveryLengthToWholeBlocks) {
    for (int length : {0, 1, 15, 16, 17, 31, 32}) {
        const QByteArray data(length, 'a');
        const QByteArray padded = AesCtrCipher::pkcs7Pad(data);
        // The pad length is 16 - length % 16, so a length on a block boundary gains a whole block:
        // 0 becomes 16 bytes of 0x10, 16 becomes 32, and 17 becomes 32 ending in fifteen bytes of
        // 0x0f.
        const int pad = 16 - length % 16;
        EXPECT_EQ(padded.size(), length + pad) << length;
        EXPECT_EQ(padded.right(pad), QByteArray(pad, static_cast<char>(pad))) << length;
        EXPECT_EQ(AesCtrCipher::pkcs7Unpad(padded), data) << length;
    }
}

TEST(AesCtrCipherTest, Pkcs7RejectsBrokenPadding) {
    const QByteArray block15(15, 'a');
    const QByteArray cases[] = {
        QByteArray(),                                  // nothing
        QByteArray(15, '\x01'),                        // not a whole block
        block15 + QByteArray(1, '\0'),                 // zero pad byte
        block15 + QByteArray(1, '\x11'),               // pad longer than a block
        QByteArray(14, 'a') + QByteArray("\x01\x02"),  // pad bytes disagree
    };
    // Each malformed input must be rejected rather than cut to some guessed length.
    for (const auto &data : cases)
        EXPECT_THROW(AesCtrCipher::pkcs7Unpad(data), EncryptedValueError) << data.toHex().constData();
}

TEST(AesCtrCipherTest, EncryptsWithPaddingAndDecryptsBack) {
    const QByteArray iv = AesCtrCipher::randomBytes(16);
    // Cyrillic letters and a check mark give multi-byte UTF-8, so the data is not a whole number
    // of blocks.
    const QByteArray text = QStringLiteral("пароль ✓ password").toUtf8();
    const QByteArray ciphertext = AesCtrCipher::encrypt(kNistKey, iv, text);
    // The ciphertext is the padded plaintext run through CTR, so its size is a multiple of 16.
    EXPECT_EQ(ciphertext.size() % 16, 0);
    EXPECT_EQ(AesCtrCipher::decrypt(kNistKey, iv, ciphertext), text);
}

TEST(AesCtrCipherTest, RejectsKeysAndIvsOfTheWrongSize) {
    // A 16-byte key is refused because AES-256 takes 32 bytes, and a 12-byte IV is refused because
    // the counter block is 16 bytes.
    EXPECT_THROW(AesCtrCipher::transform(QByteArray(16, 'k'), QByteArray(16, 'i'), "x"), EncryptedValueError);
    EXPECT_THROW(AesCtrCipher::transform(kNistKey, QByteArray(12, 'i'), "x"), EncryptedValueError);
}

TEST(AesCtrCipherTest, RandomBytesDiffer) {
    EXPECT_EQ(AesCtrCipher::randomBytes(16).size(), 16);
    // Two independent 16-byte draws match with chance 2^-128, so an equal pair means the bytes are
    // not random.
    EXPECT_NE(AesCtrCipher::randomBytes(16), AesCtrCipher::randomBytes(16));
}

}  // namespace
