/*
 * Counter-mode AES with PKCS#7 padding layered on top. encrypt pads to a multiple of 16 bytes and
 * then applies the keystream through transform. decrypt applies transform first and then checks
 * and strips the padding. transform checks the key and IV sizes and uses a fresh OpenSSL EVP
 * context for each call. randomBytes supplies key or IV material from RAND_bytes.
 */
#include "data/storage/preference/aes_ctr_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>
#include <stdexcept>

#include "data/storage/preference/encrypted_value_error.h"

namespace {
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
}  // namespace

QByteArray AesCtrCipher::transform(const QByteArray &key, const QByteArray &iv, const QByteArray &data) {
    if (key.size() != keySize) throw EncryptedValueError("AES key must be 32 bytes");
    if (iv.size() != blockSize) throw EncryptedValueError("AES IV must be 16 bytes");
    // The unique_ptr's deleter frees the context on every exit, including the throws below.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, keyBytes, ivBytes) != 1)
        throw std::runtime_error("cannot initialise AES-256-CTR");
    // One spare block gives EVP_EncryptFinal_ex room to write; counter mode outputs exactly as
    // many bytes as it reads, and the resize below trims the spare block away.
    QByteArray out(data.size() + blockSize, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(data.constData()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        throw std::runtime_error("AES-256-CTR failed");
    out.resize(written + finalWritten);
    return out;
}

QByteArray AesCtrCipher::encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plaintext) {
    return transform(key, iv, pkcs7Pad(plaintext));
}

QByteArray AesCtrCipher::decrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext) {
    return pkcs7Unpad(transform(key, iv, ciphertext));
}

QByteArray AesCtrCipher::pkcs7Pad(const QByteArray &data) {
    // Example: 20 bytes gives 20 % 16 = 4 and pad 12, so twelve bytes of value 12 are appended; 32
    // bytes gives pad 16, a whole extra block. The padded length is therefore always a non-zero
    // multiple of 16.
    const int pad = blockSize - static_cast<int>(data.size() % blockSize);
    return data + QByteArray(pad, static_cast<char>(pad));
}

QByteArray AesCtrCipher::pkcs7Unpad(const QByteArray &data) {
    // Only lengths that pkcs7Pad can produce are accepted.
    if (data.isEmpty() || data.size() % blockSize != 0) throw EncryptedValueError("invalid padding length");
    const int pad = static_cast<unsigned char>(data.back());
    // The last byte gives the pad length; a value of 0 or above 16 cannot come from pkcs7Pad.
    if (pad < 1 || pad > blockSize) throw EncryptedValueError("invalid padding");
    // Each of the last pad bytes must equal pad: a block ending in 03 03 03 loses three bytes,
    // while one ending in 02 03 is refused.
    for (qsizetype i = data.size() - pad; i < data.size(); ++i) {
        if (static_cast<unsigned char>(data.at(i)) != pad) throw EncryptedValueError("invalid padding");
    }
    return data.left(data.size() - pad);
}

QByteArray AesCtrCipher::randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("the secure random source failed");
    return bytes;
}
