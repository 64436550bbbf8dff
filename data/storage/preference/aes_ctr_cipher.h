#pragma once

#include <QByteArray>

// AES-256 in counter mode: the IV is the first 128-bit counter block and is
// incremented per 16-byte block as one big-endian 128-bit number (carries
// run across all 16 bytes). Counter mode does not pad, so PKCS#7 padding is
// applied and checked here.
class AesCtrCipher {
public:
    static constexpr int keySize = 32;
    static constexpr int blockSize = 16;

    // Plain counter-mode transform (encrypting and decrypting are the same).
    // Throws EncryptedValueError for a key or IV of the wrong size.
    static QByteArray transform(const QByteArray &key, const QByteArray &iv, const QByteArray &data);

    static QByteArray encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plaintext);
    // Throws EncryptedValueError when the padding is not valid PKCS#7.
    static QByteArray decrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext);

    static QByteArray pkcs7Pad(const QByteArray &data);
    static QByteArray pkcs7Unpad(const QByteArray &data);

    // Bytes from OpenSSL's secure random source; throws std::runtime_error when it fails.
    static QByteArray randomBytes(int count);
};
